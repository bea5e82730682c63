#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "gfx/Forward.h"

namespace Ostrel {

// A coarse 32 x 32 map of where a picture is drawn, one bit per cell, so that clicks on transparent
// parts of an image fill fall through without reading the picture's pixels. Cell (x, y) is bit x of
// word y; the picture is squeezed to 32 x 32 whatever its aspect.
class ImageHitMask {
public:
    static constexpr int Side = 32;

    // All cells hit when filled (a picture not decoded yet is hit everywhere), none otherwise.
    explicit ImageHitMask(bool filled = false);

    // x and y are clamped to 0..31: a point on the picture's right or bottom edge (32) reads the last
    // cell of its row or column.
    bool Test(int x, int y) const;
    void SetBit(int x, int y, bool value);

    const std::array<std::uint32_t, Side>& Words() const { return m_words; }
    bool operator==(const ImageHitMask& other) const = default;

private:
    // The word of a cell index; indices outside the mask address the first or the last word.
    static std::size_t WordOf(int index);

    std::array<std::uint32_t, Side> m_words;
};

class ImageHitMaskFactory {
public:
    ImageHitMaskFactory() = delete;

    // The mask of a decoded picture: the picture drawn into 32 x 32 with nearest-pixel sampling, any
    // alpha above 0 a hit.
    static ImageHitMask Create(const gfx::SKBitmap& bitmap);
    static ImageHitMask Create(const std::shared_ptr<const gfx::SKImage>& image);
    // The mask of a bitmap that is already 32 x 32.
    static ImageHitMask GetMask(const gfx::SKBitmap& bitmap);
};

} // namespace Ostrel
