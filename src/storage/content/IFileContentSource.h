#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Task.h"
#include "storage/io/Stream.h"

namespace Ostrel::Storage {

// The bytes of one document or exported file, on disk or in memory.
class IFileContentSource {
public:
    virtual ~IFileContentSource() = default;

    virtual const std::string& Path() const = 0;
    // A new stream at the start of the content, owned by the caller.
    virtual std::unique_ptr<Stream> GetContentStream() const = 0;
    // Stores content (from its position to its end).
    virtual Task<> Save(Stream& content) = 0;
};

// A file on disk.
class VazFileSource final : public IFileContentSource {
public:
    explicit VazFileSource(std::string path) : m_path(std::move(path)) {}

    const std::string& Path() const override { return m_path; }
    const std::string& ToString() const { return m_path; }
    // Opens the file for reading; IOErrorException when it is missing or cannot be read.
    std::unique_ptr<Stream> GetContentStream() const override;
    // Writes content into a temporary file beside the file and renames it over the file once it is on the
    // disk, so that a failed or cut-off save leaves the old file whole. A file that existed keeps its
    // permissions. The task fails with the file system's error.
    Task<> Save(Stream& content) override;
    // The file exists and is longer than 100 bytes.
    bool ExistsAndNotEmpty() const;

private:
    std::string m_path;
};

// Bytes already in memory, with a path that only names them (for display and the format's extension).
class VazDataSource final : public IFileContentSource {
public:
    VazDataSource(std::shared_ptr<const std::vector<std::uint8_t>> data, std::string path)
        : m_data(std::move(data)), m_path(std::move(path)) {}

    const std::string& Path() const override { return m_path; }
    // A read-only stream over the whole data, at 0, that hands out its buffer.
    std::unique_ptr<Stream> GetContentStream() const override;
    // Fails at once with NotSupportedException.
    Task<> Save(Stream& content) override;

private:
    std::shared_ptr<const std::vector<std::uint8_t>> m_data;
    std::string m_path;
};

// An export target folder that hands out file names that do not clash.
class VazFolder {
public:
    explicit VazFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return m_folder; }
    // folder / (name + "." + extension); without overwrite, the first of name_1, name_2, ... that does not exist
    // when that one does. Nothing reserves the name.
    std::filesystem::path GetFilePath(const std::string& name, const std::string& extension, bool overwrite) const;
    // GetFilePath with the extension's leading dots removed.
    std::unique_ptr<VazFileSource> GetFileSource(const std::string& name, std::string extension, bool overwrite) const;

private:
    std::filesystem::path m_folder;
};

} // namespace Ostrel::Storage
