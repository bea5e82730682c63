#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Ostrel {

// Where the program keeps its per-user files: the XDG base folders, with the standard fallbacks
// below the home folder. The application data root can be redirected once at start-up (a run with
// its own empty data); the folder layout below the roots belongs to the callers.
//
// Safe to call from any thread. The redirect is meant for start-up, before other threads read
// the roots.
class AppFolders {
public:
    // Reads one environment variable; an empty optional when it is not set.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    // The process environment.
    static Environment ProcessEnvironment();

    // XDG base folders. A variable that is unset, empty or not an absolute path is ignored, as
    // the XDG rules say, and the fallback below HOME (or the account's home folder) is used.
    static std::filesystem::path DataHome(const Environment& env = ProcessEnvironment());
    static std::filesystem::path ConfigHome(const Environment& env = ProcessEnvironment());
    static std::filesystem::path CacheHome(const Environment& env = ProcessEnvironment());
    // XDG_RUNTIME_DIR, else a folder of this user's own under the system temporary folder
    // ("ostrel-runtime-<uid>"). Not created here: callers create and check what they put in it.
    static std::filesystem::path RuntimeDir(const Environment& env = ProcessEnvironment());

    // The per-user application-data root: DataHome() unless redirected.
    static std::filesystem::path AppDataRoot();
    // The per-user settings root: ConfigHome(), or "config" below a redirected data root.
    static std::filesystem::path ConfigRoot();
    // The per-user cache root: CacheHome(), or "cache" below a redirected data root.
    static std::filesystem::path CacheRoot();

    // Moves every root above into `root` (settings and caches included, so that the run starts
    // empty). Does not create the folder. An empty path undoes the redirect.
    static void RedirectAppData(const std::filesystem::path& root);
    static std::optional<std::filesystem::path> RedirectedAppData();

    // A read-only resource of the program: below $OSTREL_RESOURCES when set, else below the
    // "resources" folder beside the executable when there is one, else below the source tree's
    // "resources" folder (development builds).
    static std::filesystem::path ResourcePath(const std::filesystem::path& relative,
                                              const Environment& env = ProcessEnvironment());
    // The folder ResourcePath resolves against.
    static std::filesystem::path ResourcesRoot(const Environment& env = ProcessEnvironment());

    // The running executable's path (from /proc/self/exe); empty when it cannot be read.
    static std::filesystem::path ExecutablePath();
};

} // namespace Ostrel
