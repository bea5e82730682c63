#include <gtest/gtest.h>

#include <sstream>

#include "TestFonts.h"
#include "fonts/DocumentFontsService.h"
#include "fonts/FontExtensions.h"
#include "fonts/GlyphTypeface.h"
#include "fonts/MissingFontsService.h"
#include "platform/base/Exceptions.h"
#include "style/TextStyle.h"

namespace Ostrel::Fonts {
namespace {

using Testing::TestCatalogue;

// A package entry held in memory.
class MemoryEntry final : public IFontSourceEntry {
public:
    MemoryEntry(std::string name, gfx::SKData::Ptr bytes, bool opens = true)
        : m_name(std::move(name)), m_bytes(std::move(bytes)), m_opens(opens) {}
    std::string FullName() const override { return m_name; }
    std::uint64_t Length() const override { return m_bytes->Size(); }
    std::unique_ptr<std::istream> OpenWithStreamCopy() override {
        if (!m_opens) throw IOException("cannot open " + m_name);
        return std::make_unique<std::istringstream>(std::string(m_bytes->AsStringView()));
    }

private:
    std::string m_name;
    gfx::SKData::Ptr m_bytes;
    bool m_opens;
};

std::shared_ptr<EmbeddedFontFace> Description(std::string family, std::string postScript, std::string fileName) {
    EmbeddedFontFace::Info info;
    info.FamilyName = std::move(family);
    info.PostScriptName = std::move(postScript);
    info.FileName = std::move(fileName);
    return std::make_shared<EmbeddedFontFace>(std::move(info));
}

std::shared_ptr<TextStyle> StyleWith(FontFace::Ptr face) {
    auto style = std::make_shared<TextStyle>();
    style->SetFontFace(std::move(face));
    return style;
}

class FakeTextLayer final : public IFontTextLayer {
public:
    std::vector<std::shared_ptr<TextStyle>> Styles;
    int Refreshes = 0;
    std::vector<std::shared_ptr<TextStyle>> FontTextStyles() override { return Styles; }
    void RefreshAfterFontChange() override { ++Refreshes; }
};

class FakeDocument final : public IFontsDocument {
public:
    std::vector<std::shared_ptr<TextStyle>> Styles;
    std::vector<std::shared_ptr<TextStyle>> UsedTextStyles() override { return Styles; }
};

TEST(DocumentFontsTests, AFontRegisteredFromBytesIsFoundByItsKey) {
    TestCatalogue catalogue;
    auto owner = std::make_shared<DocumentFontsService>(catalogue.Service, nullptr, nullptr);
    auto& fonts = *owner;
    const auto bytes = Testing::ReadFont(Testing::DejaVuSansBold);
    ASSERT_TRUE(fonts.LoadFontDirectly("ABCDEF+Brand", bytes));
    auto face = fonts.FindFace("ABCDEF+Brand");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->Kind(), FontFaceKind::Embedded);
    EXPECT_EQ(face->Family(), "ABCDEF+Brand");
    EXPECT_EQ(face->Weight(), 700);
    EXPECT_NE(fonts.FindFamily("abcdef+brand"), nullptr);
    EXPECT_EQ(face->EnsureGlyphTypeface()->Typeface()->FamilyName(), "DejaVu Sans");

    auto embedded = fonts.EmbeddedFonts();
    ASSERT_EQ(embedded.size(), 1u);
    EXPECT_EQ(embedded[0]->FileName().size(), 40u + 4u); // SHA-1 and ".ttf"
    EXPECT_EQ(embedded[0]->DataPath(), "fonts/" + embedded[0]->FileName());
    EXPECT_EQ(fonts.GetFontBytes(embedded[0]->FileName()), bytes);
    EXPECT_EQ(fonts.GetFontBytes(embedded[0]->DataPath()), bytes);
    EXPECT_THROW(fonts.GetFontBytes("other.ttf"), KeyNotFoundException);

    std::shared_ptr<EmbeddedFontFace> found;
    EXPECT_TRUE(fonts.TryGetFontFace("ABCDEF+Brand", found));
    EXPECT_EQ(found, embedded[0]);
    EXPECT_FALSE(fonts.TryGetFontFace("Nope", found));

