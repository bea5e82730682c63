#include <gtest/gtest.h>

#include <fstream>

#include "TestFonts.h"
#include "fonts/SystemFontsCache.h"
#include "fonts/SystemFontsProvider.h"
#include "support/TempDir.h"

namespace Ostrel::Fonts {
namespace {

using Ostrel::Testing::ReadAll;
using Ostrel::Testing::TempDir;

std::shared_ptr<SystemFontsProvider> Provider(const std::filesystem::path& cache, std::string version,
                                              gfx::SKFontManager::Ptr manager = Testing::TestFontManager()) {
    auto provider = std::make_shared<SystemFontsProvider>(
        SystemFontsProvider::Options{std::move(manager), cache, std::move(version)});
    provider->LoadingTask().Wait();
    return provider;
}

TEST(SystemFontsTests, ListsTheInstalledFamiliesAndFindsFacesByKey) {
    TempDir dir;
    auto provider = Provider(dir / "cache.json", "v1");
    for (const char* family :
         {"Inter", "DejaVu Sans", "DejaVu Serif", "Noto Color Emoji", "WenQuanYi Micro Hei", "KacstOne", "Ezra SIL"})
        EXPECT_NE(provider->FindFamily(family), nullptr) << family;
    EXPECT_NE(provider->FindFamily("dejavu sans"), nullptr); // names compare without case
    EXPECT_EQ(provider->FindFamily("Arial"), nullptr);

    auto bold = provider->FindFace("DejaVuSans-Bold");
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->Family(), "DejaVu Sans");
    EXPECT_EQ(bold->Weight(), 700);
    EXPECT_FALSE(bold->IsItalic());
    EXPECT_EQ(bold->Name(), "Bold");
    EXPECT_EQ(provider->FindFace("dejavusans-bold"), bold);
    // A family name finds the family's regular face.
    EXPECT_EQ(provider->FindFace("DejaVu Sans")->Key(), "DejaVuSans");
    EXPECT_NE(provider->FindFace("DejaVuSans-Bold")->EnsureGlyphTypeface(), nullptr);
}

TEST(SystemFontsTests, FacesMatchExactlyAndNearest) {
    TempDir dir;
    auto provider = Provider(dir / "cache.json", "v1");
    auto sans = provider->FindFamily("DejaVu Sans");
    ASSERT_NE(sans, nullptr);
    // Exact: weight, italic bit and width.
    EXPECT_EQ(sans->FindFace(700, false, 5)->Key(), "DejaVuSans-Bold");
    EXPECT_EQ(sans->FindFace(700, true, 5), nullptr); // DejaVu Sans slants are oblique, not italic
    EXPECT_EQ(provider->FindFamily("Inter")->FindFace(700, true, 5)->Key(), "Inter-BoldItalic");

    struct Case {
        std::uint16_t weight;
        std::uint8_t width;
        gfx::SKFontStyleSlant slant;
        const char* expected;
    } cases[] = {
        {400, 5, gfx::SKFontStyleSlant::Upright, "DejaVuSans"},
        {600, 5, gfx::SKFontStyleSlant::Upright, "DejaVuSans-Bold"},       // heavier wins above 400
        {300, 5, gfx::SKFontStyleSlant::Upright, "DejaVuSans-ExtraLight"}, // lighter wins below 400
        {400, 5, gfx::SKFontStyleSlant::Italic, "DejaVuSans-Oblique"},     // nearest slant
        {900, 5, gfx::SKFontStyleSlant::Oblique, "DejaVuSans-BoldOblique"},
        {400, 3, gfx::SKFontStyleSlant::Upright, "DejaVuSansCondensed"}, // nearest width
        {700, 1, gfx::SKFontStyleSlant::Upright, "DejaVuSansCondensed-Bold"},
    };
    for (const auto& c : cases) {
        auto face = sans->MatchFace(c.weight, c.width, c.slant);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->Key(), c.expected) << c.weight << " " << int(c.width) << " " << int(c.slant);
    }
}

TEST(SystemFontsTests, CacheIsWrittenReadBackAndRebuiltOnANewVersion) {
    TempDir dir;
    const auto cache = dir / "Cache" / SystemFontsCache::FileName;
    auto first = Provider(cache, "v1");
    ASSERT_TRUE(std::filesystem::exists(cache));
    EXPECT_NE(ReadAll(cache).find("\"version\":\"v1\""), std::string::npos);
    const auto count = first->Families().size();

    // Read back: a manager that sees no fonts still lists them, so the list came from the file.
    auto cached = Provider(cache, "v1", Testing::EmptyFontManager());
    EXPECT_EQ(cached->Families().size(), count);
    auto bold = cached->FindFace("DejaVuSans-Bold");
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->Weight(), 700);
    EXPECT_NE(bold->EnsureGlyphTypeface(), nullptr);

    // Another program version rebuilds it from the system (here: nothing).
    auto rebuilt = Provider(cache, "v2", Testing::EmptyFontManager());
    EXPECT_TRUE(rebuilt->Families().empty());
    EXPECT_NE(ReadAll(cache).find("\"version\":\"v2\""), std::string::npos);

    // Reloading discards the cache and asks the system again.
    auto reloaded = Provider(cache, "v2");
    EXPECT_TRUE(reloaded->Families().empty()); // still the v2 cache
    int changes = 0;
    auto subscription = reloaded->FamiliesChanged().Subscribe([&changes] { ++changes; });
    reloaded->ReloadFonts().Wait();
    EXPECT_EQ(reloaded->Families().size(), count);
    EXPECT_EQ(changes, 1);
}

TEST(SystemFontsTests, DamagedCacheIsRebuilt) {
    TempDir dir;
    const auto cache = dir / SystemFontsCache::FileName;
    const char* damaged[] = {
        "{\"version\":\"v1\",\"faces\":[{\"family\":\"X\"",                         // cut off
        "{\"version\":\"v1\",\"faces\":[{\"family\":\"X\",\"weight\":\"heavy\"}]}", // wrong kinds
        "{\"version\":\"v1\",\"faces\":7}",
        "[]",
        "\x01\x02\x03 not json",
    };
    for (const char* text : damaged) {
        {
            std::ofstream out(cache, std::ios::trunc);
            out << text;
        }
        EXPECT_FALSE(SystemFontsCache::Read(cache, "v1")) << text;
        auto provider = Provider(cache, "v1");
        EXPECT_NE(provider->FindFamily("DejaVu Sans"), nullptr) << text;
        EXPECT_TRUE(SystemFontsCache::Read(cache, "v1")) << text; // rewritten whole
    }
}

} // namespace
} // namespace Ostrel::Fonts
