#include "platform/os/FilePicker.h"

#include "platform/base/Exceptions.h"
#include "platform/base/WorkerPool.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <sstream>

extern char** environ;

namespace Ostrel {

namespace {

std::string FilterArgument(const FilePickerFileType& type) {
    std::string patterns;
    for (const auto& p : type.Patterns) patterns += (patterns.empty() ? "" : " ") + p;
    // zenity splits the name from the patterns at the last " | ".
    return "--file-filter=" + type.Name + " | " + patterns;
}

std::string FolderPath(const std::string& folder) {
    if (folder.empty() || folder.back() == '/') return folder;
    return folder + "/";
}

struct ProcessOutput {
    int exitCode = -1;
    std::string out;
};

// Runs the program with a pipe for its standard output and waits for it.
ProcessOutput RunCapturing(const std::vector<std::string>& argv) {
    int fds[2];
    if (pipe(fds) != 0) throw IOException("The file picker could not be started: no pipe.");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        throw IOException("The file picker program " + argv[0] + " could not be started.");
    }
    ProcessOutput result;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
            result.out.append(buffer, std::size_t(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

} // namespace

// ---- ZenityStorageProvider

ZenityStorageProvider::ZenityStorageProvider(std::string program) : m_program(std::move(program)) {}

bool ZenityStorageProvider::IsAvailable(const std::string& program) {
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::istringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

std::vector<std::string> ZenityStorageProvider::OpenArguments(const FilePickerOpenOptions& options) {
    std::vector<std::string> args{"--file-selection"};
    if (!options.Title.empty()) args.push_back("--title=" + options.Title);
    if (options.AllowMultiple) args.insert(args.end(), {"--multiple", "--separator=\n"});
    if (!options.SuggestedStartLocation.empty())
        args.push_back("--filename=" + FolderPath(options.SuggestedStartLocation));
    for (const auto& type : options.FileTypeFilter) args.push_back(FilterArgument(type));
    return args;
}

std::vector<std::string> ZenityStorageProvider::SaveArguments(const FilePickerSaveOptions& options) {
    std::vector<std::string> args{"--file-selection", "--save"};
    if (!options.Title.empty()) args.push_back("--title=" + options.Title);
    if (options.ShowOverwritePrompt) args.push_back("--confirm-overwrite");
    std::string start = FolderPath(options.SuggestedStartLocation) + options.SuggestedFileName;
    if (!start.empty()) args.push_back("--filename=" + start);
    for (const auto& type : options.FileTypeChoices) args.push_back(FilterArgument(type));
    return args;
}

std::vector<std::string> ZenityStorageProvider::FolderArguments(const FolderPickerOpenOptions& options) {
    std::vector<std::string> args{"--file-selection", "--directory"};
    if (!options.Title.empty()) args.push_back("--title=" + options.Title);
    if (options.AllowMultiple) args.insert(args.end(), {"--multiple", "--separator=\n"});
    if (!options.SuggestedStartLocation.empty())
        args.push_back("--filename=" + FolderPath(options.SuggestedStartLocation));
    return args;
}

Task<std::vector<std::string>> ZenityStorageProvider::RunAsync(std::vector<std::string> arguments) {
    TaskCompletionSource<std::vector<std::string>> done;
    arguments.insert(arguments.begin(), m_program);
    WorkerPool::Shared().Post([done, arguments = std::move(arguments)]() mutable {
        try {
            ProcessOutput result = RunCapturing(arguments);
            // 0: chosen; 1: cancelled or closed; anything else: the picker failed.
            if (result.exitCode == 1) {
                done.SetResult(std::vector<std::string>{});
            } else if (result.exitCode != 0) {
                throw IOException("The file picker failed (exit code " + std::to_string(result.exitCode) + ").");
            } else {
                done.SetResult(SplitLines(result.out));
            }
        } catch (...) {
            done.TrySetException(std::current_exception());
        }
    });
    return done.Task();
}

Task<std::vector<std::string>> ZenityStorageProvider::OpenFilePickerAsync(FilePickerOpenOptions options) {
    return RunAsync(OpenArguments(options));
}

Task<std::optional<std::string>> ZenityStorageProvider::SaveFilePickerAsync(FilePickerSaveOptions options) {
    auto paths = co_await RunAsync(SaveArguments(options));
    if (paths.empty()) co_return std::nullopt;
    co_return paths.front();
}

Task<std::vector<std::string>> ZenityStorageProvider::OpenFolderPickerAsync(FolderPickerOpenOptions options) {
    return RunAsync(FolderArguments(options));
}

// ---- ScriptedStorageProvider

std::vector<std::string> ScriptedStorageProvider::NextAnswer() {
    if (Answers.empty()) return {};
    auto answer = std::move(Answers.front());
    Answers.pop_front();
    return answer;
}

Task<std::vector<std::string>> ScriptedStorageProvider::Answer() {
    TaskCompletionSource<std::vector<std::string>> done;
    if (Hold)
        m_held.push_back(done);
    else
        done.SetResult(NextAnswer());
    return done.Task();
}

Task<std::vector<std::string>> ScriptedStorageProvider::OpenFilePickerAsync(FilePickerOpenOptions options) {
    OpenRequests.push_back(std::move(options));
    return Answer();
}

Task<std::optional<std::string>> ScriptedStorageProvider::SaveFilePickerAsync(FilePickerSaveOptions options) {
    SaveRequests.push_back(std::move(options));
    auto paths = co_await Answer();
    if (paths.empty()) co_return std::nullopt;
    co_return paths.front();
}

Task<std::vector<std::string>> ScriptedStorageProvider::OpenFolderPickerAsync(FolderPickerOpenOptions options) {
    FolderRequests.push_back(std::move(options));
    return Answer();
}

void ScriptedStorageProvider::Complete() {
    while (!m_held.empty()) {
        auto done = std::move(m_held.front());
        m_held.pop_front();
        done.SetResult(NextAnswer());
    }
}

} // namespace Ostrel
