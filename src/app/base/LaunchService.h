#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/ILaunchService.h"

namespace Ostrel {

class IProcessRunner;

// Opens addresses, files and folders through the desktop's opener ("xdg-open"), started with an
// argument vector and never through a shell. Only the schemes the program itself uses are opened.
class LaunchService final : public ILaunchService {
public:
    explicit LaunchService(std::shared_ptr<IProcessRunner> runner = nullptr);

    Task<> OpenUrlAsync(const std::string& url) override;
    Task<> OpenFolderAsync(const std::string& folderPath) override;
    Task<> OpenFolderAndSelectFileAsync(const std::string& filePath) override;
    Task<> OpenFileAsync(const std::string& filePath, const std::string& arguments = {},
                         bool runElevated = false) override;

    // Percent-encodes what may not stand in an address, byte by byte of its UTF-8 form. Letters,
    // digits, "-._~" and the reserved characters stay; a "%" that already starts a valid escape stays
    // too, so an encoded address is not encoded twice.
    static std::string EscapeUrl(std::string_view url);

    // The schemes that are opened: "http", "https", "mailto" and the program's own "tarnex-ostrel".
    static bool IsAllowedScheme(std::string_view url);

    // Splits an arguments text at blanks, keeping double-quoted runs together (quotes removed).
    static std::vector<std::string> SplitArguments(std::string_view arguments);

private:
    void Start(const std::vector<std::string>& argv);

    std::shared_ptr<IProcessRunner> m_runner;
};

} // namespace Ostrel
