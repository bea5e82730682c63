#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Ostrel {

// The process entry: decides whether this process stays (single instance), fixes the application
// folders, builds the global service container, starts logging and runs the UI loop with the main
// window on the calling thread, which becomes the UI thread.
class OstrelProgram {
public:
    OstrelProgram() = delete;

    // `args` are the command-line arguments without the executable. Returns the UI loop's exit code,
    // or 0 at once when another instance took the arguments. Catches nothing: a failing step throws.
    static int Main(const std::vector<std::string>& args);

    // The per-user application data folder: the (possibly redirected) data root / "Tarnex" / "Ostrel".
    static std::filesystem::path AppDataFolder();
};

} // namespace Ostrel
