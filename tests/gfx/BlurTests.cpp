// The blur behind image filters and mask filters, on small buffers whose results are known exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "gfx/canvas/Blur.h"

using namespace gfx;
using namespace gfx::canvas;

namespace {

PixelBuffer Filled(const SKRectI& rect, uint32_t pixel) {
    PixelBuffer buf(rect);
    std::fill(buf.pixels.begin(), buf.pixels.end(), pixel);
    return buf;
}

int Channel(uint32_t pixel, int shift) { return int((pixel >> shift) & 0xFF); }

} // namespace

TEST(BlurTest, TiledResultCoversThreeSigmaAndDecalTheKernelsReach) {
    const PixelBuffer src = Filled({10, 20, 17, 25}, 0xFF336699);
    struct Case {
        float sigma;
        int extent;
    };
    for (Case c : {Case{0.5f, 2}, Case{2.5f, 8}, Case{5, 15}, Case{10, 30}}) {
        SCOPED_TRACE(c.sigma);
        for (auto tile : {SKShaderTileMode::Clamp, SKShaderTileMode::Repeat, SKShaderTileMode::Mirror}) {
            PixelBuffer out = Blur(src, c.sigma, c.sigma, tile);
            EXPECT_EQ(out.rect, (SKRectI{10 - c.extent, 20 - c.extent, 17 + c.extent, 25 + c.extent}));
        }
        int reach = BlurReach(c.sigma);
        EXPECT_LE(reach, c.extent);
        EXPECT_EQ(Blur(src, c.sigma, c.sigma, SKShaderTileMode::Decal).rect,
                  (SKRectI{10 - reach, 20 - reach, 17 + reach, 25 + reach}));
    }
    // One axis only.
    EXPECT_EQ(Blur(src, 0, 5, SKShaderTileMode::Clamp).rect, (SKRectI{10, 5, 17, 40}));
}

TEST(BlurTest, UniformInputStaysUniformUnderEveryRepeatingTileMode) {
    // Every output pixel, the band beyond the input included, averages copies of the one colour.
    const PixelBuffer src = Filled({0, 0, 7, 5}, 0xC0304060);
    for (float sigma : {0.7f, 1.5f, 2.0f, 5.0f, 20.0f})
        for (auto tile : {SKShaderTileMode::Clamp, SKShaderTileMode::Repeat, SKShaderTileMode::Mirror}) {
            SCOPED_TRACE(testing::Message() << "sigma " << sigma << " tile " << int(tile));
            PixelBuffer out = Blur(src, sigma, sigma * 0.5f, tile);
            ASSERT_FALSE(out.Empty());
            for (uint32_t p : out.pixels) ASSERT_EQ(p, 0xC0304060u);
        }
}

TEST(BlurTest, RepeatWrapsAroundAndMirrorReflects) {
    // One row: opaque white on the left half, opaque black on the right.
    PixelBuffer src({0, 0, 20, 1});
    for (int x = 0; x < 20; ++x) src.pixels[size_t(x)] = x < 10 ? 0xFFFFFFFF : 0xFF000000;
    auto red = [](const PixelBuffer& b, int x) { return Channel(b.At(x, 0), 16); };
    PixelBuffer clamp = Blur(src, 3, 0, SKShaderTileMode::Clamp);
    PixelBuffer repeat = Blur(src, 3, 0, SKShaderTileMode::Repeat);
    PixelBuffer mirror = Blur(src, 3, 0, SKShaderTileMode::Mirror);
    // At the white end, black wraps in from the other side only when repeating.
    EXPECT_EQ(red(clamp, 0), 255);
    EXPECT_EQ(red(mirror, 0), 255);
    EXPECT_LT(red(repeat, 0), 200);
    // Beyond the input: clamp keeps the edge colour; repeat is periodic and mirror symmetric about the
    // input's edges, as the tiled input is.
    EXPECT_EQ(red(clamp, -9), 255);
    for (int x = -9; x < 9; ++x) {
        EXPECT_EQ(repeat.At(x, 0), repeat.At(x + 20, 0)) << x;
        EXPECT_EQ(mirror.At(x, 0), mirror.At(-1 - x, 0)) << x;
    }
    // A two-pixel pattern repeated under a wide kernel averages out.
    PixelBuffer pair({0, 0, 2, 2});
    pair.pixels = {0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF};
    for (uint32_t p : Blur(pair, 10, 10, SKShaderTileMode::Repeat).pixels) EXPECT_NEAR(Channel(p, 8), 128, 2);
}

TEST(BlurTest, DecalSpreadsWithoutLosingCoverage) {
    const PixelBuffer src = Filled({40, 40, 50, 50}, 0xFF000000);
    for (float sigma : {1.0f, 3.0f, 8.0f}) {
        PixelBuffer out = Blur(src, sigma, sigma, SKShaderTileMode::Decal);
        long sum = 0;
        for (uint32_t p : out.pixels) sum += long(p >> 24);
        EXPECT_NEAR(double(sum) / (100 * 255), 1.0, 0.03) << sigma;
        EXPECT_LT(out.At(40 - BlurReach(sigma), 45) >> 24, 10u);
    }
}

TEST(BlurTest, ResultIsCutToTheLimit) {
    const PixelBuffer src = Filled({0, 0, 30, 30}, 0xFF0000FF);
    PixelBuffer out = Blur(src, 5, 5, SKShaderTileMode::Clamp, {-4, 10, 12, 100});
    EXPECT_EQ(out.rect, (SKRectI{-4, 10, 12, 45}));
    EXPECT_EQ(out.At(-4, 44), 0xFF0000FFu);
    EXPECT_TRUE(Blur(src, 5, 5, SKShaderTileMode::Decal, {100, 100, 200, 200}).Empty());
}

TEST(BlurTest, GaussianRectCoverageFollowsTheNormalIntegral) {
    const SKRectI rect{50, 50, 150, 150};
    const float sigma = 6;
    PixelBuffer cov = GaussianRectCoverage(rect, sigma, {0, 0, 200, 200});
    auto alpha = [&](int x, int y) { return int(cov.At(x, y) >> 24); };
    EXPECT_EQ(alpha(100, 100), 255);
    EXPECT_EQ(alpha(10, 100), 0);
    for (int d : {-12, -6, -3, 0, 3, 6}) {
        double expected = 255 * 0.5 * std::erfc(-((50 + d + 0.5) - 50) / (sigma * std::sqrt(2.0)));
        EXPECT_NEAR(alpha(50 + d, 100), expected, 1.0) << d;
        EXPECT_EQ(alpha(50 + d, 100), alpha(149 - d, 100)) << "symmetric";
        EXPECT_EQ(alpha(50 + d, 100), alpha(100, 50 + d)) << "the same both ways";
    }
    // The corner gets the product of both edges' shares.
    EXPECT_NEAR(alpha(50, 50), 255 * std::pow(0.5 * std::erfc(-0.5 / (sigma * std::sqrt(2.0))), 2), 1.0);
}
