#include "style/ImageHitMask.h"

#include "gfx/SKBitmap.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKImage.h"
#include "gfx/SKPaint.h"
#include "gfx/SKSurface.h"

namespace Ostrel {

namespace {

constexpr int Cells = ImageHitMask::Side * ImageHitMask::Side;

// A point on the picture's right or bottom edge maps to 32: it belongs to the last cell of its row or column.
int ClampCell(int v) { return v < 0 ? 0 : v >= ImageHitMask::Side ? ImageHitMask::Side - 1 : v; }

int CellIndex(int x, int y) { return ClampCell(x) + ImageHitMask::Side * ClampCell(y); }

std::uint32_t CellBit(int index) { return 1u << (static_cast<unsigned>(index) & 31u); }

} // namespace

ImageHitMask::ImageHitMask(bool filled) { m_words.fill(filled ? 0xFFFFFFFFu : 0u); }

std::size_t ImageHitMask::WordOf(int index) {
    if (index < 0) return 0;
    if (index >= Cells) return Side - 1;
    return static_cast<std::size_t>(index / Side);
}

bool ImageHitMask::Test(int x, int y) const {
    const int index = CellIndex(x, y);
    return (m_words[WordOf(index)] & CellBit(index)) != 0;
}

void ImageHitMask::SetBit(int x, int y, bool value) {
    const int index = CellIndex(x, y);
    std::uint32_t& word = m_words[WordOf(index)];
    if (value)
        word |= CellBit(index);
    else
        word &= ~CellBit(index);
}

ImageHitMask ImageHitMaskFactory::GetMask(const gfx::SKBitmap& bitmap) {
    ImageHitMask mask(true);
    for (int y = 0; y < ImageHitMask::Side; ++y)
        for (int x = 0; x < ImageHitMask::Side; ++x)
            if (bitmap.GetPixel(x, y).Alpha() == 0) mask.SetBit(x, y, false);
    return mask;
}

ImageHitMask ImageHitMaskFactory::Create(const std::shared_ptr<const gfx::SKImage>& image) {
    if (!image) return ImageHitMask(true);
    gfx::SKImageInfo info(ImageHitMask::Side, ImageHitMask::Side, gfx::SKColorType::Rgba8888, gfx::SKAlphaType::Premul);
    auto surface = gfx::SKSurface::Create(info);
    gfx::SKPaint paint;
    paint.SetFilterQuality(gfx::SKFilterQuality::None);
    paint.SetIsAntialias(false);
    surface->Canvas()->DrawImage(image, gfx::SKRect(0, 0, ImageHitMask::Side, ImageHitMask::Side), &paint);
    gfx::SKBitmap bitmap(info);
    surface->ReadPixels(info, bitmap.GetPixels(), bitmap.RowBytes());
    return GetMask(bitmap);
}

ImageHitMask ImageHitMaskFactory::Create(const gfx::SKBitmap& bitmap) {
    return Create(gfx::SKImage::FromBitmap(bitmap));
}

} // namespace Ostrel
