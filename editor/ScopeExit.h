#pragma once
#include <functional>
#include <utility>

// A protected closing step: runs when the scope is left, by return or by an error.
class TScopeExit {
public:
    explicit TScopeExit(std::function<void()> step) : FStep(std::move(step)) {}
    ~TScopeExit()
    {
        if (FStep)
            FStep();
    }
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;

private:
    std::function<void()> FStep;
};
