#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "app/base/Core.h"

namespace Ostrel::Testing {
namespace {

using List = std::vector<std::string>;

TEST(CoreTest, ExtensionListsInOrder) {
    const std::pair<const Core::Extensions&, List> cases[] = {
        {Core::UrlImageExtensions(), {".png", ".pdf", ".jpg", ".jpeg"}},
        {Core::ImageExtensions(), {".png", ".jpg", ".jpeg", ".bmp", ".webp", ".ico", ".gif"}},
        {Core::ImageAndSvgExtensions(), {".svg", ".png", ".jpg", ".jpeg", ".bmp", ".webp", ".ico", ".gif"}},
        {Core::ImportExtensions(), {".svg", ".pdf", ".ai", ".png", ".jpg", ".jpeg", ".bmp", ".webp", ".ico", ".gif"}},
        {Core::OpenExtensions(),
         {".vuru", ".sketch", ".svg", ".pdf", ".ai", ".png", ".jpg", ".jpeg", ".bmp", ".webp", ".ico", ".gif"}},
        {Core::ImportExtensionsWithTiff(),
         {".svg", ".pdf", ".ai", ".png", ".jpg", ".jpeg", ".bmp", ".webp", ".ico", ".gif", ".tif"}},
        {Core::OpenExtensionsWithTiff(),
         {".vuru", ".sketch", ".svg", ".pdf", ".ai", ".png", ".jpg", ".jpeg", ".bmp", ".webp", ".ico", ".gif", ".tif"}},
        {Core::FeedbackExtensions(),
         {".png", ".svg", ".pdf", ".bmp", ".jpeg", ".jpg", ".webp", ".gif", ".ico", ".tif", ".tiff", ".mp4", ".txt",
          ".sketch", ".vuru", ".zip", ".json"}},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(CoreTest, StartTimeIsFixedAndDeviceIdIsWritable) {
    auto start = Core::StartTime();
    EXPECT_LE(start, std::chrono::system_clock::now());
    EXPECT_EQ(Core::StartTime(), start);

    auto previous = Core::DeviceId();
    auto id = Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
    Core::SetDeviceId(id);
    EXPECT_EQ(Core::DeviceId(), id);
    Core::SetDeviceId(previous);
}

} // namespace
} // namespace Ostrel::Testing
