#include "storage/stores/ObjectFiles.h"

#include "app/logging/Logger.h"
#include "storage/stores/LegacyIndexRecords.h"

namespace Ostrel::Storage {

namespace {

constexpr const char* s_objectFileFeature = "ObjectFile ";
constexpr const char* s_protoFeature = "Proto";

std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

} // namespace

namespace detail {

void LogObjectFileLocking(const std::filesystem::path& path) {
    Logger::Log("Locking file: " + path.string(), LogStatus::Info, s_objectFileFeature);
}

void LogObjectFileUnlocking(const std::filesystem::path& path) {
    std::error_code ec;
    Logger::Log("Unlocking file: " + std::filesystem::absolute(path, ec).string(), LogStatus::Done,
                s_objectFileFeature);
}

void LogObjectFileReadFailure(const std::exception& e) { Logger::Log(e, s_objectFileFeature); }

} // namespace detail

ObjectFile::ObjectFile(std::filesystem::path path)
    : m_path(std::move(path)),
      m_existed(FileExists(m_path)),
      m_file(m_path, FileMode::OpenOrCreate, FileAccess::ReadWrite, true) {
    // Holding the file, no one else is replacing it: a temporary of it is left from a writer that died.
    FileSystem::RemoveLeftTemporaries(m_path, std::chrono::seconds(0));
}

void ObjectFile::Dispose() { m_file.Dispose(); }

std::vector<std::uint8_t> ObjectFile::ReadAll() { return m_file.ReadAll(); }

void ObjectFile::Replace(const std::string& text) {
    m_file.ReplaceContent(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

JsonObjectFileBlobIndex::JsonObjectFileBlobIndex(std::filesystem::path path) : ObjectFile(std::move(path)) {
    if (!Existed()) return;
    try {
        Value = StorageJsonContext::BlobIndexInfo().Deserialize(AsText(ReadAll()));
    } catch (const std::exception& e) {
        Logger::Log(e, s_objectFileFeature);
    }
}

void JsonObjectFileBlobIndex::Save() { Replace(StorageJsonContext::BlobIndexInfo().Serialize(Value)); }

ProtoObjectFileChangeIndex::ProtoObjectFileChangeIndex(std::filesystem::path path) : ObjectFile(std::move(path)) {
    if (!Existed()) return;
    auto bytes = ReadAll();
    if (bytes.empty()) return;
    try {
        Value = StorageJsonContext::ChangeIndexInfo().Deserialize(AsText(bytes));
        return;
    } catch (const std::exception&) {
        Logger::Log("Json Change Index is not loaded. Trying Proto fallback.", LogStatus::Info, s_protoFeature);
    }
    try {
        Value = ParseProto();
    } catch (const std::exception& e) {
        Logger::Log(e, s_protoFeature);
    }
}

ChangeIndex ProtoObjectFileChangeIndex::ParseProto() {
    return LegacyIndexRecords::ParseChangeIndex(ReadAll(), DateTime::UtcNow());
}

void ProtoObjectFileChangeIndex::Save() { Replace(StorageJsonContext::ChangeIndexInfo().Serialize(Value)); }

} // namespace Ostrel::Storage
