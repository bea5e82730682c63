#include "render/imaging/InternalImagesStorage.h"

#include <array>
#include <mutex>
#include <utility>

#include "render/imaging/ImageNames.h"
#include "storage/PathsHelper.h"
#include "storage/io/FileStream.h"
#include "storage/io/MemoryStream.h"

namespace Ostrel::Rendering {

namespace {

// Names under which documents refer to built-in pictures, and the files that hold them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> s_builtInNames = {{
    {"853732577995ec08625706620b0235b0184b90e8", "88f02b6772be16df3dce5d8d2f227bc83f457532.png"},
    {"0a8c78938d6882d923de69e4c86ce2ff643c755e", "578dc6ec6ee8247afddacd73b4ec8bbc8edfd8f5.png"},
    {"4ace07aa5d5a9d6055cf98735cd9f515ca8b0585", "8fbd768bfbabe02ebe079ab7a09a519fc6bd2bb2.png"},
    {"55f4a1a0e02fd4b3744db89f9a6168d67eedda93", "049b677d19d023f2dff1acee081f093c781008e3.png"},
    {"bf3d954d069a92776da0c33ad11d474d6af78460", "dc490d9f18a6a859fd6da7b5ec02529909e55db2.png"},
}};

} // namespace

InternalImagesStorage::InternalImagesStorage(std::filesystem::path folder) : m_folder(std::move(folder)) {}

namespace {
std::mutex s_sharedInternalImagesStorageMutex;
std::shared_ptr<InternalImagesStorage> s_sharedInternalImagesStorage;
} // namespace

std::shared_ptr<InternalImagesStorage> InternalImagesStorage::Shared() {
    std::lock_guard lock(s_sharedInternalImagesStorageMutex);
    if (!s_sharedInternalImagesStorage)
        s_sharedInternalImagesStorage =
            std::make_shared<InternalImagesStorage>(Storage::PathsHelper::SystemGlobalPatternFillsPath());
    return s_sharedInternalImagesStorage;
}

void InternalImagesStorage::SetShared(std::shared_ptr<InternalImagesStorage> storage) {
    std::lock_guard lock(s_sharedInternalImagesStorageMutex);
    s_sharedInternalImagesStorage = std::move(storage);
}

std::optional<std::string> InternalImagesStorage::FileFor(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    if (name == PlaceholderFileName) return std::string(PlaceholderFileName);
    std::string stem = ImageNames::ToLowerAscii(ImageNames::FileNameWithoutExtension(name));
    if (stem.empty()) return std::nullopt;
    for (const auto& [documentName, file] : s_builtInNames)
        if (stem == documentName) return std::string(file);
    return std::nullopt;
}

bool InternalImagesStorage::PdfExists(std::string_view name) const { return FileFor(name).has_value(); }

Task<bool> InternalImagesStorage::ContainsFile(std::string name) { return Task<bool>::FromResult(PdfExists(name)); }

Task<std::vector<std::uint8_t>> InternalImagesStorage::GetFileData(std::string file) const {
    co_return Storage::FileSystem::ReadAllBytes(m_folder / file);
}

Task<std::optional<std::vector<std::uint8_t>>> InternalImagesStorage::PdfLoadFunc(std::string name) const {
    auto file = FileFor(name);
    if (!file) co_return std::nullopt;
    co_return Storage::FileSystem::ReadAllBytes(m_folder / *file);
}

Task<std::unique_ptr<Storage::Stream>> InternalImagesStorage::GetStream(std::string name) {
    auto load = PdfLoadFunc(std::move(name)); // named: g++ 12 destroys temporaries in co_await twice
    auto bytes = co_await load;
    if (!bytes || bytes->empty()) co_return nullptr;
    co_return std::make_unique<Storage::MemoryStream>(std::move(*bytes));
}

std::unique_ptr<Storage::Stream> InternalImagesStorage::PlaceholderStream() const {
    try {
        auto bytes = Storage::FileSystem::ReadAllBytes(m_folder / std::string(PlaceholderFileName));
        if (bytes.empty()) return nullptr;
        return std::make_unique<Storage::MemoryStream>(std::move(bytes));
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace Ostrel::Rendering
