// The pixels a canvas samples an image from.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/SKImage.h"
#include "gfx/SKPixmap.h"

namespace gfx::canvas {

// An image's pixels as native 32-bit words (B, G, R, A bytes): premultiplied, or straight when the
// image stores straight colours and sampling filters them (the library mixes an unpremultiplied image's
// colours as stored and premultiplies the result). Valid while the image lives.
class ImagePixels {
public:
    // quality: the filter quality, 0 for nearest sampling.
    ImagePixels(const SKImage& image, int quality);

    const SKPixmap& Pixmap() const { return m_pixmap; }
    bool Straight() const { return m_straight; }

private:
    SKPixmap m_pixmap;
    std::vector<uint32_t> m_storage;
    bool m_straight = false;
};

// Premultiplies count straight native pixels in place.
void PremultiplyPixels(uint32_t* pixels, size_t count);

} // namespace gfx::canvas
