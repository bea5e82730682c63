#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "ImagingTestSupport.h"
#include "platform/base/Clock.h"
#include "render/imaging/AvatarCacheService.h"
#include "render/imaging/HttpImageDownloader.h"
#include "render/imaging/InMemoryImageCacheService.h"
#include "render/imaging/SkImageCachedLoader.h"
#include "support/LocalHttpServer.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;
using namespace Ostrel::Testing;
using namespace std::chrono_literals;

namespace {

// Short waits, so that failing servers are given up on quickly.
HttpDownloadOptions QuickOptions(int retries = 1) {
    HttpDownloadOptions options;
    options.ConnectTimeout = 1000ms;
    options.Timeout = 400ms;
    options.Retries = retries;
    options.RetryDelay = 50ms;
    return options;
}

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string FileText(const std::filesystem::path& path) { return ReadAll(path); }

} // namespace

TEST(UrlImageTests, LoadsFromTheNetworkAndKeepsTheLocalFile) {
    LocalHttpServer server;
    auto png = MakePng(12, 8);
    server.SetRoute("/avatar.png", {200, Text(png)});
    auto download = HttpImageDownloader::Function(QuickOptions());

    auto picture = SkImageCachedLoader::LoadImage(server.Url("/avatar.png"), std::nullopt, download).Get();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Size(), (gfx::SKSizeI{12, 8}));

    TempDir temp;
    auto local = temp / "avatar.png";
    ASSERT_TRUE(SkImageCachedLoader::LoadImage(server.Url("/avatar.png"), local.string(), download).Get());
    EXPECT_EQ(FileText(local), Text(png));
    EXPECT_EQ(server.RequestCount(), 2);
}

