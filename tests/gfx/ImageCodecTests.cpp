#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

#include "ImageTestUtil.h"
#include "gfx/SKBitmap.h"
#include "gfx/SKImage.h"

using namespace gfx;
using namespace ImageTest;

namespace {

SKBitmap DecodeStraight(const SKData::Ptr& data, std::string* error = nullptr) {
    return SKBitmap::Decode(*data, error, SKColorType::Rgba8888, SKAlphaType::Unpremul);
}

struct LosslessCase {
    const char* name;
    std::function<SKData::Ptr(const SKImage&)> encode;
    bool flatOnly; // formats that keep only few colours and on/off transparency
};

} // namespace

TEST(ImageCodec, LosslessFormatsRoundTripExactly) {
    const std::vector<LosslessCase> cases = {
        {"Png", [](const SKImage& i) { return i.Encode(SKEncodedImageFormat::Png, 100); }, false},
        {"Webp lossless", [](const SKImage& i) { return i.EncodeWebp(75, true); }, false},
        {"Bmp", [](const SKImage& i) { return i.Encode(SKEncodedImageFormat::Bmp, 100); }, false},
        {"Ico", [](const SKImage& i) { return i.Encode(SKEncodedImageFormat::Ico, 100); }, false},
        {"Gif", [](const SKImage& i) { return i.Encode(SKEncodedImageFormat::Gif, 100); }, true},
    };
    for (const auto& c : cases)
        for (bool withAlpha : {false, true}) {
            for (bool rich : {false, true}) {
                if (rich && c.flatOnly) continue;
                SCOPED_TRACE(std::string(c.name) + (rich ? " rich" : " flat") + (withAlpha ? " with alpha" : ""));
                const int w = 48, h = 48; // square and small, so that the icon holds the picture itself
                const auto source = rich ? RichPicture(w, h, withAlpha) : FlatPicture(w, h, withAlpha);
                const auto encoded = c.encode(*StraightImage(w, h, source));
                ASSERT_TRUE(encoded);
                std::string error;
                const SKBitmap decoded = DecodeStraight(encoded, &error);
                ASSERT_FALSE(decoded.IsNull()) << error;
                EXPECT_EQ(decoded.Width(), w);
                EXPECT_EQ(decoded.Height(), h);
                EXPECT_EQ(Compare(Bytes(decoded), source).max, 0);
            }
        }
}

TEST(ImageCodec, GifReducesManyColoursToANearbyPalette) {
    const auto source = RichPicture(64, 64, false);
    const auto decoded = DecodeStraight(StraightImage(64, 64, source)->Encode(SKEncodedImageFormat::Gif, 100));
    ASSERT_FALSE(decoded.IsNull());
    const Difference d = Compare(Bytes(decoded), source);
    EXPECT_LT(d.mean, 4.0);
    EXPECT_LT(d.max, 40);
}

