#include "formats/native/reading/VuruFileImageStorage.h"

#include <filesystem>
#include <system_error>

#include "app/logging/Logger.h"
#include "formats/zip/ZipArchive.h"
#include "formats/zip/ZipArchiveEntry.h"
#include "render/imaging/ImageNames.h"
#include "storage/io/FileStream.h"
#include "storage/io/IOErrorException.h"

namespace Ostrel::Formats {

namespace fs = std::filesystem;

namespace {

constexpr const char* s_documentTag = "Document   ";

std::int64_t PackageFileLength(const std::string& path) {
    return static_cast<std::int64_t>(fs::file_size(path)); // throws the file system's error
}

void LogPackageError(const std::exception& error) {
    Logger::Log(error, s_documentTag, 2);
    int code = 0;
    if (auto* io = dynamic_cast<const Storage::IOErrorException*>(&error)) code = io->ErrorCode();
    if (auto* fsError = dynamic_cast<const fs::filesystem_error*>(&error)) code = fsError->code().value();
    Logger::Log("HResult: " + std::to_string(code), LogStatus::Fail, s_documentTag, 2);
}

} // namespace

VuruFileImageStorage::VuruFileImageStorage(ZipArchive& archive, std::string sourcePath)
    : m_sourcePath(std::move(sourcePath)) {
    m_recordedLength = PackageFileLength(m_sourcePath);
    m_tokens = LoadTokens(archive);
}

std::vector<ZipEntryToken> VuruFileImageStorage::LoadTokens(ZipArchive& archive) {
    std::vector<ZipEntryToken> tokens;
    for (const auto& entry : archive.Entries()) {
        const auto& name = entry->FullName();
        if (name.size() >= 7 &&
            Rendering::ImageNames::EqualsIgnoreAsciiCase(std::string_view(name).substr(0, 7), "images/"))
            tokens.push_back(entry->CreateToken());
    }
    return tokens;
}

std::vector<ZipEntryToken> VuruFileImageStorage::Tokens() const {
    std::lock_guard lock(m_mutex);
    return m_tokens;
}

std::int64_t VuruFileImageStorage::RecordedLength() const {
    std::lock_guard lock(m_mutex);
    return m_recordedLength;
}

bool VuruFileImageStorage::IsImageNamed(std::string_view fullName, std::string_view name) {
    auto stem = Rendering::ImageNames::FileNameWithoutExtension(name);
    return !stem.empty() && Rendering::ImageNames::FileNameWithoutExtension(fullName) == stem;
}

std::optional<ZipEntryToken> VuruFileImageStorage::Find(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    for (const auto& token : m_tokens)
        if (IsImageNamed(token.FullName, name)) return token;
    return std::nullopt;
}

Task<bool> VuruFileImageStorage::ContainsFile(std::string name) {
    return Task<bool>::FromResult(Find(name).has_value());
}

Task<std::unique_ptr<Storage::Stream>> VuruFileImageStorage::GetStream(std::string name) {
    auto token = Find(name);
    if (!token) co_return nullptr;
    std::error_code ec;
    if (!fs::exists(m_sourcePath, ec)) co_return nullptr;
    try {
        auto stream = token->TryOpen(RecordedLength());
        if (!stream) {
            // The file changed since the tokens were made: read its directory again, once.
            auto reload = ReloadEntries();
            co_await reload;
            token = Find(name);
            if (!token) co_return nullptr;
            stream = token->TryOpen(RecordedLength());
        }
        co_return stream;
    } catch (const std::exception& e) {
        LogPackageError(e);
    }
    co_return nullptr;
}

Task<> VuruFileImageStorage::ReloadEntries() {
    try {
        auto file =
            std::make_shared<Storage::FileStream>(m_sourcePath, Storage::FileMode::Open, Storage::FileAccess::Read);
        ZipArchive archive(file, ZipArchiveMode::Read);
        auto tokens = LoadTokens(archive);
        std::int64_t length = file->Length();
        archive.Dispose();
        std::lock_guard lock(m_mutex);
        m_tokens = std::move(tokens);
        m_recordedLength = length;
    } catch (const std::exception& e) {
        Logger::Log(e, s_documentTag, 2);
        std::int64_t length = PackageFileLength(m_sourcePath); // when even this fails, the caller hears of it
        std::lock_guard lock(m_mutex);
        m_tokens.clear();
        m_recordedLength = length;
    }
    co_return;
}

} // namespace Ostrel::Formats
