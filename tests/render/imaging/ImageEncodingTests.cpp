#include <gtest/gtest.h>

#include "ImagingTestSupport.h"
#include "app/base/StringUtils.h"
#include "gfx/SKBitmap.h"
#include "platform/base/Exceptions.h"
#include "render/canvas/ImageToolsService.h"
#include "render/imaging/SkiaImageExtensions.h"
#include "render/imaging/SkiaImageResizeExtensions.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;
using namespace Ostrel::Testing;

TEST(ImageEncodingTests, InfoTellsSizeAndBytes) {
    EXPECT_EQ(SkiaImageExtensions::Info(gfx::SKImage::Ptr()), "NULL/Disposed Image");
    EXPECT_EQ(SkiaImageExtensions::Info(gfx::SKBitmap()), "NULL/Disposed Image");
    EXPECT_EQ(SkiaImageExtensions::Info(MakePicture(100, 50)), "100x50 19.5 KB"); // no encoded data: w x 4 x h
    auto png = MakePng(640, 480);
    auto decoded = gfx::SKImage::FromEncodedData(png);
    EXPECT_EQ(SkiaImageExtensions::Info(decoded), "640x480 " + StringUtils::GetBytesReadable(std::int64_t(png.size())));
    gfx::SKBitmap bitmap(10, 10);
    EXPECT_EQ(SkiaImageExtensions::Info(bitmap), "10x10 400 B");
}

TEST(ImageEncodingTests, EncodedStreamsFollowTheOutputFormat) {
    auto picture = MakePicture(8, 8);
    struct Case {
        CachedImageOutputFormat format;
        std::string_view signature;
    } cases[] = {
        {CachedImageOutputFormat::PNG, "\x89PNG"},  {CachedImageOutputFormat::PDF, "\x89PNG"},
        {CachedImageOutputFormat::JPG, "\xFF\xD8"}, {CachedImageOutputFormat::JPEG, "\xFF\xD8"},
        {CachedImageOutputFormat::WEBP, "RIFF"},
    };
    for (const auto& c : cases) {
        auto stream = SkiaImageExtensions::ToEncodedStream(picture, c.format);
        ASSERT_TRUE(stream) << ToString(c.format);
        EXPECT_TRUE(StartsWith(ReadBytes(*stream), c.signature)) << ToString(c.format);
    }
    EXPECT_TRUE(StartsWith(ReadBytes(*SkiaImageExtensions::ToPngStream(picture)), "\x89PNG"));
    EXPECT_TRUE(StartsWith(ReadBytes(*SkiaImageExtensions::ToOptimizedWebpStream(picture)), "RIFF"));
    EXPECT_EQ(SkiaImageExtensions::ToPngStream(nullptr), nullptr);
}

TEST(ImageEncodingTests, MiniaturesFitTheSideWithoutEnlarging) {
    struct Case {
        gfx::SKSizeI picture;
        int maxSide;
        gfx::SKSizeI miniature;
    } cases[] = {
        {{4000, 1000}, 256, {256, 64}}, {{100, 80}, 256, {100, 80}},
        {{0, 10}, 256, {1, 10}},        {{1000, 3}, 256, {256, 1}}, // 0.768 rounds to 1
        {{1000, 4000}, 256, {64, 256}}, {{300, 200}, 256, {256, 171}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.picture.width) + "x" + std::to_string(c.picture.height));
        EXPECT_EQ(SkiaImageResizeExtensions::MiniatureSize(c.picture, c.maxSide), c.miniature);
        if (c.picture.width > 0) {
            auto miniature =
                SkiaImageResizeExtensions::CreateMiniature(MakePicture(c.picture.width, c.picture.height), c.maxSide);
            ASSERT_TRUE(miniature);
            EXPECT_EQ(miniature->Size(), c.miniature);
        }
    }
}

TEST(ImageEncodingTests, CopiesKeepOrChangeTheSize) {
    auto picture = MakePicture(30, 20, gfx::SKColors::Blue);
    auto clone = SkiaImageResizeExtensions::Clone(picture);
    ASSERT_NE(clone, picture);
    EXPECT_EQ(clone->Size(), picture->Size());
    EXPECT_EQ(clone->PeekPixels().GetPixelColor(5, 5), gfx::SKColors::Blue);
    auto resized = SkiaImageResizeExtensions::Resize(picture, {60, 40}, gfx::SKFilterQuality::High);
    EXPECT_EQ(resized->Size(), (gfx::SKSizeI{60, 40}));
    // Sizes no surface can have hand back the picture itself, before anything is allocated.
    EXPECT_EQ(SkiaImageResizeExtensions::Resize(picture, {40000, 40000}, gfx::SKFilterQuality::None), picture);
    EXPECT_EQ(SkiaImageResizeExtensions::Resize(picture, {0, 10}, gfx::SKFilterQuality::None), picture);
}

TEST(ImageEncodingTests, IcoHeaderGivesTheEntrysRealSize) {
    ImageToolsService tools;
    struct Case {
        int width, height;
        std::uint8_t widthByte, heightByte;
    } cases[] = {
        {32, 32, 32, 32},   {256, 256, 0, 0}, {300, 200, 0, 171}, // a miniature of 256 x 171
        {100, 50, 100, 50},                                       // under 256: the real size, never 0 (which means 256)
        {512, 512, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto ico = tools.ConvertToIco(MakePicture(c.width, c.height))->ToArray();
        ASSERT_GT(ico.size(), 22u);
        const std::uint32_t pngLength = std::uint32_t(ico.size() - 22);
        Bytes header = {0,
                        0,
                        1,
                        0,
                        1,
                        0,
                        c.widthByte,
                        c.heightByte,
                        0,
                        0,
                        0,
                        0,
                        32,
                        0,
                        std::uint8_t(pngLength),
                        std::uint8_t(pngLength >> 8),
                        std::uint8_t(pngLength >> 16),
                        std::uint8_t(pngLength >> 24),
                        22,
                        0,
                        0,
                        0};
        EXPECT_EQ(Bytes(ico.begin(), ico.begin() + 22), header);
        auto entry = gfx::SKImage::FromEncodedData(std::span(ico).subspan(22));
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->Width(), c.widthByte ? c.widthByte : 256);
        EXPECT_EQ(entry->Height(), c.heightByte ? c.heightByte : 256);
    }
    EXPECT_EQ(tools.ConvertToIco(nullptr)->Length(), 0);
}

TEST(ImageEncodingTests, ConvertToFormatRefusesFormatsWithoutEncoder) {
    ImageToolsService tools;
    auto picture = MakePicture(4, 4);
    EXPECT_TRUE(StartsWith(ReadBytes(*tools.ConvertToFormat(picture, gfx::SKEncodedImageFormat::Png)), "\x89PNG"));
    EXPECT_TRUE(StartsWith(ReadBytes(*tools.ConvertToFormat(picture, gfx::SKEncodedImageFormat::Ico)),
                           std::string_view("\0\0\1\0", 4)));
    try {
        tools.ConvertToFormat(picture, gfx::SKEncodedImageFormat::Wbmp);
        ADD_FAILURE() << "no error";
    } catch (const NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "Format Wbmp for export not supported");
    }
}
