#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/zip/ZipEntryToken.h"
#include "render/imaging/IImageStorage.h"

namespace Ostrel::Formats {

class ZipArchive;

// The image storage of a package read from memory (content with no file behind it): it keeps the archive's
// bytes alive and opens an image's entry from them when the image cache asks, with the same name rule as
// VuruFileImageStorage. An archive whose memory does not hand out its bytes gives a storage without images.
class VuruMemoryImageStorage final : public Rendering::IImageStorage {
public:
    // Notes where each "images/" entry's data lies (reading the local headers, not the data).
    VuruMemoryImageStorage(ZipArchive& archive, std::string sourcePath);

    Rendering::ImageSourceType Type() const override { return Rendering::ImageSourceType::OstrelFile; }
    std::optional<std::string> SourcePath() const override { return m_sourcePath; }
    Task<bool> ContainsFile(std::string name) override;
    Task<std::unique_ptr<Storage::Stream>> GetStream(std::string name) override;

private:
    struct Image {
        ZipEntryToken Token;
        std::int64_t DataOffset = 0;
    };
    const Image* Find(std::string_view name) const;

    const std::string m_sourcePath;
    std::shared_ptr<Storage::Stream> m_owner;
    std::span<const std::uint8_t> m_bytes;
    std::vector<Image> m_images;
};

} // namespace Ostrel::Formats
