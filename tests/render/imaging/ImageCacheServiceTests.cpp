#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "ImagingTestSupport.h"
#include "model/IRenderServiceBase.h"
#include "platform/base/Exceptions.h"
#include "render/imaging/CachedImage.h"
#include "render/imaging/CachedImageWriter.h"
#include "render/imaging/ImageCacheService.h"
#include "render/imaging/ImageNames.h"
#include "storage/content/IFileContentSource.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;
using namespace Ostrel::Testing;
using namespace std::chrono_literals;

namespace {

// A document's storage: files by name in memory, counting the streams it opens; can be made to fail.
class DocumentStorage final : public IImageStorage {
public:
    std::map<std::string, Bytes> Files;
    std::atomic<int> Opened{0};
    bool Fails = false;

    ImageSourceType Type() const override { return ImageSourceType::OstrelFile; }
    std::optional<std::string> SourcePath() const override { return "/documents/a.vuru"; }
    Task<bool> ContainsFile(std::string name) override {
        if (Fails) return Task<bool>::FromException(std::make_exception_ptr(IOException("the package is gone")));
        return Task<bool>::FromResult(Files.count(name) > 0);
    }
    Task<std::unique_ptr<Storage::Stream>> GetStream(std::string name) override {
        ++Opened;
        std::unique_ptr<Storage::Stream> stream = StreamOf(Files.at(name));
        return Task<std::unique_ptr<Storage::Stream>>::FromResult(std::move(stream));
    }
};

class DeviceRenderService final : public Vaz::IRenderServiceBase {
public:
    void Refresh(int) override {}
    gfx::SKRect VisibleArea() const override { return {}; }
    Event<>& DeviceLost() override { return m_deviceLost; }

private:
    Event<> m_deviceLost;
};

struct CacheFixture {
    ImageFolders folders;
    std::shared_ptr<DocumentStorage> document = std::make_shared<DocumentStorage>();
    std::shared_ptr<DeviceRenderService> renderService = std::make_shared<DeviceRenderService>();
    ImageCacheService cache{ImageCacheService::Options{renderService, nullptr, folders.Internal, folders.Local}};

    CacheFixture() { cache.AddStorage(document); }

    std::shared_ptr<CachedImage> Loaded(const std::string& key) {
        auto image = cache.GetOrAddToFlush(key, ImageSourceType::OstrelFile);
        EXPECT_TRUE(image->Loaded().Wait(5s));
        return image;
    }
};

} // namespace

TEST(ImageCacheServiceTests, TwoRequestsForOneKeyShareOneLoad) {
    CacheFixture f;
    f.document->Files["photo.png"] = MakePng(8, 8);
    auto first = f.cache.GetOrAddToFlush("images/photo.png", ImageSourceType::OstrelFile);
    auto second = f.cache.GetOrAddToFlush("images/photo.png", ImageSourceType::OstrelFile);
    EXPECT_EQ(first, second);
    ASSERT_TRUE(first->Loaded().Wait(5s));
    EXPECT_EQ(f.document->Opened.load(), 1);
    EXPECT_EQ(f.cache.GetOrAddToFlush("images/photo.png", ImageSourceType::OstrelFile), first);
    EXPECT_EQ(f.document->Opened.load(), 1);
}

TEST(ImageCacheServiceTests, ANameThatIsNoHashLoadsUnderTheHashOfItsBytes) {
    CacheFixture f;
    auto png = MakePng(8, 8);
    const std::string hash = Sha1Of(png);
    f.document->Files["photo.png"] = png;
    auto image = f.Loaded("images/photo.png");
    ASSERT_TRUE(image->IsLoaded());
    EXPECT_EQ(image->Hash(), hash);
    EXPECT_EQ(image->OutputFileName(), hash + ".png");
    EXPECT_EQ(image->SourceType(), ImageSourceType::OstrelFile);
    EXPECT_EQ(image->SourcePath(), "/documents/a.vuru");
    EXPECT_EQ(image->Storage(), f.document);
    for (const std::string& key : std::vector<std::string>{"images/photo.png", "photo", "images/photo.jpeg", hash}) {
        EXPECT_EQ(f.cache.Get(key), image) << key;
        if (key != hash) {
            EXPECT_EQ(f.cache.TryGetHashByImageKey(key), hash) << key;
        }
    }
    EXPECT_EQ(f.cache.Count(), 1u); // moved, not copied
    EXPECT_EQ(f.cache.TryGetHashByImageKey(""), std::nullopt);
}

