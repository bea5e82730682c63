#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include <hb.h>

#include "TestFonts.h"
#include "app/container/GeneratedTypeFactory.h"
#include "fonts/DefaultFont.h"
#include "fonts/EmbeddedUiFontsProvider.h"
#include "fonts/FontPreviews.h"
#include "fonts/FontsRows.h"
#include "fonts/FontsService.h"
#include "fonts/GlyphTypeface.h"
#include "fonts/MissingFontsService.h"
#include "support/TempDir.h"

namespace Ostrel::Fonts {
namespace {

TEST(MissingFontsTests, OneFacePerNameFromManyThreadsAndRemoval) {
    MissingFontsService missing;
    std::atomic<int> changes{0};
    auto subscription = missing.MissingFontsChanged().Subscribe([&changes] { ++changes; });
    std::vector<std::shared_ptr<MissingFontFace>> faces(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) faces[t] = missing.GetOrCreateMissingFace("Brand Sans");
            missing.GetOrCreateMissingFace("Other " + std::to_string(t % 2));
        });
    for (auto& thread : threads) thread.join();
    for (const auto& face : faces) EXPECT_EQ(face, faces[0]);
    EXPECT_EQ(missing.MissingFonts().size(), 3u);
    EXPECT_EQ(changes, 3); // once per new name
    EXPECT_EQ(missing.MissingFonts()[0]->Family(), "Brand Sans");

    const std::vector<std::string> names = {"Brand Sans", "Other 0", "Never listed"};
    missing.RemoveMissingFonts(names);
    EXPECT_EQ(changes, 4);
    ASSERT_EQ(missing.MissingFonts().size(), 1u);
    EXPECT_EQ(missing.MissingFonts()[0]->Family(), "Other 1");
    EXPECT_TRUE(missing.HasMissingFonts());
    // Asked again after removal, the name is missing again with a new face.
    EXPECT_NE(missing.GetOrCreateMissingFace("Brand Sans"), faces[0]);
}

TEST(MissingFontsTests, TheCompositionRootBuildsTheCatalogueServices) {
    auto factory =
        std::make_shared<const GeneratedTypeFactory>(std::vector<GeneratedTypeFactory::RowSource>{&AddFontsRows});
    EXPECT_NE(factory->Find(typeid(FontsService)), nullptr);
    PicoContainer container(factory);
    auto missing = container.Make<MissingFontsService>();
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->HasMissingFonts());
}

TEST(DefaultFontTests, InterRegularMeasuresAndKnowsItsMetrics) {
    auto face = DefaultFont::Face();
    EXPECT_EQ(face->Family(), "Inter");
    EXPECT_EQ(face->Key(), "Inter-Regular");
    EXPECT_TRUE(face->IsRegular());
    EXPECT_EQ(DefaultFont::FamilyName(), "Inter");
    EXPECT_EQ(DefaultFont::GlyphTypeface(), face->GlyphTypeface());
    EXPECT_EQ(DefaultFont::Typeface(), face->Typeface());

    const auto faces = DefaultFont::Faces();
    ASSERT_EQ(faces.size(), 18u);
    for (int weight = 100; weight <= 900; weight += 100) {
        EXPECT_EQ(std::count_if(faces.begin(), faces.end(), [weight](const auto& f) { return f->Weight() == weight; }),
                  2)
            << weight;
    }

    // Measure: HarfBuzz's shaped advances at 12 (kerning included), 0 for nothing.
    EXPECT_EQ(DefaultFont::Measure(""), 0);
    const auto& glyphs = *DefaultFont::GlyphTypeface();
    const float scale = 12.0f / glyphs.HorizontalScale();
    const float h = glyphs.GetGlyphAdvance(glyphs.GetGlyph(U'H')) * scale;
    EXPECT_FLOAT_EQ(DefaultFont::Measure("HHH"), 3 * h);
    EXPECT_LT(DefaultFont::Measure("AV"), DefaultFont::Measure("A") + DefaultFont::Measure("V")); // kerned
    EXPECT_GT(DefaultFont::Measure("Frame 1"), 30);

    const auto& metrics = DefaultFont::Metrics();
    auto os2 = glyphs.Typeface()->GetTableData(gfx::SKTypeface::Tag("OS/2"));
    ASSERT_TRUE(os2 && os2->Size() > 90);
    const int capHeight = std::int16_t(os2->Data()[88] << 8 | os2->Data()[89]);
    EXPECT_NEAR(metrics.CapHeight(), capHeight * scale, 1e-3);
    EXPECT_LT(metrics.Ascent(), 0);

    DefaultFont::Install();
    EXPECT_EQ(IFontFace::DefaultFace(), face);
}

TEST(FontPreviewTests, PreviewsAreDrawnOnceAndKeptInThePreviewsFolder) {
    Ostrel::Testing::TempDir folder;
    FontPreviews::SetFolder(folder / "Previews");
    auto family = EmbeddedUiFontsProvider::Shared()->FindFamily("Inter");
    ASSERT_NE(family, nullptr);
    auto copy = std::make_shared<FontFamily>("Inter", family->Faces());
    EXPECT_FALSE(copy->PreviewPathData());
    copy->LoadPreview().Get();
    ASSERT_TRUE(copy->PreviewPathData());
    EXPECT_EQ(copy->PreviewPathData()->front(), 'M');
    const auto file = FontPreviews::FileFor(folder / "Previews", "Inter");
    EXPECT_EQ(Ostrel::Testing::ReadAll(file), *copy->PreviewPathData());

    // A later family of that name reads the file instead of drawing.
    {
        std::ofstream out(file, std::ios::trunc);
        out << "M0 0L1 1Z";
    }
    auto later = std::make_shared<FontFamily>("Inter", family->Faces());
    later->LoadPreview().Get();
    EXPECT_EQ(*later->PreviewPathData(), "M0 0L1 1Z");

    // Names that differ only in unsafe characters never share a file, and stay inside the folder.
    EXPECT_NE(FontPreviews::FileFor("/p", "A/B"), FontPreviews::FileFor("/p", "A:B"));
    EXPECT_EQ(FontPreviews::FileFor("/p", "../../etc/passwd").parent_path(), "/p");

    // A family without faces cannot be previewed.
    auto empty = std::make_shared<FontFamily>("Empty", std::vector<FontFace::Ptr>{});
    EXPECT_ANY_THROW(empty->LoadPreview().Get());
    FontPreviews::SetFolder({});
}

} // namespace
} // namespace Ostrel::Fonts
