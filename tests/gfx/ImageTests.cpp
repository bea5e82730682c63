// Bitmaps and images: memory sharing, conversions, scaling and the icon writer.
#include <gtest/gtest.h>

#include <atomic>

#include "ImageTestUtil.h"
#include "gfx/SKBitmap.h"
#include "gfx/SKImage.h"

using namespace gfx;
using namespace ImageTest;

TEST(SKBitmap, PixelsRoundTripThroughEveryForm) {
    const SKColor colors[] = {SKColor(255, 0, 0), SKColor(10, 200, 30, 128), SKColor(0, 0, 0, 0),
                              SKColor(1, 2, 3, 255)};
    for (SKColorType type : {SKColorType::Rgba8888, SKColorType::Bgra8888})
        for (SKAlphaType alpha : {SKAlphaType::Premul, SKAlphaType::Unpremul}) {
            SKBitmap bitmap(SKImageInfo(4, 1, type, alpha));
            ASSERT_FALSE(bitmap.IsNull());
            for (int x = 0; x < 4; ++x) bitmap.SetPixel(x, 0, colors[x]);
            for (int x = 0; x < 4; ++x) {
                const SKColor c = bitmap.GetPixel(x, 0);
                // Premultiplied storage keeps colour within rounding at alpha 128.
                EXPECT_NEAR(c.Red(), colors[x].Red(), 1);
                EXPECT_NEAR(c.Green(), colors[x].Green(), 1);
                EXPECT_EQ(c.Alpha(), colors[x].Alpha());
            }
            // Converting to another form and back changes nothing, except that straight colour stored
            // premultiplied loses what the multiplication rounded away.
            for (SKColorType otherType : {SKColorType::Rgba8888, SKColorType::Bgra8888})
                for (SKAlphaType otherAlpha : {SKAlphaType::Premul, SKAlphaType::Unpremul}) {
                    if (alpha == SKAlphaType::Unpremul && otherAlpha == SKAlphaType::Premul) continue;
                    const SKBitmap back = bitmap.Copy(otherType, otherAlpha).Copy(type, alpha);
                    EXPECT_EQ(Bytes(back), Bytes(bitmap));
                }
        }
    EXPECT_EQ(SKBitmap(4, 4).GetPixel(4, 0), SKColor::Empty()); // outside
}

TEST(SKBitmap, PremultipliedBgraBytesAreWhatDrawingExpects) {
    SKBitmap bitmap(1, 1);
    bitmap.SetPixel(0, 0, SKColor(255, 128, 0, 128));
    const auto bytes = Bytes(bitmap);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 64, 128, 128}));
}

TEST(SKBitmap, ImmutablePixelsAreSharedAndGuarded) {
    SKBitmap bitmap(8, 8);
    bitmap.Erase(SKColor(0, 0, 255));
    const auto copied = SKImage::FromBitmap(bitmap);
    EXPECT_NE(copied->PeekPixels().GetPixels(), bitmap.GetPixels());
    bitmap.SetPixel(0, 0, SKColor(255, 0, 0));
    EXPECT_EQ(copied->PeekPixels().GetPixelColor(0, 0), SKColor(0, 0, 255)); // the copy did not change

    bitmap.SetImmutable();
    const auto shared = SKImage::FromBitmap(bitmap);
    EXPECT_EQ(shared->PeekPixels().GetPixels(), bitmap.GetPixels());
    EXPECT_THROW(bitmap.SetPixel(0, 0, SKColor(0, 0, 0)), std::logic_error);
    EXPECT_THROW(bitmap.Erase(SKColor(0, 0, 0)), std::logic_error);

    const void* pixels = bitmap.GetPixels();
    const auto moved = SKImage::FromBitmap(std::move(bitmap));
    EXPECT_EQ(moved->PeekPixels().GetPixels(), pixels);
    EXPECT_TRUE(bitmap.IsNull());
    EXPECT_EQ(shared->PeekPixels().GetPixelColor(0, 0), SKColor(255, 0, 0)); // alive through the image
}