TEST(ImageCacheServiceTests, AHashNameIsTrustedOnlyWhenTheBytesHashToIt) {
    CacheFixture f;
    auto png = MakePng(8, 8, gfx::SKColors::Red);
    const std::string hash = Sha1Of(png);
    f.document->Files[hash + ".png"] = png;
    auto trusted = f.Loaded("images/" + hash + ".png");
    EXPECT_EQ(trusted->Hash(), hash);

    // The same content under the name of another hash (say a re-encoding, or a hostile package) lives under
    // the hash of its bytes: the name never stands for content that is not its own.
    auto other = MakePng(8, 8, gfx::SKColors::Blue);
    const std::string claimed = "0123456789abcdef0123456789abcdef01234567";
    f.document->Files[claimed + ".png"] = other;
    auto moved = f.Loaded("images/" + claimed + ".png");
    EXPECT_EQ(moved->Hash(), Sha1Of(other));
    EXPECT_EQ(f.cache.Get(claimed), moved);
    EXPECT_EQ(f.cache.Get("images/" + claimed + ".png"), moved);

    // Upper-case digits of the right hash are not the hash either.
    auto upper = ImageNames::ToLowerAscii(hash);
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    f.document->Files[upper + ".png"] = png;
    EXPECT_EQ(f.Loaded("images/" + upper + ".png")->Hash(), hash);
}

TEST(ImageCacheServiceTests, AKeyWithOnlyAnExtensionGetsTheEmptyHash) {
    CacheFixture f;
    auto image = f.Loaded("images/.png");
    EXPECT_EQ(image->Hash(), "emptyImage");
    EXPECT_FALSE(image->IsLoaded());
    EXPECT_THROW(f.cache.GetOrAddToFlush("pictures/a.png", ImageSourceType::OstrelFile), FormatException);
}

TEST(ImageCacheServiceTests, AStorageThatFailsIsPassedOver) {
    CacheFixture f;
    auto failing = std::make_shared<DocumentStorage>();
    failing->Fails = true;
    auto png = MakePng(4, 4);
    auto good = std::make_shared<DocumentStorage>();
    good->Files["p.png"] = png;
    f.cache.AddStorage(failing);
    f.cache.AddStorage(good);
    ImageLogCapture log("ImageCache ");
    auto image = f.Loaded("images/p.png");
    EXPECT_TRUE(image->IsLoaded());
    EXPECT_EQ(image->Storage(), good);
    EXPECT_EQ(log.Messages().size(), 1u);
}

