#include "formats/native/reading/VuruMemoryImageStorage.h"

#include "app/logging/Logger.h"
#include "formats/native/reading/VuruFileImageStorage.h"
#include "formats/zip/ZipArchive.h"
#include "formats/zip/ZipArchiveEntry.h"
#include "formats/zip/ZipDataStreams.h"
#include "render/imaging/ImageNames.h"
#include "storage/io/MemoryStream.h"
#include "storage/io/SubReadStream.h"

namespace Ostrel::Formats {

VuruMemoryImageStorage::VuruMemoryImageStorage(ZipArchive& archive, std::string sourcePath)
    : m_sourcePath(std::move(sourcePath)) {
    auto* memory = dynamic_cast<Storage::MemoryStream*>(archive.ArchiveStream().get());
    auto buffer = memory ? memory->TryGetBuffer() : std::nullopt;
    if (!buffer) {
        Logger::Log("The package's memory cannot be shared: its images are not offered", LogStatus::Fail, "Document   ",
                    2);
        return;
    }
    m_owner = archive.ArchiveStream();
    m_bytes = *buffer;
    for (const auto& entry : archive.Entries()) {
        const auto& name = entry->FullName();
        if (name.size() < 7 ||
            !Rendering::ImageNames::EqualsIgnoreAsciiCase(std::string_view(name).substr(0, 7), "images/"))
            continue;
        ZipEntryToken token{m_sourcePath,
                            name,
                            entry->CompressedLength(),
                            entry->LocalHeaderOffset(),
                            entry->Length(),
                            entry->CompressionMethod(),
                            entry->Crc32()};
        m_images.push_back({std::move(token), entry->CompressedDataOffset()});
    }
}

const VuruMemoryImageStorage::Image* VuruMemoryImageStorage::Find(std::string_view name) const {
    for (const auto& image : m_images)
        if (VuruFileImageStorage::IsImageNamed(image.Token.FullName, name)) return &image;
    return nullptr;
}

Task<bool> VuruMemoryImageStorage::ContainsFile(std::string name) {
    return Task<bool>::FromResult(Find(name) != nullptr);
}

Task<std::unique_ptr<Storage::Stream>> VuruMemoryImageStorage::GetStream(std::string name) {
    const auto* image = Find(name);
    if (!image) return Task<std::unique_ptr<Storage::Stream>>::FromResult(nullptr);
    auto view = std::make_shared<ZipBufferViewStream>(m_owner, m_bytes);
    auto window =
        std::make_unique<Storage::SubReadStream>(view, image->DataOffset, image->Token.CompressedLength, true);
    return Task<std::unique_ptr<Storage::Stream>>::FromResult(image->Token.GetDataDecompressor(std::move(window)));
}

} // namespace Ostrel::Formats
