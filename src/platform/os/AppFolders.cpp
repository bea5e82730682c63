#include "platform/os/AppFolders.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <mutex>
#include <vector>

#ifndef OSTREL_SOURCE_RESOURCES
#define OSTREL_SOURCE_RESOURCES ""
#endif

namespace Ostrel {

namespace fs = std::filesystem;

namespace {

std::mutex g_redirectMutex;
std::optional<fs::path> g_redirect;

std::optional<fs::path> AbsoluteVariable(const AppFolders::Environment& env, const std::string& name) {
    auto value = env(name);
    if (!value || value->empty()) return std::nullopt;
    fs::path path(*value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

fs::path Home(const AppFolders::Environment& env) {
    if (auto home = AbsoluteVariable(env, "HOME")) return *home;
    // No usable HOME: ask the account database, as login shells do.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir)
        return result->pw_dir;
    return fs::temp_directory_path();
}

fs::path BaseFolder(const AppFolders::Environment& env, const char* variable, const char* fallbackBelowHome) {
    if (auto path = AbsoluteVariable(env, variable)) return *path;
    return Home(env) / fallbackBelowHome;
}

} // namespace

AppFolders::Environment AppFolders::ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

fs::path AppFolders::DataHome(const Environment& env) { return BaseFolder(env, "XDG_DATA_HOME", ".local/share"); }

fs::path AppFolders::ConfigHome(const Environment& env) { return BaseFolder(env, "XDG_CONFIG_HOME", ".config"); }

fs::path AppFolders::CacheHome(const Environment& env) { return BaseFolder(env, "XDG_CACHE_HOME", ".cache"); }

fs::path AppFolders::RuntimeDir(const Environment& env) {
    if (auto path = AbsoluteVariable(env, "XDG_RUNTIME_DIR")) return *path;
    auto tmp = AbsoluteVariable(env, "TMPDIR").value_or("/tmp");
    return tmp / ("ostrel-runtime-" + std::to_string(getuid()));
}

void AppFolders::RedirectAppData(const fs::path& root) {
    std::lock_guard lock(g_redirectMutex);
    if (root.empty())
        g_redirect.reset();
    else
        g_redirect = root;
}

std::optional<fs::path> AppFolders::RedirectedAppData() {
    std::lock_guard lock(g_redirectMutex);
    return g_redirect;
}

fs::path AppFolders::AppDataRoot() {
    if (auto root = RedirectedAppData()) return *root;
    return DataHome();
}

fs::path AppFolders::ConfigRoot() {
    if (auto root = RedirectedAppData()) return *root / "config";
    return ConfigHome();
}

fs::path AppFolders::CacheRoot() {
    if (auto root = RedirectedAppData()) return *root / "cache";
    return CacheHome();
}

fs::path AppFolders::ExecutablePath() {
    std::error_code ec;
    auto path = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : path;
}

fs::path AppFolders::ResourcesRoot(const Environment& env) {
    if (auto value = env("OSTREL_RESOURCES"); value && !value->empty()) return fs::path(*value);
    std::error_code ec;
    if (auto exe = ExecutablePath(); !exe.empty()) {
        auto beside = exe.parent_path() / "resources";
        if (fs::is_directory(beside, ec)) return beside;
    }
    return fs::path(OSTREL_SOURCE_RESOURCES);
}

fs::path AppFolders::ResourcePath(const fs::path& relative, const Environment& env) {
    return ResourcesRoot(env) / relative;
}

} // namespace Ostrel
