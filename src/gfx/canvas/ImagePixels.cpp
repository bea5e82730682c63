#include "gfx/canvas/ImagePixels.h"

#include "gfx/codec/PixelConvert.h"

namespace gfx::canvas {

ImagePixels::ImagePixels(const SKImage& image, int quality) {
    m_straight = quality > 0 && image.AlphaType() == SKAlphaType::Unpremul;
    if (!m_straight) {
        m_pixmap = image.PremulPixels(SKColorType::Bgra8888);
        return;
    }
    const SKImageInfo info(image.Width(), image.Height(), SKColorType::Bgra8888, SKAlphaType::Unpremul);
    if (image.ColorType() == SKColorType::Bgra8888) {
        m_pixmap = image.PeekPixels();
        return;
    }
    m_storage.resize(size_t(info.width) * size_t(info.height));
    if (image.ReadPixels(info, m_storage.data(), info.RowBytes())) m_pixmap = SKPixmap(info, m_storage.data());
}

void PremultiplyPixels(uint32_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = pixels[i], a = p >> 24;
        if (a == 255) continue;
        pixels[i] = (a << 24) | uint32_t(codec::MulDiv255((p >> 16) & 0xFF, a)) << 16 |
                    uint32_t(codec::MulDiv255((p >> 8) & 0xFF, a)) << 8 | codec::MulDiv255(p & 0xFF, a);
    }
}

} // namespace gfx::canvas
