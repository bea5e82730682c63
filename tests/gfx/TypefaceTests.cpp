#include <gtest/gtest.h>

#include <thread>

#include "FontTestUtil.h"
#include "gfx/SKFont.h"
#include "gfx/SKFontManager.h"
#include "gfx/SKTypeface.h"

using namespace gfx;
using gfx::test::Inter;
using gfx::test::InterFile;

TEST(TypefaceTest, ReadsFamilyAndStyleOfInterFaces) {
    const struct {
        const char* file;
        int weight;
        SKFontStyleSlant slant;
    } cases[] = {
        {"Regular", 400, SKFontStyleSlant::Upright},
        {"Medium", 500, SKFontStyleSlant::Upright},
        {"BoldItalic", 700, SKFontStyleSlant::Italic},
        {"Thin", 100, SKFontStyleSlant::Upright},
    };
    for (const auto& c : cases) {
        auto typeface = Inter(c.file);
        ASSERT_TRUE(typeface) << c.file;
        EXPECT_EQ(typeface->FamilyName(), "Inter") << c.file;
        EXPECT_EQ(typeface->FontStyle(), SKFontStyle(c.weight, 5, c.slant)) << c.file;
        EXPECT_FALSE(typeface->IsFixedPitch());
    }
    EXPECT_EQ(Inter("Regular")->PostScriptName(), "Inter-Regular");
}

TEST(TypefaceTest, MapsCodePointsToGlyphs) {
    auto inter = Inter();
    ASSERT_TRUE(inter);
    EXPECT_GT(inter->GlyphCount(), 1000);
    const uint16_t a = inter->GetGlyph(U'A');
    EXPECT_NE(a, 0);
    EXPECT_NE(inter->GetGlyph(U'B'), a);
    EXPECT_NE(inter->GetGlyph(U'€'), 0);
    EXPECT_EQ(inter->GetGlyph(U'\U0001F600'), 0) << "Inter has no emoji";
    EXPECT_EQ(inter->GetGlyph(0x10FFFF), 0);

    // UTF-8 text: one glyph per code point; a broken byte reads as U+FFFD.
    const std::vector<uint16_t> glyphs = inter->GetGlyphs(
        "A\xC3\xA9\xF0\x9F\x98\x80"
        "A\xFF");
    ASSERT_EQ(glyphs.size(), 5u);
    EXPECT_EQ(glyphs[0], a);
    EXPECT_EQ(glyphs[1], inter->GetGlyph(U'é'));
    EXPECT_EQ(glyphs[2], 0);
    EXPECT_EQ(glyphs[3], a);
    EXPECT_EQ(glyphs[4], inter->GetGlyph(0xFFFD));
    EXPECT_TRUE(inter->ContainsGlyphs("Hello"));
    EXPECT_FALSE(inter->ContainsGlyphs("Hi \xF0\x9F\x98\x80"));
}

TEST(TypefaceTest, FromMemoryMatchesTheFileAndExposesItsTables) {
    auto fromFile = Inter();
    auto bytes = SKData::Create(InterFile());
    ASSERT_TRUE(fromFile && bytes);
    auto fromData = SKTypeface::FromData(bytes);
    ASSERT_TRUE(fromData);
    EXPECT_EQ(fromData->FamilyName(), fromFile->FamilyName());
    EXPECT_EQ(fromData->GetGlyphs("Ostrel"), fromFile->GetGlyphs("Ostrel"));
    EXPECT_TRUE(fromData->FilePath().empty());

    // The head table holds units per em at byte 18.
    auto head = fromFile->GetTableData(SKTypeface::Tag("head"));
    ASSERT_TRUE(head);
    ASSERT_EQ(head->Size(), 54u);
    EXPECT_EQ(gfx::test::ReadUInt16(*head, 18), fromFile->UnitsPerEm());
    EXPECT_FALSE(fromFile->GetTableData(SKTypeface::Tag("glyf"))) << "a CFF font has no glyf table";
    const auto tags = fromFile->GetTableTags();
    EXPECT_NE(std::find(tags.begin(), tags.end(), SKTypeface::Tag("CFF ")), tags.end());

    int index = -1;
    auto stream = fromFile->OpenStream(&index);
    ASSERT_TRUE(stream);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(stream->Size(), bytes->Size());
    EXPECT_EQ(SKTypeface::FaceCount(*bytes), 1);
}

