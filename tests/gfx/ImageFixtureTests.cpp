// Decoding of files written by other tools (tests/data/images, see make_fixtures.py there).
#include <gtest/gtest.h>

#include "ImageTestUtil.h"
#include "gfx/SKBitmap.h"

using namespace gfx;
using namespace ImageTest;

namespace {

// The picture every BMP and TIFF fixture shows: R = red, B = blue.
constexpr const char* Picture[3] = {"RRRBB", "BRBRB", "BBBBR"};

void ExpectPicture(const SKBitmap& bitmap, uint8_t blueAlpha, int tolerance = 0) {
    ASSERT_EQ(bitmap.Width(), 5);
    ASSERT_EQ(bitmap.Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool red = Picture[y][x] == 'R';
            const SKColor c = bitmap.GetPixel(x, y);
            EXPECT_NEAR(c.Red(), red ? 255 : 0, tolerance) << x << "," << y;
            EXPECT_NEAR(c.Green(), 0, tolerance) << x << "," << y;
            EXPECT_NEAR(c.Blue(), red ? 0 : 255, tolerance) << x << "," << y;
            EXPECT_EQ(c.Alpha(), red ? 255 : blueAlpha) << x << "," << y;
        }
}

} // namespace

TEST(ImageFixtures, BmpVariantsDecodeToTheSamePicture) {
    const struct {
        const char* file;
        uint8_t blueAlpha;
    } cases[] = {
        {"bmp-1bit.bmp", 255},      {"bmp-4bit.bmp", 255},        {"bmp-8bit.bmp", 255},
        {"bmp-16bit-565.bmp", 255}, {"bmp-24bit.bmp", 255},       {"bmp-24bit-topdown.bmp", 255},
        {"bmp-os2-24bit.bmp", 255}, {"bmp-32bit-alpha.bmp", 128}, {"bmp-32bit-rgb.bmp", 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        const SKBitmap bitmap =
            SKBitmap::Decode(*Fixture(c.file), &error, SKColorType::Rgba8888, SKAlphaType::Unpremul);
        ASSERT_FALSE(bitmap.IsNull()) << error;
        ExpectPicture(bitmap, c.blueAlpha);
    }
}

TEST(ImageFixtures, TiffVariantsDecode) {
    std::string error;
    const SKBitmap deflate =
        SKBitmap::Decode(*Fixture("tiff-rgb-deflate.tif"), &error, SKColorType::Rgba8888, SKAlphaType::Unpremul);
    ASSERT_FALSE(deflate.IsNull()) << error;
    ExpectPicture(deflate, 255);

    // Big-endian, unassociated alpha: the decoder hands it over premultiplied and nothing is lost here.
    const SKBitmap alpha =
        SKBitmap::Decode(*Fixture("tiff-rgba-bigendian.tif"), &error, SKColorType::Rgba8888, SKAlphaType::Unpremul);
    ASSERT_FALSE(alpha.IsNull()) << error;
    ExpectPicture(alpha, 128);

    const SKBitmap gray = SKBitmap::Decode(*Fixture("tiff-gray.tif"), &error);
    ASSERT_FALSE(gray.IsNull()) << error;
    EXPECT_EQ(gray.GetPixel(0, 0), SKColor(200, 200, 200));
    EXPECT_EQ(gray.GetPixel(4, 0), SKColor(50, 50, 50));

    // JPEG compression inside TIFF: left half red, right half blue.
    const SKBitmap jpeg = SKBitmap::Decode(*Fixture("tiff-jpeg.tif"), &error);
    ASSERT_FALSE(jpeg.IsNull()) << error;
    ASSERT_EQ(jpeg.Width(), 16);
    EXPECT_GT(jpeg.GetPixel(2, 8).Red(), 200);
    EXPECT_GT(jpeg.GetPixel(13, 8).Blue(), 200);
}

TEST(ImageFixtures, IconsPickTheLargestEntryAndApplyTheirMask) {
    std::string error;
    const SKBitmap largest = SKBitmap::Decode(*Fixture("ico-two-entries.ico"), &error);
    ASSERT_FALSE(largest.IsNull()) << error;
    EXPECT_EQ(largest.Width(), 32); // the PNG entry, not the 16 x 16 DIB
    EXPECT_EQ(largest.GetPixel(5, 5), SKColor(0, 255, 0));

    const SKBitmap masked = SKBitmap::Decode(*Fixture("ico-dib-mask.ico"), &error);
    ASSERT_FALSE(masked.IsNull()) << error;
    EXPECT_EQ(masked.Width(), 16);
    EXPECT_EQ(masked.Height(), 16);
    EXPECT_EQ(masked.GetPixel(3, 3).Alpha(), 0);
    EXPECT_EQ(masked.GetPixel(12, 3), SKColor(255, 0, 0));
}

TEST(ImageFixtures, CmykJpegFromPrintToolsShowsItsColours) {
    std::string error;
    const SKBitmap bitmap = SKBitmap::Decode(*Fixture("jpeg-cmyk.jpg"), &error);
    ASSERT_FALSE(bitmap.IsNull()) << error;
    const SKColor left = bitmap.GetPixel(3, 8), right = bitmap.GetPixel(12, 8);
    EXPECT_GT(left.Red(), 220);
    EXPECT_LT(left.Green(), 30);
    EXPECT_LT(left.Blue(), 30);
    EXPECT_LT(right.Red(), 30);
    EXPECT_GT(right.Blue(), 220);
}

TEST(ImageFixtures, InterlacedGifFrameLandsInPlaceOnItsScreen) {
    std::string error;
    const SKBitmap bitmap = SKBitmap::Decode(*Fixture("gif-interlaced.gif"), &error);
    ASSERT_FALSE(bitmap.IsNull()) << error;
    ASSERT_EQ(bitmap.Width(), 6);
    ASSERT_EQ(bitmap.Height(), 10);
    const SKColor byIndex[4] = {SKColor::Empty(), SKColor(255, 0, 0), SKColor(0, 255, 0), SKColor(0, 0, 255)};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inFrame = x >= 1 && x < 5 && y >= 1 && y < 9;
            const SKColor want = inFrame ? byIndex[(y - 1) % 4] : SKColor::Empty();
            EXPECT_EQ(bitmap.GetPixel(x, y), want) << x << "," << y;
        }
}

TEST(ImageFixtures, AnimatedWebpGivesItsFirstFrame) {
    std::string error;
    const SKBitmap bitmap = SKBitmap::Decode(*Fixture("webp-animated.webp"), &error);
    ASSERT_FALSE(bitmap.IsNull()) << error;
    EXPECT_EQ(bitmap.Width(), 8);
    EXPECT_EQ(bitmap.Height(), 6);
    EXPECT_EQ(bitmap.GetPixel(4, 3), SKColor(255, 0, 0));
}