    // Bytes that are not a font are refused; nothing is registered.
    EXPECT_FALSE(fonts.LoadFontDirectly("Junk", gfx::SKData::CreateCopy("GIF89a....", 10)));
    EXPECT_FALSE(fonts.LoadFontDirectly("", bytes));
    EXPECT_EQ(fonts.EmbeddedFonts().size(), 1u);
}

TEST(DocumentFontsTests, PackageFontsAreReadAndTheirDescriptionsLoaded) {
    TestCatalogue catalogue;
    auto owner = std::make_shared<DocumentFontsService>(catalogue.Service, nullptr, nullptr);
    auto& fonts = *owner;
    const auto sans = Testing::ReadFont(Testing::DejaVuSans);
    const auto bold = Testing::ReadFont(Testing::DejaVuSansBold);
    const auto sansName = DocumentFontsService::FileNameOf(*sans);
    const auto boldName = DocumentFontsService::FileNameOf(*bold);
    fonts
        .FillSourceFontsAsync({std::make_shared<MemoryEntry>("fonts/" + sansName, sans),
                               std::make_shared<MemoryEntry>("FONTS/" + boldName, bold),
                               std::make_shared<MemoryEntry>("fonts/junk.ttf", gfx::SKData::CreateCopy("junk", 4))})
        .Get();
    EXPECT_EQ(fonts.GetFontBytes(sansName)->Size(), sans->Size());
    EXPECT_EQ(fonts.GetFontBytes("fonts/" + boldName)->Size(), bold->Size());

    int changes = 0;
    auto subscription = fonts.FamiliesChanged().Subscribe([&changes] { ++changes; });
    fonts
        .LoadFontsInfoAsync({Description("DejaVu Sans", "DejaVuSans", sansName),
                             Description("Gone Family", "Gone-Regular", "absent.ttf"),
                             Description("Junk", "Junk-Regular", "junk.ttf"),
                             Description("DejaVu Sans", "DejaVuSans-Bold", boldName)})
        .Get();
    const auto embedded = fonts.EmbeddedFonts();
    ASSERT_EQ(embedded.size(), 2u); // the missing and the damaged files are skipped
    EXPECT_EQ(embedded[0]->Key(), "DejaVuSans");
    EXPECT_EQ(embedded[1]->Key(), "DejaVuSans-Bold");
    EXPECT_EQ(embedded[1]->Weight(), 700); // read from the font, not the description
    EXPECT_EQ(embedded[1]->Name(), "Bold");
    EXPECT_EQ(fonts.GetFamilies().size(), 1u);
    EXPECT_EQ(fonts.FindFamily("DejaVu Sans")->Faces().size(), 2u);
    EXPECT_EQ(changes, 1);

    // An entry that cannot be opened fails the read.
    EXPECT_THROW(fonts.FillSourceFontsAsync({std::make_shared<MemoryEntry>("fonts/x.ttf", sans, false)}).Get(),
                 IOException);
    EXPECT_TRUE(fonts.FillSourceFontsAsync({}).IsCompleted());
}

TEST(DocumentFontsTests, EmbeddedFacesReplaceMissingFacesOfTheSameName) {
    TestCatalogue catalogue;
    auto missing = std::make_shared<MissingFontsService>();
    auto owner = std::make_shared<DocumentFontsService>(catalogue.Service, missing, nullptr);
    auto& fonts = *owner;
    ASSERT_TRUE(fonts.LoadFontDirectly("Brand-Bold", Testing::ReadFont(Testing::DejaVuSansBold)));
    auto sharedStyle = StyleWith(missing->GetOrCreateMissingFace("Brand-Bold"));
    auto otherMissing = StyleWith(missing->GetOrCreateMissingFace("Other"));
    auto system = StyleWith(catalogue.Service->FindFace("DejaVuSans", nullptr));
    auto layer = std::make_shared<FakeTextLayer>();
    layer->Styles = {StyleWith(missing->GetOrCreateMissingFace("Brand-Bold")), otherMissing};
    auto untouched = std::make_shared<FakeTextLayer>();
    untouched->Styles = {system};

    fonts.ApplyEmbeddedFonts({sharedStyle, system}, {}, {layer, untouched}, {}).Get();
    EXPECT_EQ(std::dynamic_pointer_cast<FontFace>(sharedStyle->FontFace())->Kind(), FontFaceKind::Embedded);
    EXPECT_EQ(std::dynamic_pointer_cast<FontFace>(layer->Styles[0]->FontFace())->Kind(), FontFaceKind::Embedded);
    EXPECT_EQ(std::dynamic_pointer_cast<FontFace>(otherMissing->FontFace())->Kind(), FontFaceKind::Missing);
    EXPECT_EQ(std::dynamic_pointer_cast<FontFace>(system->FontFace())->Kind(), FontFaceKind::System);
    EXPECT_EQ(layer->Refreshes, 1);
    EXPECT_EQ(untouched->Refreshes, 0);
}

TEST(DocumentFontsTests, UsedFontsAreEmbeddedWithTheirFiles) {
    TestCatalogue catalogue;
    auto document = std::make_shared<FakeDocument>();
    auto& service = *catalogue.Service;
    auto missing = std::make_shared<MissingFontsService>();
    document->Styles = {
        StyleWith(service.FindFace("DejaVuSans", nullptr)), StyleWith(service.FindFace("DejaVuSans-Bold", nullptr)),
        StyleWith(service.FindFace("DejaVuSans", nullptr)), StyleWith(service.FindFace("Inter-Italic", nullptr)),
        StyleWith(missing->GetOrCreateMissingFace("Gone"))};
    auto owner = std::make_shared<DocumentFontsService>(catalogue.Service, missing, document);
    auto& fonts = *owner;
    auto used = fonts.GetUsedEmbeddableFonts();
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(used[0]->Name(), "DejaVu Sans");
    EXPECT_EQ(used[0]->Faces().size(), 2u);
    EXPECT_EQ(used[1]->Name(), "Inter");
    EXPECT_EQ(used[1]->Faces().size(), 1u);

    ASSERT_TRUE(fonts.LoadFontDirectly("Earlier", Testing::ReadFont(Testing::DejaVuSans)));
    fonts.EmbedFonts({used[0]}).Get();
    const auto embedded = fonts.EmbeddedFonts();
    ASSERT_EQ(embedded.size(), 2u); // the former set is gone
    EXPECT_EQ(embedded[0]->Key(), "DejaVuSans");
    EXPECT_EQ(embedded[1]->Key(), "DejaVuSans-Bold");
    EXPECT_EQ(fonts.GetFontBytes(embedded[1]->FileName())->Size(), Testing::ReadFont(Testing::DejaVuSansBold)->Size());
    EXPECT_EQ(embedded[1]->EnsureGlyphTypeface()->Typeface()->PostScriptName(), "DejaVuSans-Bold");
    EXPECT_EQ(fonts.FindFace("Earlier"), nullptr);
}

TEST(DocumentFontsTests, EmbeddingPermissionFollowsTheFontsLicenceBits) {
    const auto dejavu = Testing::ReadFont(Testing::DejaVuSans);
    auto withFsType = [&dejavu](std::uint16_t fsType) {
        auto typeface = gfx::SKTypeface::FromData(dejavu);
        auto os2 = typeface->GetTableData(gfx::SKTypeface::Tag("OS/2"));
        // Find the OS/2 table in the file and patch its fsType (offset 8).
        std::vector<std::uint8_t> bytes(dejavu->AsSpan().begin(), dejavu->AsSpan().end());
        auto at = std::search(bytes.begin(), bytes.end(), os2->AsSpan().begin(), os2->AsSpan().end());
        EXPECT_NE(at, bytes.end());
        at[8] = std::uint8_t(fsType >> 8);
        at[9] = std::uint8_t(fsType);
        return gfx::SKTypeface::FromData(gfx::SKData::Create(std::move(bytes)));
    };
    struct Case {
        std::uint16_t fsType;
        bool allowed;
    } cases[] = {{0x0000, true}, {0x0002, false}, {0x0004, true}, {0x0008, true},
                 {0x0006, true}, {0x0200, false}, {0x0208, false}};
    for (const auto& c : cases)
        EXPECT_EQ(FontExtensions::IsAcceptEmbeding(withFsType(c.fsType)), c.allowed) << c.fsType;
    EXPECT_TRUE(FontExtensions::IsAcceptEmbeding(gfx::SKTypeface::FromFile(Testing::InterRegular)));
    EXPECT_FALSE(FontExtensions::IsAcceptEmbeding(nullptr));
}

} // namespace
} // namespace Ostrel::Fonts