TEST(ImageCodec, LossyFormatsStayCloseAndQualityChangesSize) {
    struct Case {
        const char* name;
        std::function<SKData::Ptr(const SKImage&, int)> encode;
        bool withAlpha;
    };
    const std::vector<Case> cases = {
        {"Jpeg", [](const SKImage& i, int q) { return i.Encode(SKEncodedImageFormat::Jpeg, q); }, false},
        {"Webp", [](const SKImage& i, int q) { return i.Encode(SKEncodedImageFormat::Webp, q); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int w = 96, h = 64;
        const auto source = RichPicture(w, h, c.withAlpha);
        const auto image = StraightImage(w, h, source);
        const auto best = c.encode(*image, 95);
        const auto worst = c.encode(*image, 10);
        ASSERT_TRUE(best && worst);
        EXPECT_LT(worst->Size(), best->Size());
        // Compare premultiplied, where faint pixels carry little colour.
        const SKBitmap decoded = SKBitmap::Decode(*best, nullptr, SKColorType::Rgba8888, SKAlphaType::Premul);
        ASSERT_FALSE(decoded.IsNull());
        std::vector<uint8_t> expected(source.size());
        image->ReadPixels(image->Info().WithAlphaType(SKAlphaType::Premul), expected.data());
        const Difference d = Compare(Bytes(decoded), expected);
        EXPECT_LT(d.mean, 3.0);
        EXPECT_LT(d.max, 48);
    }
}

TEST(ImageCodec, GrayPicturesStayGray) {
    SKBitmap gray(SKImageInfo(16, 8, SKColorType::Gray8, SKAlphaType::Opaque));
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 8; ++y) gray.SetPixel(x, y, SKColor(uint8_t(x * 16), uint8_t(x * 16), uint8_t(x * 16)));
    for (auto format : {SKEncodedImageFormat::Png, SKEncodedImageFormat::Jpeg}) {
        const auto decoded = SKBitmap::Decode(*gray.Encode(format, 100), nullptr, SKColorType::Gray8);
        ASSERT_FALSE(decoded.IsNull());
        EXPECT_LE(Compare(Bytes(decoded), Bytes(gray)).max, format == SKEncodedImageFormat::Png ? 0 : 2);
    }
}

TEST(ImageCodec, JpegShowsTransparencyOverBlack) {
    const std::vector<uint8_t> clearRed(16 * 16 * 4, 0);
    std::vector<uint8_t> halfRed = clearRed;
    for (size_t i = 0; i < halfRed.size(); i += 4) halfRed[i] = 255, halfRed[i + 3] = 128;
    const auto decoded = SKBitmap::Decode(*StraightImage(16, 16, halfRed)->Encode(SKEncodedImageFormat::Jpeg, 100));
    ASSERT_FALSE(decoded.IsNull());
    const SKColor c = decoded.GetPixel(8, 8);
    EXPECT_NEAR(c.Red(), 128, 4);
    EXPECT_LE(c.Green(), 4);
    EXPECT_EQ(c.Alpha(), 255);
}

namespace {

// Inserts an EXIF block holding only the orientation right after the start-of-image marker.
std::vector<uint8_t> WithExifOrientation(const SKData& jpeg, int orientation, bool bigEndian) {
    std::vector<uint8_t> tiff =
        bigEndian ? std::vector<uint8_t>{'M',  'M',  0, 42, 0, 0, 0, 8, 0, 1,
                                         0x01, 0x12, 0, 3,  0, 0, 0, 1, 0, uint8_t(orientation),
                                         0,    0,    0, 0,  0, 0, 0, 0}
                  : std::vector<uint8_t>{
                        'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, uint8_t(orientation),
                        0,   0,   0,  0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> app1 = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    app1.insert(app1.end(), tiff.begin(), tiff.end());
    const size_t length = app1.size() - 2;
    app1[2] = uint8_t(length >> 8), app1[3] = uint8_t(length);
    std::vector<uint8_t> out(jpeg.Data(), jpeg.Data() + 2);
    out.insert(out.end(), app1.begin(), app1.end());
    out.insert(out.end(), jpeg.Data() + 2, jpeg.Data() + jpeg.Size());
    return out;
}

} // namespace

TEST(ImageCodec, JpegIsTurnedUprightByItsExifOrientation) {
    // A 32 x 16 picture of four quadrants: red, green / blue, white.
    const SKColor R(255, 0, 0), G(0, 255, 0), B(0, 0, 255), W(255, 255, 255);
    SKBitmap source(SKImageInfo(32, 16, SKColorType::Rgba8888, SKAlphaType::Opaque));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) source.SetPixel(x, y, y < 8 ? (x < 16 ? R : G) : (x < 16 ? B : W));
    const auto jpeg = source.Encode(SKEncodedImageFormat::Jpeg, 95);
    ASSERT_TRUE(jpeg);
    // Expected colours at the top-left, top-right, bottom-left and bottom-right of the upright picture.
    const std::array<std::array<SKColor, 4>, 9> corners = {{
        {},
        {R, G, B, W},
        {G, R, W, B},
        {W, B, G, R},
        {B, W, R, G},
        {R, B, G, W},
        {B, R, W, G},
        {W, G, B, R},
        {G, W, R, B},
    }};
    for (int orientation = 1; orientation <= 8; ++orientation)
        for (bool bigEndian : {false, true}) {
            SCOPED_TRACE("orientation " + std::to_string(orientation) + (bigEndian ? " MM" : " II"));
            std::string error;
            const SKBitmap upright = SKBitmap::Decode(WithExifOrientation(*jpeg, orientation, bigEndian), &error);
            ASSERT_FALSE(upright.IsNull()) << error;
            const bool turned = orientation >= 5;
            EXPECT_EQ(upright.Width(), turned ? 16 : 32);
            EXPECT_EQ(upright.Height(), turned ? 32 : 16);
            const int r = upright.Width() - 3, b = upright.Height() - 3;
            const SKColor got[4] = {upright.GetPixel(2, 2), upright.GetPixel(r, 2), upright.GetPixel(2, b),
                                    upright.GetPixel(r, b)};
            for (int i = 0; i < 4; ++i) {
                const SKColor want = corners[size_t(orientation)][size_t(i)];
                EXPECT_NEAR(got[i].Red(), want.Red(), 24) << "corner " << i;
                EXPECT_NEAR(got[i].Green(), want.Green(), 24) << "corner " << i;
                EXPECT_NEAR(got[i].Blue(), want.Blue(), 24) << "corner " << i;
            }
        }
}

TEST(ImageCodec, DecodingDeliversTheRequestedAlphaFormAndChannelOrder) {
    // One pixel of red at alpha 128 next to opaque blue.
    const std::vector<uint8_t> straight = {255, 0, 0, 128, 0, 0, 255, 255};
    const auto png = StraightImage(2, 1, straight)->Encode();
    struct Case {
        SKColorType type;
        SKAlphaType alpha;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {SKColorType::Rgba8888, SKAlphaType::Unpremul, {255, 0, 0, 128, 0, 0, 255, 255}},
        {SKColorType::Rgba8888, SKAlphaType::Premul, {128, 0, 0, 128, 0, 0, 255, 255}},
        {SKColorType::Bgra8888, SKAlphaType::Premul, {0, 0, 128, 128, 255, 0, 0, 255}},
        {SKColorType::Bgra8888, SKAlphaType::Unpremul, {0, 0, 255, 128, 255, 0, 0, 255}},
        {SKColorType::Alpha8, SKAlphaType::Premul, {128, 255}},
        {SKColorType::Gray8, SKAlphaType::Premul, {39, 29}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type) * 10 + int(c.alpha));
        const SKBitmap bitmap = SKBitmap::Decode(*png, nullptr, c.type, c.alpha);
        ASSERT_FALSE(bitmap.IsNull());
        EXPECT_EQ(bitmap.ColorType(), c.type);
        EXPECT_EQ(Bytes(bitmap), c.bytes);
    }
    // The default is the drawing form: Bgra8888, premultiplied; GetPixel gives the straight colour back.
    const SKBitmap drawn = SKBitmap::Decode(*png);
    EXPECT_EQ(drawn.Info(), SKImageInfo(2, 1, SKColorType::Bgra8888, SKAlphaType::Premul));
    EXPECT_EQ(drawn.GetPixel(0, 0), SKColor(255, 0, 0, 128));
}