TEST(ImageCacheServiceTests, AddingBytesKeepsOneImagePerContent) {
    CacheFixture f;
    auto png = MakePng(6, 6);
    auto first = f.cache.Add(ImageSourceType::Clipboard, *StreamOf(png), ".png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Key(), "images/" + Sha1Of(png) + ".png");
    auto again = f.cache.Add(ImageSourceType::Clipboard, *StreamOf(png));
    EXPECT_EQ(again, first);
    EXPECT_EQ(f.cache.Count(), 1u);

    std::string text = "no picture here";
    EXPECT_EQ(f.cache.Add(ImageSourceType::Clipboard, *StreamOf(Bytes(text.begin(), text.end()))), nullptr);
    EXPECT_EQ(f.cache.Count(), 1u);
    auto webp = f.cache.Add(ImageSourceType::Clipboard, *StreamOf(MakePng(6, 7)));
    EXPECT_TRUE(webp->Key().ends_with(".webp"));
}

TEST(ImageCacheServiceTests, AnImageThatLoadedEmptyIsFilledByALaterAddOfItsBytes) {
    CacheFixture f;
    auto png = MakePng(5, 5);
    const std::string hash = Sha1Of(png);
    auto missing = f.Loaded("images/" + hash + ".png");
    EXPECT_FALSE(missing->IsLoaded());
    auto added = f.cache.Add(ImageSourceType::Clipboard, *StreamOf(png), ".png");
    EXPECT_EQ(added, missing);
    ASSERT_TRUE(missing->Loaded().Wait(5s));
    EXPECT_TRUE(missing->IsLoaded());
    EXPECT_EQ(missing->Size(), (gfx::SKSizeI{5, 5}));
}

TEST(ImageCacheServiceTests, NewPicturesGetRandomHashes) {
    CacheFixture f;
    auto removed = f.cache.AddNew(ImageSourceType::BackgroundRemove, MakePicture(3, 3), false);
    EXPECT_TRUE(removed->Hash().starts_with("bacbacbac"));
    EXPECT_TRUE(Sha1Regex::IsMatch(removed->Hash()));
    EXPECT_EQ(removed->Key(), "images/" + removed->Hash() + ".webp");
    auto rasterized = f.cache.AddNew(ImageSourceType::Rasterize, MakePicture(3, 3), false);
    EXPECT_NE(rasterized->Hash(), removed->Hash());
    EXPECT_TRUE(rasterized->IsLoaded());
    EXPECT_EQ(f.cache.Get(rasterized->Hash()), rasterized);
}

TEST(ImageCacheServiceTests, FileSourcesKeepTheirPathOnlyWhenTheKeyHasTheirExtension) {
    CacheFixture f;
    TempDir temp;
    auto pngBytes = MakePng(4, 4);
    struct Case {
        const char* fileName;
        gfx::SKColor color;
        const char* keyExtension;
        bool keepsPath;
    } cases[] = {
        {"upper.PNG", gfx::SKColors::Red, ".png", false},
        {"lower.png", gfx::SKColors::Blue, ".png", true},
        {"anim.gif", gfx::SKColors::Green, ".webp", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        auto bytes = MakePng(4, 4, c.color);
        auto path = temp / c.fileName;
        WriteAll(path, std::string(bytes.begin(), bytes.end()));
        auto image = f.cache.Add(ImageSourceType::File, Storage::VazFileSource(path.string()));
        ASSERT_TRUE(image);
        EXPECT_TRUE(image->Key().ends_with(c.keyExtension));
        EXPECT_EQ(image->SourcePath().has_value(), c.keepsPath);
    }
    // Bytes in memory are not a file, whatever their name says.
    auto data = std::make_shared<const std::vector<std::uint8_t>>(MakePng(4, 4, gfx::SKColors::White));
    auto inMemory = f.cache.Add(ImageSourceType::Clipboard, Storage::VazDataSource(data, "/etc/passwd.png"));
    ASSERT_TRUE(inMemory);
    EXPECT_TRUE(inMemory->Key().ends_with(".png"));
    EXPECT_FALSE(inMemory->SourcePath().has_value());
}

TEST(ImageCacheServiceTests, ImportsKeepBytesInTheLocalCacheOrLogTheFailure) {
    CacheFixture f;
    auto png = MakePng(9, 9);
    auto image = f.cache.ImportDocumentImage(ImageSourceType::Photo, *StreamOf(png), ".png").Get();
    ASSERT_TRUE(image);
    EXPECT_EQ(f.cache.Get(image->Hash()), image);
    EXPECT_EQ(ReadAll(f.folders.LocalFolder() / image->OutputFileName()), std::string(png.begin(), png.end()));

    ImageLogCapture log("ImageCache ");
    std::string text =
        "this is not a picture, but long enough to be more than a hundred bytes on the disk of the "
        "local image cache folder";
    EXPECT_EQ(
        f.cache.ImportDocumentImage(ImageSourceType::Icon, *StreamOf(Bytes(text.begin(), text.end())), ".png").Get(),
        nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Image import failed from Icon"});
    int files = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(f.folders.LocalFolder())) ++files;
    EXPECT_EQ(files, 1);
    EXPECT_THROW(f.cache.ImportDocumentImage(ImageSourceType::Photo, *StreamOf(png), "/../x.png").Get(),
                 ArgumentException);
}

TEST(ImageCacheServiceTests, ImportFromOtherCacheSharesEmptyImagesAndCopiesPictures) {
    CacheFixture f;
    auto empty = std::make_shared<CachedImage>(ImageSourceType::Cloud, "images/e.png", "e");
    EXPECT_EQ(f.cache.ImportFromOtherCache(empty), empty);

    ImageCacheService other(ImageCacheService::Options{nullptr, nullptr, f.folders.Internal, f.folders.Local});
    auto source = other.Add(ImageSourceType::Clipboard, *StreamOf(MakePng(7, 7)), ".png");
    auto imported = f.cache.ImportFromOtherCache(source);
    EXPECT_NE(imported, source);
    EXPECT_EQ(imported->Hash(), source->Hash());
    EXPECT_NE(imported->Image(), source->Image());
    EXPECT_EQ(f.cache.ImportFromOtherCache(source), imported);
}

TEST(ImageCacheServiceTests, PdfImagesShowThePlaceholderAndKeepTheirOwnBytes) {
    CacheFixture f;
    auto placeholder = MakePng(16, 16, gfx::SKColors::Gray);
    auto placeholderPath = f.folders.InternalFolder() / std::string(InternalImagesStorage::PlaceholderFileName);
    WriteAll(placeholderPath, std::string(placeholder.begin(), placeholder.end()));
    std::string pdf =
        "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n"
        "padding so that the document is longer than one hundred bytes";
    const std::string name = "0123456789abcdef0123456789abcdef01234567";
    f.document->Files[name + ".pdf"] = Bytes(pdf.begin(), pdf.end());

    auto image = f.Loaded("images/" + name + ".pdf");
    ASSERT_TRUE(image->IsLoaded());
    EXPECT_TRUE(image->IsPlaceholder());
    EXPECT_EQ(image->Size(), (gfx::SKSizeI{16, 16}));
    EXPECT_EQ(image->Storage(), f.document);
    EXPECT_EQ(image->OutputFileName(), name + ".pdf");

    // Saving writes the document's PDF bytes, never the placeholder's pixels.
    Storage::MemoryStream output;
    EXPECT_TRUE(CachedImageWriter::WriteImageAsync(image, output).Get());
    auto written = output.ToArray();
    EXPECT_EQ(std::string(written.begin(), written.end()), pdf);

    // Without its bytes anywhere, nothing is written rather than a PNG under the PDF's name.
    f.document->Files.clear();
    Storage::MemoryStream none;
    EXPECT_FALSE(CachedImageWriter::WriteImageAsync(image, none).Get());
    EXPECT_EQ(none.Length(), 0);
}

TEST(ImageCacheServiceTests, ALostDeviceReloadsTexturesAndKeepsPicturesNoStorageHas) {
    RegisteredRenderPipe pipe;
    CacheFixture f;
    f.document->Files["t.png"] = MakePng(6, 6);
    auto stored = f.Loaded("images/t.png");
    ASSERT_TRUE(stored->IsTexture());
    auto before = stored->Image();
    auto made = f.cache.AddNew(ImageSourceType::Rasterize, MakePicture(6, 6), true);
    ASSERT_TRUE(made->IsTexture());
    auto madePicture = made->Image();

    f.renderService->DeviceLost().Raise();
    for (int i = 0; i < 500 && f.document->Opened.load() < 2; ++i) std::this_thread::sleep_for(10ms);
    for (int i = 0; i < 500 && stored->Image() == before; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(f.document->Opened.load(), 2);
    EXPECT_NE(stored->Image(), before);
    EXPECT_TRUE(stored->IsTexture());
    EXPECT_EQ(made->Image(), madePicture);
}

TEST(ImageCacheServiceTests, DisposeEmptiesTheCache) {
    CacheFixture f;
    auto image = f.cache.Add(ImageSourceType::Clipboard, *StreamOf(MakePng(3, 3)));
    f.cache.Dispose();
    EXPECT_EQ(f.cache.Count(), 0u);
    EXPECT_TRUE(f.cache.Storages().empty());
    EXPECT_FALSE(image->IsLoaded());
}
