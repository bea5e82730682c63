#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Ostrel {

// Starts programs from an argument vector, never through a shell, so no argument is ever read as
// shell syntax. The first element is looked up on PATH when it has no slash.
class IProcessRunner {
public:
    virtual ~IProcessRunner() = default;

    // Starts the program and returns at once; false when it could not be started.
    virtual bool Start(const std::vector<std::string>& argv) = 0;

    // Starts the program and waits for it up to the time-out; its exit code, or nothing when it
    // could not be started, did not exit normally, or was still running (it is then killed).
    virtual std::optional<int> Run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) = 0;
};

class ProcessRunner final : public IProcessRunner {
public:
    bool Start(const std::vector<std::string>& argv) override;
    std::optional<int> Run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) override;
};

} // namespace Ostrel