namespace {

uint32_t Crc32(const uint8_t* p, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void Be32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    v[at] = uint8_t(x >> 24), v[at + 1] = uint8_t(x >> 16), v[at + 2] = uint8_t(x >> 8), v[at + 3] = uint8_t(x);
}

void Le(std::vector<uint8_t>& v, size_t at, uint32_t x, int bytes) {
    for (int i = 0; i < bytes; ++i) v[at + size_t(i)] = uint8_t(x >> (8 * i));
}

std::vector<uint8_t> PngDeclaring(uint32_t w, uint32_t h) {
    const auto png = StraightImage(2, 2, FlatPicture(2, 2, false))->Encode();
    std::vector<uint8_t> v(png->Data(), png->Data() + png->Size());
    Be32(v, 16, w), Be32(v, 20, h);
    Be32(v, 29, Crc32(&v[12], 17)); // IHDR type and data
    return v;
}

std::vector<uint8_t> JpegDeclaring(uint16_t w, uint16_t h) {
    const auto jpeg = StraightImage(8, 8, FlatPicture(8, 8, false))->Encode(SKEncodedImageFormat::Jpeg, 90);
    std::vector<uint8_t> v(jpeg->Data(), jpeg->Data() + jpeg->Size());
    for (size_t i = 2; i + 8 < v.size(); ++i)
        if (v[i] == 0xFF && v[i + 1] == 0xC0) {
            v[i + 5] = uint8_t(h >> 8), v[i + 6] = uint8_t(h), v[i + 7] = uint8_t(w >> 8), v[i + 8] = uint8_t(w);
            break;
        }
    return v;
}

std::vector<uint8_t> GifDeclaring(uint16_t w, uint16_t h) {
    std::vector<uint8_t> v = {'G', 'I',  'F', '8', '9', 'a', 0, 0, 0, 0, 0x80, 0, 0,    0,    0,    0, 255, 255,
                              255, 0x2C, 0,   0,   0,   0,   0, 0, 0, 0, 0,    2, 0x02, 0x44, 0x01, 0, 0x3B};
    Le(v, 6, w, 2), Le(v, 8, h, 2), Le(v, 24, w, 2), Le(v, 26, h, 2);
    return v;
}

std::vector<uint8_t> BmpDeclaring(int32_t w, int32_t h) {
    std::vector<uint8_t> v(54, 0);
    v[0] = 'B', v[1] = 'M';
    Le(v, 2, 54, 4), Le(v, 10, 54, 4), Le(v, 14, 40, 4), Le(v, 18, uint32_t(w), 4), Le(v, 22, uint32_t(h), 4);
    Le(v, 26, 1, 2), Le(v, 28, 24, 2);
    return v;
}

std::vector<uint8_t> IcoDeclaring(int32_t w, int32_t h) {
    std::vector<uint8_t> dib = BmpDeclaring(w, h * 2);
    dib.erase(dib.begin(), dib.begin() + 14);
    std::vector<uint8_t> v = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 22, 0, 0, 0};
    Le(v, 14, uint32_t(dib.size()), 4);
    v.insert(v.end(), dib.begin(), dib.end());
    return v;
}

} // namespace

