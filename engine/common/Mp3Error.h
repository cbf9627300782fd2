#pragma once
#include <stdexcept>
#include <string>

// The one error type of the engine and its player: its text is what the user reads,
// so it always names the file or device and the system's own reason.
class EMp3Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
