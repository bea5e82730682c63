#include <filesystem>

#include <gtest/gtest.h>

#include "ImagingTestSupport.h"
#include "gfx/SKBitmap.h"
#include "render/imaging/ImageHeader.h"
#include "render/imaging/SkImageCachedLoader.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;
using namespace Ostrel::Testing;

namespace {

Bytes EncodedAs(gfx::SKEncodedImageFormat format, int width, int height) {
    auto data = MakePicture(width, height)->Encode(format, 90);
    return Bytes(data->Data(), data->Data() + data->Size());
}

} // namespace

TEST(ImageHeaderTests, DeclaredSizeMatchesWhatDecodes) {
    for (auto format :
         {gfx::SKEncodedImageFormat::Png, gfx::SKEncodedImageFormat::Jpeg, gfx::SKEncodedImageFormat::Webp,
          gfx::SKEncodedImageFormat::Bmp, gfx::SKEncodedImageFormat::Gif, gfx::SKEncodedImageFormat::Ico}) {
        SCOPED_TRACE(gfx::ToString(format));
        auto bytes = EncodedAs(format, 37, 21);
        EXPECT_EQ(ImageHeader::TryReadSize(bytes), (gfx::SKSizeI{37, 21}));
        bytes.resize(10); // cut before the size
        EXPECT_EQ(ImageHeader::TryReadSize(bytes), std::nullopt);
    }
    auto lossless = MakePicture(300, 5)->EncodeWebp(100, true);
    EXPECT_EQ(ImageHeader::TryReadSize(lossless->AsSpan()), (gfx::SKSizeI{300, 5}));

    // The committed codec fixtures: every one that decodes declares a size of as many pixels.
    int checked = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(OSTREL_TEST_DATA) / "images")) {
        auto text = ReadAll(file.path());
        Bytes bytes(text.begin(), text.end());
        auto decoded = gfx::SKBitmap::Decode(bytes);
        if (decoded.IsNull()) continue;
        SCOPED_TRACE(file.path().filename().string());
        auto size = ImageHeader::TryReadSize(bytes);
        ASSERT_TRUE(size);
        EXPECT_EQ(std::int64_t(size->width) * size->height, std::int64_t(decoded.Width()) * decoded.Height());
        ++checked;
    }
    EXPECT_GT(checked, 10);
    std::string text = "plain text";
    EXPECT_EQ(ImageHeader::TryReadSize(Bytes(text.begin(), text.end())), std::nullopt);
}

TEST(ImageHeaderTests, DownloadedPicturesAreCheckedBeforeDecoding) {
    struct Case {
        Bytes bytes;
        bool decodes;
    } cases[] = {
        {MakePng(64, 64), true},
        {PngDeclaring(8192, 8193), false},  // within the decoders' limits, one row over the interface pictures'
        {PngDeclaring(20000, 1), false},    // a side too long
        {Bytes{'n', 'o', 'n', 'e'}, false}, // no size to read
    };
    for (const auto& c : cases) EXPECT_EQ(SkImageCachedLoader::DecodeChecked(*StreamOf(c.bytes)) != nullptr, c.decodes);
}