TEST(UrlImageTests, ALocalFileOfAHundredBytesIsReadAndAShorterOneFetchedAgain) {
    LocalHttpServer server;
    auto png = MakePng(4, 4);
    server.SetRoute("/p.png", {200, Text(png)});
    auto download = HttpImageDownloader::Function(QuickOptions());
    TempDir temp;
    struct Case {
        std::size_t size;
        bool downloads;
    } cases[] = {{99, true}, {100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        auto local = temp / ("p" + std::to_string(c.size) + ".png");
        WriteAll(local, std::string(c.size, 'x'));
        int before = server.RequestCount();
        auto picture = SkImageCachedLoader::LoadImage(server.Url("/p.png"), local.string(), download).Get();
        EXPECT_EQ(server.RequestCount() - before, c.downloads ? 1 : 0);
        EXPECT_EQ(picture != nullptr, c.downloads); // 100 bytes of 'x' are read, and are no picture
        EXPECT_EQ(FileText(local).size(), c.downloads ? png.size() : c.size);
    }
}

TEST(UrlImageTests, NotFoundIsLoggedWithoutTheQueryAndRemembered) {
    LocalHttpServer server;
    server.SetStatus(404);
    auto download = HttpImageDownloader::Function(QuickOptions());
    ImageLogCapture log;
    AvatarCacheService avatars;
    const std::string url = server.Url("/missing.png?token=secret#part");
    EXPECT_EQ(avatars.GetAsync(url, std::nullopt, download).Get(), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Image not found: " + server.Url("/missing.png")});
    EXPECT_EQ(server.RequestCount(), 1); // a 404 is not retried
    EXPECT_EQ(avatars.TryGet(url, std::nullopt, download), nullptr);
    EXPECT_EQ(server.RequestCount(), 1); // nor asked again
}

TEST(UrlImageTests, TwoRequestsForOneAvatarStartOneLoad) {
    LocalHttpServer server;
    server.SetRoute("/a.png", {200, Text(MakePng(5, 5)), 200ms});
    auto download = HttpImageDownloader::Function(QuickOptions());
    AvatarCacheService avatars;
    const std::string url = server.Url("/a.png");
    EXPECT_EQ(avatars.TryGet(url, std::nullopt, download), nullptr);
    EXPECT_EQ(avatars.TryGet(url, std::nullopt, download), nullptr);
    auto picture = avatars.GetAsync(url, std::nullopt, download).Get();
    ASSERT_TRUE(picture);
    EXPECT_EQ(avatars.TryGet(url, std::nullopt, download), picture);
    EXPECT_EQ(server.RequestCount(), 1);
}

TEST(UrlImageTests, SlowAndFailingServersEndInTimeWithRetries) {
    LocalHttpServer server;
    auto png = MakePng(6, 6);
    server.SetRoute("/slow.png", {200, Text(png), 3000ms});
    server.SetRoute("/flaky.png", {200, Text(png)});
    server.SetRoute("/broken.png", {500, ""});

    struct Case {
        const char* path;
        int failFirst; // requests answered 503 before the route
        bool picture;
        int requests;
    } cases[] = {
        {"/slow.png", 0, false, 2},   // each attempt times out after 400 ms; one retry
        {"/flaky.png", 1, true, 2},   // 503, then the picture
        {"/broken.png", 0, false, 2}, // 500 every time
    };
    auto download = HttpImageDownloader::Function(QuickOptions(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        int before = server.RequestCount();
        server.FailNext(c.failFirst, 503);
        auto started = std::chrono::steady_clock::now();
        auto load = SkImageCachedLoader::LoadImage(server.Url(c.path), std::nullopt, download);
        ASSERT_TRUE(load.Wait(10s)) << "hangs";
        EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
        EXPECT_EQ(load.Get() != nullptr, c.picture);
        EXPECT_EQ(server.RequestCount() - before, c.requests);
    }
}

TEST(UrlImageTests, NoServerAtAllGivesNothingInTime) {
    int port;
    {
        LocalHttpServer closed;
        port = closed.Port();
    }
    auto load = SkImageCachedLoader::LoadImage("http://127.0.0.1:" + std::to_string(port) + "/a.png", std::nullopt,
                                               HttpImageDownloader::Function(QuickOptions(2)));
    ASSERT_TRUE(load.Wait(10s));
    EXPECT_EQ(load.Get(), nullptr);
}

TEST(UrlImageTests, SizesAreCheckedBeforeDecoding) {
    LocalHttpServer server;
    auto options = QuickOptions();
    options.MaxBytes = 1000;
    server.SetRoute("/big.png", {200, std::string(5000, 'x')});
    try {
        HttpImageDownloader::DownloadAsync(server.Url("/big.png?sig=abc"), options).Get();
        ADD_FAILURE() << "downloaded";
    } catch (const HttpRequestException& e) {
        EXPECT_EQ(e.StatusCode(), 0);
        EXPECT_EQ(std::string(e.what()).find("sig=abc"), std::string::npos);
    }
    // A stream claiming more bytes than an interface picture may have is not read at all.
    struct HugeStream final : Storage::Stream {
        bool CanRead() const override { return true; }
        bool CanWrite() const override { return false; }
        bool CanSeek() const override { return true; }
        std::int64_t Length() const override { return SkImageCachedLoader::MaxEncodedBytes + 1; }
        std::int64_t Position() const override { return 0; }
        std::size_t Read(std::span<std::uint8_t>) override {
            ++reads;
            return 0;
        }
        int reads = 0;
    } huge;
    EXPECT_EQ(SkImageCachedLoader::DecodeChecked(huge), nullptr);
    EXPECT_EQ(huge.reads, 0);
    // A picture declaring a size beyond the decoders' limits is refused from its header.
    EXPECT_EQ(SkImageCachedLoader::DecodeChecked(*StreamOf(PngDeclaring(30000, 30000))), nullptr);
}

TEST(UrlImageTests, UrlsInLogsLoseQueryFragmentAndUserInformation) {
    struct Case {
        const char* url;
        const char* logged;
    } cases[] = {
        {"https://cdn.example.com/a.png?token=1", "https://cdn.example.com/a.png"},
        {"https://user:pass@cdn.example.com/a.png#x", "https://cdn.example.com/a.png"},
        {"https://cdn.example.com/p@th/a.png", "https://cdn.example.com/p@th/a.png"},
        {"relative/a.png?x", "relative/a.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpImageDownloader::UrlForLog(c.url), c.logged);
}

TEST(UrlImageTests, PreviewsStayWhileUsedAndGoThirtySecondsAfter) {
    LocalHttpServer server;
    server.SetStatus(404);
    ManualClock clock;
    auto previews = std::make_shared<InMemoryImageCacheService>(&clock);
    auto download = HttpImageDownloader::Function(QuickOptions());
    const std::string url = server.Url("/preview.webp?v=2");

    auto first = previews->Get(url, std::nullopt, download);
    auto second = previews->Get(url, std::nullopt, download);
    auto image = previews->Find(url);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->UserCount(), 2);
    ASSERT_TRUE(first->Image().Wait(10s));
    second->Dispose();
    EXPECT_EQ(image->ToString(), "[1] [NULL] " + server.Url("/preview.webp"));

    first->Dispose();
    clock.Advance(29s);
    auto third = previews->Get(url, std::nullopt, download); // used again within the 30 s: kept, not reloaded
    clock.Advance(2s);
    EXPECT_EQ(previews->Find(url), image);
    EXPECT_EQ(server.RequestCount(), 1);

    third.reset(); // destroying a token lets go too
    clock.Advance(29999ms);
    EXPECT_EQ(previews->Count(), 1u);
    clock.Advance(1ms);
    EXPECT_EQ(previews->Count(), 0u);
    auto fresh = previews->Get(url, std::nullopt, download);
    EXPECT_NE(previews->Find(url), image);
}
