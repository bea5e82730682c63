#include <gtest/gtest.h>

#include <thread>

#include "TestFonts.h"
#include "fonts/DefaultFont.h"
#include "fonts/DocumentFontsService.h"
#include "fonts/FontLoadException.h"
#include "fonts/GlyphTypeface.h"
#include "fonts/GoogleFontFace.h"
#include "fonts/MissingFontsService.h"
#include "fonts/SystemFontFace.h"

namespace Ostrel::Fonts {
namespace {

using Testing::TestCatalogue;

TEST(FontsServiceTests, ProvidersAreAskedInOrderAndADocumentProviderComesFirst) {
    TestCatalogue catalogue;
    auto& fonts = *catalogue.Service;
    ASSERT_EQ(fonts.Providers().size(), 3u); // UI family, system, web catalogue
    EXPECT_EQ(fonts.FindFamily("DejaVu Sans")->ProviderType(), FontProviderType::System);

    auto document =
        std::make_shared<DocumentFontsService>(catalogue.Service, std::make_shared<MissingFontsService>(), nullptr);
    ASSERT_TRUE(document->LoadFontDirectly("DejaVu Sans", Testing::ReadFont(Testing::DejaVuSansBold)));
    int lists = 0;
    std::vector<std::string> changed;
    fonts.FontListChanged().Subscribe([&lists] { ++lists; });
    fonts.FontsChanged().Subscribe([&changed](const std::string& family) { changed.push_back(family); });

    fonts.RegisterProvider(document, true);
    EXPECT_EQ(fonts.Providers().front(), document);
    EXPECT_EQ(fonts.FindFamily("DejaVu Sans")->ProviderType(), FontProviderType::Embedded);
    EXPECT_EQ(fonts.FindFace("DejaVu Sans", nullptr)->Kind(), FontFaceKind::Embedded);
    EXPECT_EQ(lists, 1);

    fonts.UnregisterProvider(document);
    EXPECT_EQ(fonts.FindFamily("DejaVu Sans")->ProviderType(), FontProviderType::System);
    EXPECT_EQ(lists, 2);
    fonts.UnregisterProvider(document); // not registered: nothing
    EXPECT_EQ(lists, 2);

    // A family that becomes available is announced by name.
    auto extra = std::make_shared<DocumentFontsService>(catalogue.Service, nullptr, nullptr);
    ASSERT_TRUE(extra->LoadFontDirectly("Brand New", Testing::ReadFont(Testing::DejaVuSans)));
    fonts.RegisterProvider(extra, true);
    EXPECT_EQ(changed, std::vector<std::string>{"Brand New"});
    EXPECT_TRUE(fonts.LoadingTask().IsCompleted());
}

TEST(FontsServiceTests, FindFaceForms) {
    TestCatalogue catalogue;
    auto& fonts = *catalogue.Service;
    MissingFontsService missing;

    EXPECT_EQ(fonts.FindFace("", &missing), DefaultFont::Face());
    EXPECT_EQ(fonts.DefaultFace()->Key(), "Inter-Regular");
    EXPECT_EQ(fonts.FindFace("DejaVuSerif-Bold", &missing)->Family(), "DejaVu Serif");
    auto absent = fonts.FindFace("NoSuchFont-Bold", &missing);
    EXPECT_EQ(absent->Kind(), FontFaceKind::Missing);
    EXPECT_EQ(fonts.FindFace("NoSuchFont-Bold", &missing), absent); // recorded once
    EXPECT_EQ(missing.MissingFonts().size(), 1u);
    EXPECT_EQ(fonts.FindFace("NoSuchFont-Bold", nullptr), DefaultFont::Face());

    EXPECT_EQ(fonts.FindFace("DejaVu Sans", 700, false, 5)->Key(), "DejaVuSans-Bold");
    EXPECT_EQ(fonts.FindFace("DejaVu Sans", 700, true, 5), nullptr);
    EXPECT_EQ(fonts.FindFace("Nowhere", 400, false, 5), nullptr);

    auto document = std::make_shared<DocumentFontsService>(catalogue.Service, nullptr, nullptr);
    ASSERT_TRUE(document->LoadFontDirectly("PdfFont", Testing::ReadFont(Testing::DejaVuSans)));
    EXPECT_EQ(fonts.FindFace("PdfFont", std::shared_ptr<IFontProvider>()), nullptr);
    EXPECT_EQ(fonts.FindFace("PdfFont", std::static_pointer_cast<IFontProvider>(document))->Kind(),
              FontFaceKind::Embedded);
    EXPECT_EQ(fonts.FindFace("DejaVuSans-Bold", std::static_pointer_cast<IFontProvider>(document))->Kind(),
              FontFaceKind::System);
}

TEST(FontsServiceTests, FamiliesByFilterWithoutRepeats) {
    TestCatalogue catalogue;
    auto& fonts = *catalogue.Service;
    const auto all = fonts.GetFamilies(FontFilterType::All);
    // Inter is both the UI family and an installed font: listed once, from the UI family.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& f) { return f->Name() == "Inter"; }), 1);
    EXPECT_EQ(fonts.FindFamily("Inter"), all.front());
    EXPECT_EQ(fonts.AllFonts().size(), all.size());
    EXPECT_EQ(fonts.GetFamilies(FontFilterType::System).size(), all.size());
    EXPECT_TRUE(fonts.GetFamilies(FontFilterType::Google).empty()); // no web catalogue in this build
    EXPECT_TRUE(fonts.IsAvailable("KacstOne"));
    EXPECT_FALSE(fonts.IsAvailable("Helvetica"));
    EXPECT_EQ(fonts.GetFaces("Inter").size(), 18u);
    EXPECT_TRUE(fonts.GetFaces("Helvetica").empty());
}

TEST(FontsServiceTests, CharactersTheFaceLacksFallBackToAFontThatHasThem) {
    TestCatalogue catalogue;
    catalogue.Settings->SetEmojiType(EmojiType::Noto);
    auto& fonts = *catalogue.Service;
    const auto inter = fonts.DefaultFace();
    struct Case {
        const char* what;
        char32_t codepoint;
        const char* culture;
        const char* family; // nullptr: any family that has the glyph
    } cases[] = {
        {"CJK", U'中', "zh-CN", "WenQuanYi Micro Hei"},
        {"emoji", U'😀', nullptr, "Noto Color Emoji"},
        {"Hebrew", U'א', "he-IL", nullptr},
        {"Arabic", U'ب', "ar", nullptr},
        {"Latin in a font that has it", U'A', nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FontFace::Ptr face;
        const std::optional<std::string> culture = c.culture ? std::optional<std::string>(c.culture) : std::nullopt;
        ASSERT_TRUE(fonts.TryMatchCharacter(c.codepoint, *inter, culture, face));
        ASSERT_NE(face, nullptr);
        if (c.family) {
            EXPECT_EQ(face->Family(), c.family);
        }
        ASSERT_NE(face->GlyphTypeface(), nullptr); // made by the match
        EXPECT_NE(face->GlyphTypeface()->GetGlyph(c.codepoint), 0);
        FontFace::Ptr again;
        ASSERT_TRUE(fonts.TryMatchCharacter(c.codepoint, *inter, culture, again));
        EXPECT_EQ(again, face);
    }
    FontFace::Ptr none = inter;
    EXPECT_FALSE(fonts.TryMatchCharacter(U'\U0010FFFD', *inter, std::nullopt, none));
    EXPECT_EQ(none, nullptr);

    // The registered family's face with the requested style is preferred.
    FontFace::Ptr bold;
    ASSERT_TRUE(fonts.TryMatchCharacter(U'ב', *fonts.FindFace("Inter-Bold", nullptr), std::string("he"), bold));
    if (bold->Family() == "DejaVu Sans") {
        EXPECT_EQ(bold->Key(), "DejaVuSans-Bold");
    }
}

TEST(FontsServiceTests, EmojiFaceFollowsTheSetting) {
    TestCatalogue catalogue;
    auto& fonts = *catalogue.Service;
    // The default set (Microsoft) is not installed here: the system's emoji font stands in.
    EXPECT_EQ(fonts.GetEmojiFace()->Family(), "Noto Color Emoji");
    catalogue.Settings->SetEmojiType(EmojiType::Noto);
    EXPECT_EQ(fonts.GetEmojiFace()->Family(), "Noto Color Emoji");
    EXPECT_STREQ(FontsService::EmojiFamilyName(EmojiType::Apple), "Apple Color Emoji");
    // Without any emoji font the default face answers.
    TestCatalogue bare(nullptr, Testing::EmptyFontManager());
    EXPECT_EQ(bare.Service->GetEmojiFace(), DefaultFont::Face());
}

TEST(FontsServiceTests, BoldAndItalicVariants) {
    TestCatalogue catalogue;
    auto& fonts = *catalogue.Service;
    auto face = [&fonts](const char* key) { return fonts.FindFace(key, nullptr); };
    struct Case {
        const char* from;
        bool bold; // else italic
        bool all;
        const char* expected;
    } cases[] = {
        {"Inter-Regular", true, false, "Inter-Bold"},
        {"Inter-Italic", true, false, "Inter-BoldItalic"},
        {"Inter-Bold", true, true, "Inter-Regular"},
        {"Inter-BoldItalic", true, true, "Inter-Italic"},
        {"Inter-Bold", true, false, "Inter-Bold"},
        {"DejaVuSansMono", true, false, "DejaVuSansMono-Bold"},
        {"Inter-Medium", false, false, "Inter-MediumItalic"},
        {"Inter-MediumItalic", false, true, "Inter-Medium"},
        {"DejaVuSans", false, false, "DejaVuSans"},          // oblique only: no italic variant
        {"DejaVuSerif", false, false, "DejaVuSerif-Italic"}, // from the extra package
    };
    for (const auto& c : cases) {
        auto from = face(c.from);
        ASSERT_NE(from, nullptr) << c.from;
        auto result = c.bold ? fonts.GetBoldOrRegularFace(from, c.all) : fonts.GetItalicFace(from, c.all);
        EXPECT_EQ(result->Key(), c.expected) << c.from << (c.bold ? " bold" : " italic") << (c.all ? " all" : "");
    }
    auto missing = std::make_shared<MissingFontFace>("Nope");
    EXPECT_EQ(fonts.GetBoldOrRegularFace(missing, false), missing);
}

TEST(FontsServiceTests, UnloadableFacesDrawWithTheDefaultFontAndAreReportedOnce) {
    TestCatalogue catalogue;
    auto gone = std::make_shared<SystemFontFace>("Gone", "Gone", "Regular", 400, 5, FontStyleFlags::None,
                                                 "/nonexistent/gone.ttf", 0);
    EXPECT_EQ(catalogue.Service->GetGlyphTypeface(gone), DefaultFont::GlyphTypeface());
    EXPECT_EQ(catalogue.Service->GetTypeFace(gone), DefaultFont::Typeface());
    EXPECT_THROW(gone->EnsureGlyphTypeface(), FontLoadException);
    EXPECT_THROW(catalogue.Service->WaitLoading(gone).Get(), FontLoadException);
    auto face = catalogue.Service->FindFace("DejaVuSans", nullptr);
    const auto loaded = catalogue.Service->GetGlyphTypefaceAsync(face).Get();
    EXPECT_EQ(loaded, face->GlyphTypeface());
    EXPECT_EQ(catalogue.Service->GetGlyphTypeface(nullptr), DefaultFont::GlyphTypeface());
}

// A web-font catalogue served from the test fonts.
class LocalWebCatalogue final : public IWebFontCatalogue {
public:
    std::atomic<int> Downloads{0};
    gfx::SKData::Ptr Bytes = Testing::ReadFont(Testing::DejaVuSans);

    bool IsAvailable() const override { return true; }
    Task<std::vector<WebFontFamilyInfo>> LoadCatalogueAsync() override {
        return Task<std::vector<WebFontFamilyInfo>>::FromResult(std::vector<WebFontFamilyInfo>{
            {"Web Sans", {{"WebSans-Regular", "Regular", 400, 5, FontStyleFlags::None, "local:websans"}}}});
    }
    Task<gfx::SKData::Ptr> DownloadAsync(const WebFontFaceInfo& face) override {
        ++Downloads;
        EXPECT_EQ(face.Address, "local:websans");
        return Task<gfx::SKData::Ptr>::FromResult(Bytes);
    }
};

TEST(FontsServiceTests, WebFacesDownloadOnceAndFollowThePrivacySetting) {
    auto web = std::make_shared<LocalWebCatalogue>();
    TestCatalogue catalogue(web);
    auto& fonts = *catalogue.Service;
    auto family = fonts.FindFamily("Web Sans");
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(family->ProviderType(), FontProviderType::Google);
    auto face = family->Faces().front();
    EXPECT_EQ(face->ToString(), "[Google] WebSans-Regular");
    EXPECT_FALSE(face->IsDataAvailable());
    EXPECT_THROW(face->EnsureTypeface(), FontLoadException);

    std::vector<FontFace::Ptr> changed;
    fonts.FontChanged().Subscribe([&changed](const FontFace::Ptr& f) { changed.push_back(f); });
    fonts.WaitLoading(face).Get();
    EXPECT_TRUE(face->IsDataAvailable());
    EXPECT_EQ(changed, std::vector<FontFace::Ptr>{face});
    EXPECT_EQ(face->EnsureTypeface()->FamilyName(), "DejaVu Sans");
    fonts.WaitLoading(face).Get();
    EXPECT_EQ(web->Downloads, 1);

    catalogue.Settings->SetWebFontsAllowed(false);
    EXPECT_FALSE(fonts.IsAvailable("Web Sans"));
    catalogue.Settings->SetWebFontsAllowed(true);
    fonts.LoadingTask().Wait();
    EXPECT_TRUE(fonts.IsAvailable("Web Sans"));

    // A download that is not a font is refused and nothing is kept.
    auto other = std::make_shared<LocalWebCatalogue>();
    other->Bytes = gfx::SKData::CreateCopy("<html>not found</html>", 22);
    TestCatalogue second(other);
    auto webFace = second.Service->FindFace("WebSans-Regular", nullptr);
    EXPECT_THROW(second.Service->WaitLoading(webFace).Get(), FontLoadException);
    EXPECT_FALSE(webFace->IsDataAvailable());

    // Without a catalogue client there is nothing to download.
    TestCatalogue offline;
    auto unreachable = std::make_shared<GoogleFontFace>("X", "X-Regular", "Regular", 400, 5, FontStyleFlags::None, "x",
                                                        offline.Folder / "x.font");
    EXPECT_THROW(offline.Service->WaitLoading(unreachable).Get(), NotSupportedException);
}

TEST(FontsServiceTests, EightThreadsLookUpAndLoadAtOnce) {
    TestCatalogue catalogue;
    auto& fonts = *catalogue.Service;
    MissingFontsService missing;
    const char* keys[] = {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSerif", "Inter-Bold", "DejaVuSansMono"};
    const char32_t characters[] = {U'中', U'😀', U'א', U'ب', U'é', U'Ж'};
    std::vector<std::vector<std::shared_ptr<GlyphTypeface>>> seen(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                for (const char* key : keys) {
                    auto face = fonts.FindFace(key, &missing);
                    if (round == 0) seen[t].push_back(fonts.GetGlyphTypeface(face));
                    fonts.GetFaces(face->Family());
                }
                fonts.FindFace("Missing-" + std::to_string(round % 3), &missing);
                FontFace::Ptr fallback;
                fonts.TryMatchCharacter(characters[(t + round) % 6], *fonts.DefaultFace(), std::nullopt, fallback);
                fonts.GetEmojiFace();
                fonts.GetFamilies(FontFilterType::All);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // Every thread got the one glyph typeface each face made.
    for (int t = 1; t < 8; ++t) EXPECT_EQ(seen[t], seen[0]);
    EXPECT_EQ(missing.MissingFonts().size(), 3u);
}

} // namespace
} // namespace Ostrel::Fonts
