#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

// A history of changes as pairs of plain values, the state before and after each: undo gives
// back a step's before, redo its after. A new change drops what could be redone. Bounded:
// past the limit the oldest step goes.
template <class TState>
class TUndoHistory {
public:
    explicit TUndoHistory(std::size_t limit = 500) : FLimit(limit < 1 ? 1 : limit) {}

    void Record(TState before, TState after)
    {
        FSteps.resize(FDone);
        FSteps.push_back({std::move(before), std::move(after)});
        if (FSteps.size() > FLimit)
            FSteps.pop_front();
        FDone = FSteps.size();
    }
    // The state to go back to, or none when there is nothing to undo.
    std::optional<TState> Undo()
    {
        if (FDone == 0)
            return std::nullopt;
        return FSteps[--FDone].first;
    }
    // The state to go forward to, or none when there is nothing to redo.
    std::optional<TState> Redo()
    {
        if (FDone == FSteps.size())
            return std::nullopt;
        return FSteps[FDone++].second;
    }
    void Clear()
    {
        FSteps.clear();
        FDone = 0;
    }
    std::size_t UndoCount() const { return FDone; }
    std::size_t RedoCount() const { return FSteps.size() - FDone; }

private:
    std::deque<std::pair<TState, TState>> FSteps;
    std::size_t FDone = 0;  // the steps before this one are done, the rest undone
    std::size_t FLimit;
};
