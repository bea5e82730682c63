#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ImagingTestSupport.h"
#include "app/threading/GlThread.h"
#include "gfx/SKBitmap.h"
#include "platform/base/Cancellation.h"
#include "render/imaging/CachedImage.h"
#include "render/imaging/CachedImageFactory.h"
#include "render/imaging/CachedImageReader.h"
#include "render/imaging/CachedImageWriter.h"
#include "render/imaging/ImageCacheService.h"
#include "storage/io/FileStream.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;
using namespace Ostrel::Testing;
using namespace std::chrono_literals;

namespace {

const std::string s_decodeHash = "00000000000000000000000000000000000000aa";

gfx::SKBitmap DecodingBitmap(int width, int height) {
    gfx::SKBitmap bitmap(width, height);
    bitmap.Erase(gfx::SKColors::Green);
    return bitmap;
}

std::shared_ptr<CachedImage> LoadedImage(const std::string& key, gfx::SKImage::Ptr picture,
                                         ImageSourceType type = ImageSourceType::Clipboard,
                                         std::optional<std::string> sourcePath = std::nullopt) {
    auto image = std::make_shared<CachedImage>(type, key, s_decodeHash, std::move(sourcePath));
    image->SetImage(std::move(picture));
    image->RaiseLoaded();
    return image;
}

Bytes Written(const std::shared_ptr<CachedImage>& image, bool* wrote = nullptr) {
    Storage::MemoryStream output;
    bool result = CachedImageWriter::WriteImageAsync(image, output).Get();
    if (wrote) *wrote = result;
    return output.ToArray();
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    WriteAll(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace

TEST(CachedImageDecodingTests, LoadImageDataDecodesAndHashesOrGivesNothing) {
    auto png = MakePng(20, 10);
    auto first = ImageCacheService::LoadImageData(*StreamOf(png));
    auto second = ImageCacheService::LoadImageData(*StreamOf(png));
    ASSERT_TRUE(first.HasImage());
    EXPECT_EQ(first.Bitmap.Width(), 20);
    EXPECT_EQ(first.Hash, Sha1Of(png));
    EXPECT_EQ(second.Hash, first.Hash);
    EXPECT_TRUE(first.Bitmap.IsImmutable());

    std::string text = "just some words in a text file";
    EXPECT_FALSE(ImageCacheService::LoadImageData(*StreamOf(Bytes(text.begin(), text.end()))).HasImage());
    EXPECT_FALSE(ImageCacheService::LoadImageData(*StreamOf({})).HasImage());
}

TEST(CachedImageDecodingTests, DeclaredSizesBeyondTheDecodeLimitsAreRefusedBeforeAllocating) {
    // Each would need gigabytes of pixels; the header alone decides, so this runs in no time.
    for (auto [width, height] : {std::pair{40000u, 10u}, {10u, 40000u}, {20000u, 20000u}, {0x7FFFFFFFu, 1u}}) {
        auto data = ImageCacheService::LoadImageData(*StreamOf(PngDeclaring(width, height)));
        EXPECT_FALSE(data.HasImage()) << width << "x" << height;
        EXPECT_TRUE(data.Hash.empty());
    }
}

TEST(CachedImageDecodingTests, UploadKeepsTheLimits) {
    struct Case {
        int width, height;
        bool uploaded;
        gfx::SKSizeI size;
    } cases[] = {
        {2048, 2048, true, {2048, 2048}},
        {2048, 2049, false, {0, 0}},     // 4,194,305 pixels stay raster
        {20000, 100, true, {16384, 82}}, // 2,000,000 pixels, scaled to the texture side
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ImageLogCapture log("CachedImage");
        CachedImage image(ImageSourceType::File, "images/a.png", s_decodeHash);
        auto bitmap = DecodingBitmap(c.width, c.height);
        EXPECT_EQ(CachedImageFactory::TryPutBitmapToGpu(image, bitmap), c.uploaded);
        EXPECT_EQ(image.IsTexture(), c.uploaded);
        if (c.uploaded) {
            EXPECT_EQ(image.Size(), c.size);
            EXPECT_EQ(image.Image()->Size(), c.size);
            EXPECT_TRUE(bitmap.IsNull()); // given to the texture
            ASSERT_EQ(log.Messages().size(), 1u);
            EXPECT_TRUE(log.Messages()[0].ends_with(" pushed to GPU"));
        } else {
            EXPECT_FALSE(bitmap.IsNull());
            EXPECT_TRUE(log.Messages().empty());
        }
    }
}

TEST(CachedImageDecodingTests, FactoryUploadsOnTheRenderThreadOrMakesRasterPictures) {
    CachedImageFactory factory;
    // Without a render pipe the picture is raster at once, sharing the bitmap's pixels.
    auto raster = factory.Create(ImageSourceType::File, "images/r.png", DecodingBitmap(10, 10), s_decodeHash, true);
    EXPECT_TRUE(raster->Loaded().IsCompleted());
    EXPECT_FALSE(raster->IsTexture());
    EXPECT_EQ(raster->Size(), (gfx::SKSizeI{10, 10}));

    RegisteredRenderPipe pipe;
    auto uploaded = factory.Create(ImageSourceType::File, "images/u.png", DecodingBitmap(10, 20), s_decodeHash, true);
    ASSERT_TRUE(uploaded->Loaded().Wait(5s));
    EXPECT_TRUE(uploaded->IsTexture());
    EXPECT_EQ(uploaded->Size(), (gfx::SKSizeI{10, 20}));
    EXPECT_TRUE(uploaded->HitMask().Test(3, 3));

    auto big = factory.Create(ImageSourceType::File, "images/b.png", DecodingBitmap(2048, 2049), s_decodeHash, true);
    ASSERT_TRUE(big->Loaded().Wait(5s)); // the upload refuses it and a pool thread makes it raster
    EXPECT_FALSE(big->IsTexture());
    ASSERT_TRUE(big->Image());

    factory.Dispose();
    auto late = factory.Create(ImageSourceType::File, "images/l.png", DecodingBitmap(4, 4), s_decodeHash, true);
    EXPECT_TRUE(late->Loaded().IsCompleted()); // never waits on a stopped queue
    EXPECT_TRUE(late->Image());
}

TEST(CachedImageDecodingTests, UploadsWaitingForTheRenderThreadGoTogetherOrBecomeRasterOnDispose) {
    RegisteredRenderPipe pipe;
    for (bool dispose : {false, true}) {
        CachedImageFactory factory;
        // The render thread is held busy while pictures queue behind it.
        std::promise<void> release;
        auto held = release.get_future().share();
        GlThread::Push([held] { held.wait(); });
        std::vector<std::shared_ptr<CachedImage>> images;
        for (int i = 0; i < 5; ++i)
            images.push_back(factory.Create(ImageSourceType::File, "images/q" + std::to_string(i) + ".png",
                                            DecodingBitmap(8 + i, 8), s_decodeHash, true));
        for (auto& image : images) EXPECT_FALSE(image->Loaded().IsCompleted());
        if (dispose) {
            factory.Dispose(); // nobody waits on a queue that may never run again
            for (auto& image : images) {
                EXPECT_TRUE(image->Loaded().IsCompleted());
                EXPECT_FALSE(image->IsTexture());
                EXPECT_TRUE(image->Image());
            }
        }
        release.set_value();
        for (std::size_t i = 0; i < images.size(); ++i) {
            ASSERT_TRUE(images[i]->Loaded().Wait(5s)) << i;
            EXPECT_EQ(images[i]->IsTexture(), !dispose) << i;
            EXPECT_EQ(images[i]->Size(), (gfx::SKSizeI{8 + int(i), 8})) << i;
        }
    }
}

TEST(CachedImageDecodingTests, WriterCopiesStoredBytesBeforeEncoding) {
    ImageFolders folders;
    TempDir temp;
    auto png = MakePng(16, 16, gfx::SKColors::Blue);
    auto picture = gfx::SKImage::FromEncodedData(png);

    // Loading that found nothing writes nothing.
    auto empty = std::make_shared<CachedImage>(ImageSourceType::Cloud, "images/e.png", s_decodeHash);
    empty->RaiseLoaded();
    bool wrote = true;
    EXPECT_TRUE(Written(empty, &wrote).empty());
    EXPECT_FALSE(wrote);

    // A File image is copied from its source only when the path ends in the format's extension and the
    // file holds more than 100 bytes.
    auto pngFile = temp / "picture.png";
    WriteFile(pngFile, png);
    EXPECT_EQ(Written(LoadedImage("images/a.png", picture, ImageSourceType::File, pngFile.string())), png);
    auto asWebp = Written(LoadedImage("images/a.webp", picture, ImageSourceType::File, pngFile.string()));
    EXPECT_TRUE(StartsWith(asWebp, "RIFF")); // encoded, not copied
    for (auto [size, copied] : {std::pair{100, false}, {101, true}}) {
        auto small = temp / ("small" + std::to_string(size) + ".png");
        WriteFile(small, Bytes(size, 7));
        auto written = Written(LoadedImage("images/s.png", picture, ImageSourceType::File, small.string()));
        EXPECT_EQ(written == Bytes(size, 7), copied) << size;
        EXPECT_EQ(StartsWith(written, "\x89PNG"), !copied) << size;
    }

    // The local image cache comes first.
    Bytes cached(300, 9);
    WriteFile(folders.LocalFolder() / (s_decodeHash + ".png"), cached);
    EXPECT_EQ(Written(LoadedImage("images/a.png", picture, ImageSourceType::File, pngFile.string())), cached);
}

TEST(CachedImageDecodingTests, WriterStopsQuietlyWhenCancelledBeforeTheCopy) {
    ImageFolders folders;
    CancellationTokenSource cancel;
    cancel.Cancel();
    Storage::MemoryStream output;
    auto image = LoadedImage("images/c.png", MakePicture(8, 8));
    EXPECT_FALSE(CachedImageWriter::WriteImageAsync(image, output, cancel.Token()).Get());
    EXPECT_EQ(output.Length(), 0);
}

TEST(CachedImageDecodingTests, ReaderFillsTheCacheFileOnceThenOpensIt) {
    ImageFolders folders;
    auto image = LoadedImage("images/r.png", MakePicture(12, 12, gfx::SKColors::Yellow));
    auto first = CachedImageReader::OpenStream(image).Get();
    auto firstBytes = ReadBytes(*first);
    EXPECT_TRUE(StartsWith(firstBytes, "\x89PNG"));
    first->Dispose();
    auto cacheFile = folders.LocalFolder() / (s_decodeHash + ".png");
    ASSERT_TRUE(std::filesystem::exists(cacheFile));
    EXPECT_EQ(ReadAll(cacheFile).size(), firstBytes.size());

    // The second call opens the file that is there (its content now marks it) instead of writing again.
    Bytes marker(200, 5);
    WriteFile(cacheFile, marker);
    auto second = CachedImageReader::OpenStream(image).Get();
    EXPECT_EQ(ReadBytes(*second), marker);
    // Nothing but the file itself is left in the folder.
    int files = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(folders.LocalFolder())) ++files;
    EXPECT_EQ(files, 1);
}