TEST(SKImage, WrappedPixelsAreReleasedOnceWhenTheLastImageGoes) {
    std::vector<uint8_t> pixels = FlatPicture(8, 8, false);
    std::atomic<int> released{0};
    auto image = SKImage::FromPixels(
        SKPixmap(SKImageInfo(8, 8, SKColorType::Rgba8888, SKAlphaType::Unpremul), pixels.data()), [&] { ++released; });
    ASSERT_TRUE(image);
    EXPECT_EQ(image->PeekPixels().GetPixels(), pixels.data());
    auto part = image->Subset(SKRectI::Create(4, 4, 4, 4));
    image.reset();
    EXPECT_EQ(released, 0);
    part.reset();
    EXPECT_EQ(released, 1);

    // Invalid input releases at once.
    SKImage::FromPixels(SKPixmap(SKImageInfo(0, 8), pixels.data()), [&] { ++released; });
    EXPECT_EQ(released, 2);
}

TEST(SKImage, SubsetSharesPixelsAndChecksBounds) {
    const auto image = StraightImage(8, 8, FlatPicture(8, 8, false));
    const auto part = image->Subset(SKRectI::Create(4, 4, 4, 4));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->Width(), 4);
    EXPECT_EQ(part->PeekPixels().GetPixels(), image->PeekPixels().GetPixels(4, 4));
    EXPECT_EQ(part->PeekPixels().GetPixelColor(0, 0), image->PeekPixels().GetPixelColor(4, 4));
    // A subset with padded rows encodes and reads like any other image.
    const auto decoded = SKBitmap::Decode(*part->Encode(), nullptr, SKColorType::Rgba8888, SKAlphaType::Unpremul);
    std::vector<uint8_t> expected(4 * 4 * 4);
    ASSERT_TRUE(image->ReadPixels(part->Info(), expected.data(), 0, 4, 4));
    EXPECT_EQ(Bytes(decoded), expected);

    EXPECT_FALSE(image->Subset(SKRectI::Create(6, 6, 4, 4)));
    EXPECT_FALSE(image->Subset(SKRectI::Create(-1, 0, 2, 2)));
    EXPECT_FALSE(image->Subset(SKRectI::Create(2, 2, 0, 3)));
    EXPECT_FALSE(image->ReadPixels(part->Info(), expected.data(), 0, 5, 5));
}

TEST(SKImage, PremulPixelsAreFreeForTheDrawingFormAndConvertedOnceOtherwise) {
    const auto decoded = SKImage::FromEncodedData(StraightImage(4, 4, FlatPicture(4, 4, true))->Encode());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->PremulPixels().GetPixels(), decoded->PeekPixels().GetPixels());

    std::vector<uint8_t> straight = {255, 0, 0, 128};
    const auto image = StraightImage(1, 1, straight);
    const SKPixmap bgra = image->PremulPixels(SKColorType::Bgra8888);
    ASSERT_FALSE(bgra.IsNull());
    EXPECT_EQ(bgra.Info(), SKImageInfo(1, 1, SKColorType::Bgra8888, SKAlphaType::Premul));
    const auto* p = static_cast<const uint8_t*>(bgra.GetPixels());
    EXPECT_EQ(std::vector<uint8_t>(p, p + 4), (std::vector<uint8_t>{0, 0, 128, 128}));
    EXPECT_EQ(image->PremulPixels(SKColorType::Bgra8888).GetPixels(), bgra.GetPixels()); // cached
    EXPECT_TRUE(image->PremulPixels(SKColorType::Gray8).IsNull());
}

