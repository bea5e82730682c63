#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace Ostrel::Testing {

// A fresh folder under the system temp folder, removed with everything in it when destroyed.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return m_path / child; }

private:
    std::filesystem::path m_path;
};

// The whole file as bytes; empty when it cannot be read.
std::string ReadAll(const std::filesystem::path& path);
// Creates or replaces the file with content.
void WriteAll(const std::filesystem::path& path, std::string_view content);

} // namespace Ostrel::Testing