TEST(ImageCodec, RefusesDeclaredSizesBeyondTheLimitsBeforeAllocating) {
    static_assert(SKImageInfo::MaxDecodedSide == 32768);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"PNG too wide", PngDeclaring(40000, 1)},
        {"PNG too many pixels", PngDeclaring(20000, 20000)},
        {"JPEG too many pixels", JpegDeclaring(60000, 60000)},
        {"GIF too many pixels", GifDeclaring(65535, 65535)},
        {"BMP too tall", BmpDeclaring(1, -2000000)},
        {"BMP too many pixels", BmpDeclaring(30000, 30000)},
        {"ICO too many pixels", IcoDeclaring(30000, 30000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_TRUE(SKBitmap::Decode(c.bytes, &error).IsNull());
        EXPECT_NE(error.find("too large"), std::string::npos) << error;
    }
    // Just inside the side limit the header is accepted and the missing pixel data is what fails.
    std::string error;
    EXPECT_TRUE(SKBitmap::Decode(PngDeclaring(32768, 1), &error).IsNull());
    EXPECT_EQ(error.find("too large"), std::string::npos) << error;
}

namespace {

std::vector<uint8_t> Bytes(const SKData::Ptr& d) { return std::vector<uint8_t>(d->Data(), d->Data() + d->Size()); }

// A 1 x 1 PNG with a text chunk after the header that declares far more bytes than follow.
std::vector<uint8_t> PngWithHugeChunk() {
    std::vector<uint8_t> v = Bytes(StraightImage(1, 1, FlatPicture(1, 1, false))->Encode());
    const std::vector<uint8_t> chunk = {0x3F, 0xFF, 0xFF, 0xFF, 't', 'E', 'X', 't', 'k', 0, 'v'};
    v.insert(v.begin() + 33, chunk.begin(), chunk.end());
    return v;
}

// A lossy WebP whose frame header declares w x h.
std::vector<uint8_t> WebpDeclaring(uint16_t w, uint16_t h) {
    std::vector<uint8_t> v =
        Bytes(StraightImage(16, 16, RichPicture(16, 16, false))->Encode(SKEncodedImageFormat::Webp, 80));
    EXPECT_EQ(std::string(v.begin() + 12, v.begin() + 16), "VP8 ");
    Le(v, 26, w, 2), Le(v, 28, h, 2);
    return v;
}

// An animated WebP header with a w x h canvas and no frame.
std::vector<uint8_t> WebpAnimationWithoutFrames(uint32_t w, uint32_t h) {
    std::vector<uint8_t> v = {'R', 'I', 'F', 'F', 0, 0,    0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8',
                              'X', 10,  0,   0,   0, 0x02, 0, 0, 0,   0,   0,   0,   0,   0,   0,
                              'A', 'N', 'I', 'M', 6, 0,    0, 0, 0,   0,   0,   0,   0,   0};
    Le(v, 4, uint32_t(v.size() - 8), 4), Le(v, 24, w - 1, 3), Le(v, 27, h - 1, 3);
    return v;
}

// A one-strip 8-bit grey TIFF of w x h whose strip holds stripBytes of the given compression.
std::vector<uint8_t> TiffDeclaring(uint32_t w, uint32_t h, uint16_t compression, uint32_t stripBytes) {
    struct Entry {
        uint16_t tag, type;
        uint32_t value;
    };
    const Entry entries[] = {{256, 4, w},   {257, 4, h}, {258, 3, 8}, {259, 3, compression}, {262, 3, 1},
                             {273, 4, 122}, {277, 3, 1}, {278, 4, h}, {279, 4, stripBytes}};
    std::vector<uint8_t> v = {'I', 'I', 42, 0, 8, 0, 0, 0};
    v.resize(8 + 2 + 9 * 12 + 4 + 16, 0);
    Le(v, 8, 9, 2);
    for (size_t i = 0; i < 9; ++i) {
        const size_t at = 10 + i * 12;
        Le(v, at, entries[i].tag, 2), Le(v, at + 2, entries[i].type, 2), Le(v, at + 4, 1, 4);
        Le(v, at + 8, entries[i].value, entries[i].type == 3 ? 2 : 4);
    }
    return v;
}

std::vector<uint8_t> IcoHoldingPng(std::vector<uint8_t> png) {
    std::vector<uint8_t> v = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 22, 0, 0, 0};
    Le(v, 14, uint32_t(png.size()), 4);
    v.insert(v.end(), png.begin(), png.end());
    return v;
}

} // namespace