TEST(SKImage, ScalingFiltersPremultipliedColour) {
    // A 1-pixel checker of black and white: shrinking by 8 averages to grey except with nearest sampling.
    SKBitmap checker(SKImageInfo(64, 64, SKColorType::Bgra8888, SKAlphaType::Opaque));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) checker.SetPixel(x, y, (x + y) % 2 ? SKColor(255, 255, 255) : SKColor(0, 0, 0));
    const auto image = SKImage::FromBitmap(checker);
    for (auto quality : {SKFilterQuality::Medium, SKFilterQuality::High}) {
        const auto small = image->Resize({8, 8}, quality);
        ASSERT_TRUE(small);
        EXPECT_NEAR(small->PeekPixels().GetPixelColor(3, 3).Red(), 128, 8) << int(quality);
    }
    const SKColor nearest = image->Resize({8, 8}, SKFilterQuality::None)->PeekPixels().GetPixelColor(3, 3);
    EXPECT_TRUE(nearest.Red() == 0 || nearest.Red() == 255);

    // A solid picture stays exactly solid at any size and quality (no edge darkening, no overshoot).
    SKBitmap solid(SKImageInfo(7, 5, SKColorType::Rgba8888, SKAlphaType::Unpremul));
    solid.Erase(SKColor(200, 100, 50, 180));
    const auto solidImage = SKImage::FromBitmap(solid);
    for (auto quality : {SKFilterQuality::None, SKFilterQuality::Low, SKFilterQuality::Medium, SKFilterQuality::High})
        for (SKSizeI size : {SKSizeI{3, 2}, SKSizeI{20, 13}}) {
            const auto scaled = solidImage->Resize(size, quality);
            ASSERT_TRUE(scaled);
            EXPECT_EQ(scaled->Size(), size);
            for (int y = 0; y < size.Height(); y += size.Height() - 1)
                for (int x = 0; x < size.Width(); x += size.Width() - 1) {
                    const SKColor c = scaled->PeekPixels().GetPixelColor(x, y);
                    EXPECT_NEAR(c.Red(), 200, 1) << int(quality);
                    EXPECT_NEAR(c.Blue(), 50, 1) << int(quality);
                    EXPECT_EQ(c.Alpha(), 180) << int(quality);
                }
        }

    // Transparent pixels lend no colour: red at alpha 0 beside opaque blue blends to half-transparent blue.
    const auto edge = StraightImage(2, 1, {255, 0, 0, 0, 0, 0, 255, 255});
    for (auto quality : {SKFilterQuality::Low, SKFilterQuality::Medium, SKFilterQuality::High}) {
        const SKColor c = edge->Resize({1, 1}, quality)->PeekPixels().GetPixelColor(0, 0);
        EXPECT_EQ(c.Red(), 0) << int(quality);
        EXPECT_NEAR(c.Blue(), 255, 1) << int(quality);
        EXPECT_NEAR(c.Alpha(), 128, 1) << int(quality);
    }
    EXPECT_FALSE(image->Resize({0, 4}, SKFilterQuality::Low));
}

namespace {

uint32_t Le32(const SKData& d, size_t at) {
    return uint32_t(d.Data()[at]) | uint32_t(d.Data()[at + 1]) << 8 | uint32_t(d.Data()[at + 2]) << 16 |
           uint32_t(d.Data()[at + 3]) << 24;
}

} // namespace

TEST(SKImage, IconHoldsOnePngEntry) {
    const struct {
        int width, height;
        uint8_t sizeByte;
        int pngWidth, pngHeight;
    } cases[] = {
        {32, 32, 32, 32, 32},    // square and small: the picture itself
        {256, 256, 0, 256, 256}, // 256 is written as 0
        {300, 200, 0, 256, 171}, // a miniature fitting 256 (170.67 rounds to 171)
        {1000, 3, 0, 256, 1},    // the short side never drops below 1
        {20, 10, 0, 20, 10},     // not square: never enlarged, size byte 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const auto image = StraightImage(c.width, c.height, FlatPicture(c.width, c.height, true));
        const auto ico = image->Encode(SKEncodedImageFormat::Ico, 100);
        ASSERT_TRUE(ico);
        ASSERT_GT(ico->Size(), 22u);
        const std::vector<uint8_t> header(ico->Data(), ico->Data() + 14);
        EXPECT_EQ(header, (std::vector<uint8_t>{0, 0, 1, 0, 1, 0, c.sizeByte, c.sizeByte, 0, 0, 0, 0, 32, 0}));
        EXPECT_EQ(Le32(*ico, 14), ico->Size() - 22);
        EXPECT_EQ(Le32(*ico, 18), 22u);
        const auto png = SKData::CreateCopy(ico->Data() + 22, ico->Size() - 22);
        const auto inner = SKImage::FromEncodedData(png);
        ASSERT_TRUE(inner);
        EXPECT_EQ(inner->Size(), (SKSizeI{c.pngWidth, c.pngHeight}));
        EXPECT_EQ(SKImage::FromEncodedData(ico)->Size(), inner->Size()); // our own reader takes it back
    }
}
