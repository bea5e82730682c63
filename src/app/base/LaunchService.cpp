#include "app/base/LaunchService.h"

#include <unistd.h>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "app/logging/Logger.h"
#include "platform/os/ProcessRunner.h"

namespace Ostrel {

namespace {

constexpr const char* Feature = "Launch     ";
constexpr const char* Opener = "xdg-open";

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool StaysUnescaped(unsigned char c) {
    if (std::isalnum(c)) return true;
    static constexpr std::string_view kept = "-._~:/?#[]@!$&'()*+,;=";
    return kept.find(static_cast<char>(c)) != std::string_view::npos;
}

// file:// address of an absolute path, every byte outside the unreserved set and "/" escaped.
std::string FileUri(const std::filesystem::path& path) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += digits[c >> 4];
            uri += digits[c & 15];
        }
    }
    return uri;
}

bool Exists(const std::string& path, bool directory) {
    std::error_code ec;
    return directory ? std::filesystem::is_directory(path, ec) : std::filesystem::is_regular_file(path, ec);
}

} // namespace

LaunchService::LaunchService(std::shared_ptr<IProcessRunner> runner)
    : m_runner(runner ? std::move(runner) : std::make_shared<ProcessRunner>()) {}

std::string LaunchService::EscapeUrl(std::string_view url) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(url.size());
    for (size_t i = 0; i < url.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (StaysUnescaped(c) || (c == '%' && i + 2 < url.size() && IsHex(url[i + 1]) && IsHex(url[i + 2]))) {
            result += static_cast<char>(c);
        } else {
            result += '%';
            result += digits[c >> 4];
            result += digits[c & 15];
        }
    }
    return result;
}

bool LaunchService::IsAllowedScheme(std::string_view url) {
    auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme;
    for (char c : url.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tarnex-ostrel";
}

std::vector<std::string> LaunchService::SplitArguments(std::string_view arguments) {
    std::vector<std::string> result;
    std::string current;
    bool inQuotes = false;
    bool haveCurrent = false;
    for (char c : arguments) {
        if (c == '"') {
            inQuotes = !inQuotes;
            haveCurrent = true;
        } else if (!inQuotes && std::isspace(static_cast<unsigned char>(c))) {
            if (haveCurrent) result.push_back(std::move(current));
            current.clear();
            haveCurrent = false;
        } else {
            current += c;
            haveCurrent = true;
        }
    }
    if (haveCurrent) result.push_back(std::move(current));
    return result;
}

void LaunchService::Start(const std::vector<std::string>& argv) {
    try {
        if (!m_runner->Start(argv)) Logger::Log("Could not start " + argv.front(), LogStatus::Fail, Feature);
    } catch (const std::exception& e) {
        Logger::Log(e, Feature);
    }
}

Task<> LaunchService::OpenUrlAsync(const std::string& url) {
    if (url.empty()) return Task<>::CompletedTask();
    if (!IsAllowedScheme(url)) {
        Logger::Log("Refused to open an address with an unknown scheme", LogStatus::Fail, Feature);
        return Task<>::CompletedTask();
    }
    // The prefix test is case-sensitive, as addresses the program makes are lower-case.
    std::string target = url.starts_with("http") ? EscapeUrl(url) : url;
    Start({Opener, target});
    return Task<>::CompletedTask();
}

Task<> LaunchService::OpenFolderAsync(const std::string& folderPath) {
    if (folderPath.empty() || !Exists(folderPath, true)) return Task<>::CompletedTask();
    Start({Opener, folderPath});
    return Task<>::CompletedTask();
}

Task<> LaunchService::OpenFolderAndSelectFileAsync(const std::string& filePath) {
    if (filePath.empty() || !Exists(filePath, false)) return Task<>::CompletedTask();
    std::error_code ec;
    auto absolute = std::filesystem::absolute(filePath, ec);
    if (ec) absolute = filePath;

    // The desktop's file manager shows the file selected when it offers the freedesktop call;
    // otherwise the containing folder is opened.
    std::vector<std::string> showItems{"gdbus",
                                       "call",
                                       "--session",
                                       "--timeout",
                                       "3",
                                       "--dest",
                                       "org.freedesktop.FileManager1",
                                       "--object-path",
                                       "/org/freedesktop/FileManager1",
                                       "--method",
                                       "org.freedesktop.FileManager1.ShowItems",
                                       "['" + FileUri(absolute) + "']",
                                       ""};
    std::optional<int> exitCode;
    try {
        exitCode = m_runner->Run(showItems, std::chrono::seconds(4));
    } catch (const std::exception& e) {
        Logger::Log(e, Feature);
    }
    if (exitCode != 0) Start({Opener, absolute.parent_path().string()});
    return Task<>::CompletedTask();
}

Task<> LaunchService::OpenFileAsync(const std::string& filePath, const std::string& arguments, bool runElevated) {
    if (filePath.empty() || !Exists(filePath, false)) return Task<>::CompletedTask();
    if (runElevated)
        Logger::Log("Starting with administrator rights is not available here; starting normally", LogStatus::Info,
                    Feature);

    // A program is started itself with its arguments; any other file goes to its registered program.
    if (access(filePath.c_str(), X_OK) == 0) {
        std::vector<std::string> argv{filePath};
        for (auto& argument : SplitArguments(arguments)) argv.push_back(std::move(argument));
        Start(argv);
    } else {
        Start({Opener, filePath});
    }
    return Task<>::CompletedTask();
}

} // namespace Ostrel