TEST(ImageCodec, DataThatCannotHoldTheDeclaredPictureIsRefusedBeforeDecoding) {
    // A few dozen bytes declaring 16384 x 16384 pixels would otherwise cost a gigabyte and seconds before
    // the decoder notices that the data has run out.
    std::vector<uint8_t> halfLossless =
        Bytes(StraightImage(64, 64, RichPicture(64, 64, true))->Encode(SKEncodedImageFormat::Webp, 100));
    halfLossless.resize(halfLossless.size() / 2);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"PNG", PngDeclaring(16384, 16384), "too short to hold a 16384 x 16384 image"},
        {"PNG chunk longer than the file", PngWithHugeChunk(), "more than the data holds"},
        {"ICO holding a PNG", IcoHoldingPng(PngDeclaring(16384, 16384)), "too short to hold"},
        {"JPEG", JpegDeclaring(16384, 16384), "too short to hold a 16384 x 16384 image"},
        {"GIF", GifDeclaring(16384, 16384), "too short to hold a 16384 x 16384 image"},
        {"WebP lossy", WebpDeclaring(16383, 16383), "too short to hold a 16383 x 16383 image"},
        {"WebP cut in half", halfLossless, "ends before"},
        {"WebP animation without frames", WebpAnimationWithoutFrames(16384, 16384), "holds no image"},
        {"TIFF strip past the end", TiffDeclaring(16384, 16384, 1, 16384u * 16384u), "past the end"},
        {"TIFF deflate strip too small", TiffDeclaring(16384, 16384, 8, 16), "too short to hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_TRUE(SKBitmap::Decode(c.bytes, &error).IsNull());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Small pictures of the same forms still decode.
    EXPECT_FALSE(SKBitmap::Decode(WebpDeclaring(16, 16)).IsNull());
    std::vector<uint8_t> grey = TiffDeclaring(4, 4, 1, 16);
    EXPECT_FALSE(SKBitmap::Decode(grey).IsNull());
}