TEST(TypefaceTest, RefusesWhatIsNoFont) {
    std::string error;
    EXPECT_FALSE(SKTypeface::FromFile("/no/such/font.ttf", 0, &error));
    EXPECT_NE(error.find("not found"), std::string::npos) << error;

    error.clear();
    EXPECT_FALSE(SKTypeface::FromData(SKData::CreateCopy("definitely not a font", 21), 0, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(SKTypeface::FromData(nullptr));
    EXPECT_EQ(SKTypeface::FaceCount(*SKData::CreateCopy("nope", 4)), 0);

    // A face index the file does not have.
    error.clear();
    EXPECT_FALSE(SKTypeface::FromFile(InterFile(), 3, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(SKTypeface::FromFile(InterFile(), -1));

    // A truncated font file.
    auto bytes = SKData::Create(InterFile());
    ASSERT_TRUE(bytes);
    EXPECT_FALSE(SKTypeface::FromData(SKData::CreateCopy(bytes->Data(), 64)));
}

TEST(FontManagerTest, MatchesInstalledFamiliesAndCharacters) {
    auto manager = SKFontManager::Default();
    const auto families = manager->GetFontFamilies();
    EXPECT_NE(std::find(families.begin(), families.end(), "Inter"), families.end());
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));

    auto bold = manager->MatchFamily("inter", SKFontStyle::BoldItalic());
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->FamilyName(), "Inter");
    EXPECT_EQ(bold->FontStyle(), SKFontStyle::BoldItalic());
    EXPECT_EQ(manager->MatchFamily("Inter", SKFontStyle::BoldItalic()), bold) << "the same face is shared";
    EXPECT_FALSE(manager->MatchFamily("No Such Family 7f3a"));

    // The 18 static faces, and the named instances of the variable Inter when that package is installed too.
    auto styles = manager->GetFontStyles("Inter");
    EXPECT_GE(styles->Count(), 18);
    auto medium = styles->CreateTypeface(SKFontStyle(500, 5, SKFontStyleSlant::Upright));
    ASSERT_TRUE(medium);
    EXPECT_EQ(medium->FontWeight(), 500);
    EXPECT_EQ(manager->GetFontStyles("No Such Family 7f3a")->Count(), 0);

    auto withA = manager->MatchCharacter("Inter", SKFontStyle::Normal(), {}, U'A');
    ASSERT_TRUE(withA);
    EXPECT_EQ(withA->FamilyName(), "Inter");
    EXPECT_FALSE(manager->MatchCharacter(0x10FFFD)) << "a private-use code point no font has";
}

TEST(TypefaceTest, OneTypefaceServesManyThreads) {
    auto inter = Inter();
    ASSERT_TRUE(inter);
    const std::string text = "The quick brown fox jumps over the lazy dog";
    auto outlines = [&] {
        SKFont font(inter, 17);
        std::vector<SKPath> paths;
        for (uint16_t g : font.GetGlyphs(text)) paths.push_back(font.GetGlyphPath(g));
        return paths;
    };
    const std::vector<SKPath> expected = outlines();
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int round = 0; round < 20; ++round)
                if (outlines() != expected) ++mismatches;
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

TEST(TypefaceTest, DefaultTypefaceIsASystemSansSerif) {
    auto typeface = SKTypeface::Default();
    ASSERT_TRUE(typeface) << "no fonts installed";
    EXPECT_NE(typeface->GetGlyph(U'a'), 0);
    EXPECT_EQ(SKFont().Typeface(), typeface);
    EXPECT_EQ(SKFont(nullptr, 10).Typeface(), typeface);
}
