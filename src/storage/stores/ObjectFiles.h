#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Task.h"
#include "storage/io/FileStream.h"
#include "storage/json/JsonTypeInfo.h"
#include "storage/stores/IndexRecords.h"

namespace Ostrel::Storage {

// A file held open (under the one-writer lock) for its owner's lifetime, read once at the start and replaced
// whole on every save: through a temporary file renamed over it once on the disk, so a crash leaves the old or
// the new content. Another process cannot open it for writing meanwhile.
class ObjectFile {
public:
    // IOErrorException when the file cannot be opened or another writer holds it.
    explicit ObjectFile(std::filesystem::path path);
    virtual ~ObjectFile() = default;
    ObjectFile(const ObjectFile&) = delete;
    ObjectFile& operator=(const ObjectFile&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    void Dispose();

protected:
    // Whether the file existed before the constructor opened it.
    bool Existed() const { return m_existed; }
    std::vector<std::uint8_t> ReadAll();
    // ObjectDisposedException after Dispose.
    void Replace(const std::string& text);

private:
    std::filesystem::path m_path;
    bool m_existed;
    FileStream m_file;
};

// One JSON document held open for its owner (a cloud document's "cloud" file): while it is open no other
// process can take the document. A file that does not read leaves Value empty.
template <class T>
class JsonObjectFile final : public ObjectFile {
public:
    JsonObjectFile(std::filesystem::path path, const JsonTypeInfo<T>& typeInfo)
        : ObjectFile(Locking(path)), m_typeInfo(typeInfo) {
        if (!Existed()) return;
        try {
            auto bytes = ReadAll();
            Value = m_typeInfo.Deserialize(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        } catch (const std::exception& e) {
            LogReadFailure(e);
        }
    }
    ~JsonObjectFile() override { Dispose(); }

    // Replaces the file with Value's JSON text; the task fails with the write's error.
    Task<> Save() {
        try {
            Replace(Value ? m_typeInfo.Serialize(*Value) : std::string("null"));
            return Task<>::CompletedTask();
        } catch (...) {
            return Task<>::FromException(std::current_exception());
        }
    }
    void Dispose() {
        if (m_disposed) return;
        m_disposed = true;
        LogUnlocking(Path());
        ObjectFile::Dispose();
    }

    std::optional<T> Value;

private:
    static std::filesystem::path Locking(const std::filesystem::path& path);
    static void LogReadFailure(const std::exception& e);
    static void LogUnlocking(const std::filesystem::path& path);

    const JsonTypeInfo<T>& m_typeInfo;
    bool m_disposed = false;
};

// The key index of a blob store ("<name>.index"). A file that does not read gives an empty index (logged).
class JsonObjectFileBlobIndex final : public ObjectFile {
public:
    explicit JsonObjectFileBlobIndex(std::filesystem::path path);

    BlobIndex Value;
    void Save();
};

// The index of a cloud change log ("changes.index", "pending.index"): JSON, or the binary form older versions
// wrote, which becomes JSON at the next save. A file that reads neither way gives an empty index (logged).
class ProtoObjectFileChangeIndex final : public ObjectFile {
public:
    explicit ProtoObjectFileChangeIndex(std::filesystem::path path);

    ChangeIndex Value;
    void Save();
    // The file read as the binary form.
    ChangeIndex ParseProto();
};

namespace detail {
void LogObjectFileLocking(const std::filesystem::path& path);
void LogObjectFileUnlocking(const std::filesystem::path& path);
void LogObjectFileReadFailure(const std::exception& e);
} // namespace detail

template <class T>
std::filesystem::path JsonObjectFile<T>::Locking(const std::filesystem::path& path) {
    detail::LogObjectFileLocking(path);
    return path;
}
template <class T>
void JsonObjectFile<T>::LogReadFailure(const std::exception& e) {
    detail::LogObjectFileReadFailure(e);
}
template <class T>
void JsonObjectFile<T>::LogUnlocking(const std::filesystem::path& path) {
    detail::LogObjectFileUnlocking(path);
}

} // namespace Ostrel::Storage
