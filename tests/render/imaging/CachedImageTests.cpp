#include <gtest/gtest.h>

#include "ImagingTestSupport.h"
#include "platform/base/Exceptions.h"
#include "render/imaging/CachedImage.h"
#include "render/imaging/ImageNames.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;
using namespace Ostrel::Testing;

namespace {
const std::string s_hash = "0123456789abcdef0123456789abcdef01234567";
}

TEST(CachedImageTests, OutputFormatComesFromTheKeysExtension) {
    struct Case {
        const char* key;
        CachedImageOutputFormat format;
        const char* outputExtension;
    } cases[] = {
        {"images/a.JPEG", CachedImageOutputFormat::JPEG, ".jpeg"},     // any case; the file name is lower case
        {"images/a", CachedImageOutputFormat::PNG, ".png"},            // no extension
        {"images/a.jpg.webp", CachedImageOutputFormat::WEBP, ".webp"}, // the ending wins over an earlier .jpg
        {"images/a.jpgx", CachedImageOutputFormat::JPG, ".jpg"},       // no ending matches: first one inside
        {"images/a.gif", CachedImageOutputFormat::PNG, ".png"},
        {"images/a.Pdf", CachedImageOutputFormat::PDF, ".pdf"},
        {"images/a.jpeg.png", CachedImageOutputFormat::PNG, ".png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(CachedImageFormatExtensions::ParseImageOutputFormat(c.key), c.format);
        CachedImage image(ImageSourceType::File, c.key, s_hash);
        EXPECT_EQ(image.Format(), c.format);
        EXPECT_EQ(image.OutputFileName(), s_hash + c.outputExtension);
    }
}

TEST(CachedImageTests, KeyIsCheckedBeforeHash) {
    struct Case {
        const char* key;
        const char* hash;
        const char* message;
    } cases[] = {
        {"Images/a.png", s_hash.c_str(), "wrong image key format"},
        {"images/a.png", "   ", "wrong hash"},
        {"images/a.png", "", "wrong hash"},
        {"a.png", "", "wrong image key format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        try {
            CachedImage image(ImageSourceType::File, c.key, c.hash);
            ADD_FAILURE() << "accepted";
        } catch (const FormatException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(CachedImageTests, HashRegexAcceptsExactlyFortyHexDigits) {
    struct Case {
        std::string text;
        bool match;
    } cases[] = {
        {s_hash, true},
        {"0123456789ABCDEF0123456789ABCDEF01234567", true},
        {"0123456789AbCdEf0123456789aBcDeF01234567", true},
        {"bacbacbac0123456789abcdef0123456789abcde", true}, // background-removal hashes are still hashes
        {s_hash + "\n", true},                              // "$" lets one final line feed through
        {s_hash.substr(1), false},
        {s_hash + "8", false},
        {"g123456789abcdef0123456789abcdef01234567", false},
        {" " + s_hash.substr(1), false},
        {s_hash + "\r\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Sha1Regex::IsMatch(c.text), c.match) << c.text;
}

TEST(CachedImageTests, TextShowsStateKindFileNameAndSourcePath) {
    CachedImage empty(ImageSourceType::Clipboard, "images/a.png", s_hash);
    EXPECT_EQ(empty.ToString(), "[EMPTY] Clipboard " + s_hash + ".png ");
    CachedImage loaded(ImageSourceType::File, "images/a.webp", s_hash, "/pictures/a.webp");
    loaded.SetImage(MakePicture(2, 2));
    EXPECT_EQ(loaded.ToString(), "[Loaded] File " + s_hash + ".webp /pictures/a.webp");
    EXPECT_EQ(empty.GetHashCode(), std::hash<std::string>{}(s_hash));
}

TEST(CachedImageTests, NewImageHitsEverywhereAndLoadsOnce) {
    CachedImage image(ImageSourceType::File, "images/a.png", s_hash);
    EXPECT_EQ(image.HitMask(), ImageHitMask(true));
    EXPECT_FALSE(image.Loaded().IsCompleted());
    image.RaiseLoaded();
    image.RaiseLoaded();
    EXPECT_TRUE(image.Loaded().IsCompletedSuccessfully());
    EXPECT_FALSE(image.IsLoaded()); // loaded empty
}

TEST(CachedImageTests, DisposeLogsAndReleasesAHeldPictureOnce) {
    ImageLogCapture log("CachedImage");
    CachedImage empty(ImageSourceType::File, "images/a.png", s_hash);
    empty.Dispose();
    EXPECT_TRUE(log.Messages().empty());

    CachedImage image(ImageSourceType::File, "images/a.png", s_hash);
    auto picture = MakePicture(100, 50);
    image.SetImage(picture);
    image.Dispose();
    image.Dispose();
    EXPECT_EQ(image.Image(), nullptr);
    EXPECT_EQ(picture.use_count(), 1);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{s_hash + " 100x50 19.5 KB is disposed"});
}
