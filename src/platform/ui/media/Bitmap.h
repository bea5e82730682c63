#pragma once

#include "platform/ui/media/Size.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace gfx {
class SKImage;
}

namespace Ostrel::UI {

// Something drawable as an image (bitmaps, later drawings and vector icons).
class IImage {
public:
    virtual ~IImage() = default;
    // The natural size in device-independent units.
    virtual UI::Size Size() const = 0;
};

// A decoded raster image, immutable and shared freely across threads. Its natural size counts one pixel
// as one device-independent unit (96 dpi).
class Bitmap : public IImage {
public:
    explicit Bitmap(std::shared_ptr<const gfx::SKImage> image);
    // Decodes PNG, JPEG, WebP, GIF, BMP or TIFF data; InvalidOperationException when it is none of them.
    static std::shared_ptr<Bitmap> Decode(std::span<const std::uint8_t> data);
    // FileNotFoundException when missing; InvalidOperationException when undecodable.
    static std::shared_ptr<Bitmap> Load(const std::string& path);

    int PixelWidth() const;
    int PixelHeight() const;
    UI::Size Size() const override;
    const std::shared_ptr<const gfx::SKImage>& Image() const { return m_image; }

private:
    std::shared_ptr<const gfx::SKImage> m_image;
};

} // namespace Ostrel::UI
