#include "gfx/codec/Codec.h"
#include "gfx/codec/PixelConvert.h"

namespace gfx::codec {

void ReadRowStraightRgba(const SKPixmap& src, int y, uint8_t* rgba) {
    ConvertRow(src.Row(y), src.ColorType(), src.AlphaType(), rgba, SKColorType::Rgba8888, SKAlphaType::Unpremul,
               src.Width());
}

bool PixmapIsOpaque(const SKPixmap& src) {
    if (src.Info().IsOpaque()) return true;
    for (int y = 0; y < src.Height(); ++y)
        if (!RowIsOpaque(src.Row(y), src.ColorType(), src.Width())) return false;
    return true;
}

std::vector<uint8_t> WriteIco(std::span<const uint8_t> png, uint8_t sizeByte) {
    std::vector<uint8_t> out;
    if (png.empty()) return out;
    out.reserve(22 + png.size());
    auto u16 = [&](unsigned v) { out.push_back(uint8_t(v)), out.push_back(uint8_t(v >> 8)); };
    auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    u16(0); // reserved
    u16(1); // type: icon
    u16(1); // one image
    out.push_back(sizeByte);
    out.push_back(sizeByte);
    out.push_back(0); // colour count
    out.push_back(0); // reserved
    u16(0);           // colour planes
    u16(32);          // bits per pixel
    u32(uint32_t(png.size()));
    u32(22);
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

} // namespace gfx::codec