TEST(ImageCodec, DamagedOrTruncatedDataGivesAClearError) {
    auto half = [](const SKData::Ptr& d) { return std::vector<uint8_t>(d->Data(), d->Data() + d->Size() / 2); };
    auto bytes = [](const SKData::Ptr& d) { return std::vector<uint8_t>(d->Data(), d->Data() + d->Size()); };
    const auto picture = StraightImage(64, 64, RichPicture(64, 64, true));
    std::vector<uint8_t> rle = bytes(Fixture("bmp-8bit.bmp"));
    rle[30] = 1; // BI_RLE8
    std::vector<uint8_t> icoOutside = bytes(Fixture("ico-dib-mask.ico"));
    icoOutside[20] = 0xF0; // entry offset far past the end
    std::vector<uint8_t> badLzw = GifDeclaring(2, 2);
    badLzw[29] = 0x0F; // LZW minimum code size out of range
    const struct {
        const char* name;
        std::vector<uint8_t> data;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"PNG cut in half (fixture)", bytes(Fixture("png-truncated.png"))},
        {"PNG signature only", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}},
        {"JPEG with a bad marker (fixture)", bytes(Fixture("jpeg-bad-marker.jpg"))},
        {"JPEG cut in half", half(picture->Encode(SKEncodedImageFormat::Jpeg, 90))},
        {"GIF with a bad header (fixture)", bytes(Fixture("gif-bad-header.gif"))},
        {"GIF cut in half", half(picture->Encode(SKEncodedImageFormat::Gif, 100))},
        {"GIF with a bad LZW code size", badLzw},
        {"WebP cut in half", half(picture->Encode(SKEncodedImageFormat::Webp, 80))},
        {"BMP cut short", half(Fixture("bmp-24bit.bmp"))},
        {"BMP run-length compressed", rle},
        {"ICO entry outside the file", icoOutside},
        {"ICO header only", {0, 0, 1, 0, 1, 0}},
        {"TIFF cut in half", half(Fixture("tiff-rgb-deflate.tif"))},
        {"TIFF header only", {'I', 'I', 42, 0, 8, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_TRUE(SKBitmap::Decode(c.data, &error).IsNull());
        EXPECT_FALSE(error.empty());
        std::string imageError;
        EXPECT_FALSE(SKImage::FromEncodedData(c.data, &imageError));
        EXPECT_EQ(imageError, error);
    }
}

TEST(ImageCodec, DecodedImagesKeepTheirEncodedBytes) {
    const auto png = StraightImage(4, 4, FlatPicture(4, 4, true))->Encode();
    const auto image = SKImage::FromEncodedData(png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->EncodedData(), png);
    EXPECT_EQ(image->Info(), SKImageInfo(4, 4, SKColorType::Bgra8888, SKAlphaType::Premul));
    EXPECT_FALSE(StraightImage(4, 4, FlatPicture(4, 4, true))->EncodedData());
}

TEST(ImageCodec, FormatsWithoutAnEncoderGiveNothing) {
    const auto image = StraightImage(4, 4, FlatPicture(4, 4, false));
    for (auto format : {SKEncodedImageFormat::Wbmp, SKEncodedImageFormat::Ktx, SKEncodedImageFormat::Avif})
        EXPECT_FALSE(image->Encode(format, 100)) << ToString(format);
    EXPECT_EQ(ToString(SKEncodedImageFormat::Wbmp), "Wbmp");
    EXPECT_EQ(int(SKEncodedImageFormat::Png), 4);
}
