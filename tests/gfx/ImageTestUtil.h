// Helpers shared by the image tests: fixtures, test pictures and pixel comparisons.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/SKBitmap.h"
#include "gfx/SKData.h"
#include "gfx/SKImage.h"

namespace ImageTest {

inline gfx::SKData::Ptr Fixture(const std::string& name) {
    auto data = gfx::SKData::Create(std::filesystem::path(OSTREL_TEST_DATA) / "images" / name);
    EXPECT_TRUE(data) << "missing fixture " << name;
    return data ? data : gfx::SKData::Empty();
}

// Straight RGBA, tightly packed. Rich: smooth gradients, with alpha stepping from 0 to 255 down the lower
// half when withAlpha. Flat: eight solid colours in blocks, with a transparent corner when withAlpha.
// Fully transparent pixels have colour 0, as every format gives them back.
inline std::vector<uint8_t> RichPicture(int w, int h, bool withAlpha) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(x * 255 / std::max(w - 1, 1));
            p[1] = uint8_t(y * 255 / std::max(h - 1, 1));
            p[2] = uint8_t((x + y) * 255 / std::max(w + h - 2, 1));
            p[3] = withAlpha && y >= h / 2 ? uint8_t((x * 255) / std::max(w - 1, 1)) : 255;
            if (p[3] == 0) p[0] = p[1] = p[2] = 0;
        }
    return px;
}

inline std::vector<uint8_t> FlatPicture(int w, int h, bool withAlpha) {
    static const uint8_t colors[8][3] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},     {255, 255, 0},
                                         {0, 255, 255}, {255, 0, 255}, {255, 255, 255}, {20, 40, 60}};
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            const auto& c = colors[(x * 4 / w) + 4 * (y * 2 / h)];
            const bool clear = withAlpha && x < w / 4 && y < h / 4;
            p[0] = clear ? 0 : c[0], p[1] = clear ? 0 : c[1], p[2] = clear ? 0 : c[2], p[3] = clear ? 0 : 255;
        }
    return px;
}

inline gfx::SKImage::Ptr StraightImage(int w, int h, const std::vector<uint8_t>& rgba) {
    return gfx::SKImage::FromPixels(gfx::SKImageInfo(w, h, gfx::SKColorType::Rgba8888, gfx::SKAlphaType::Unpremul),
                                    rgba.data());
}

// The pixels of a bitmap as tightly packed bytes.
inline std::vector<uint8_t> Bytes(const gfx::SKBitmap& bitmap) {
    std::vector<uint8_t> out(bitmap.Info().BytesSize());
    bitmap.PeekPixels().ReadPixels(bitmap.Info(), out.data(), bitmap.Info().RowBytes());
    return out;
}

struct Difference {
    double mean = 0;
    int max = 0;
};

inline Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    Difference d;
    if (a.size() != b.size() || a.empty()) return {255, 255};
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const int diff = std::abs(int(a[i]) - int(b[i]));
        sum += diff;
        d.max = std::max(d.max, diff);
    }
    d.mean = sum / double(a.size());
    return d;
}

} // namespace ImageTest
