#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "../zip/ZipTestSupport.h"
#include "VuruTestDocument.h"
#include "app/base/ShortGuid.h"
#include "fonts/EmbeddedFontFace.h"
#include "formats/native/VuruEntryRecords.h"
#include "formats/native/reading/DudeVeviza.h"
#include "formats/native/reading/VuruFileImageStorage.h"
#include "formats/native/reading/VuruPreviewExtractor.h"
#include "formats/native/records/DocumentRecords.h"
#include "formats/native/writing/VuruDocumentSerializationService.h"
#include "formats/native/writing/VuruZipExtensions.h"
#include "formats/zip/InvalidDataException.h"
#include "formats/zip/ZipArchiveEntry.h"
#include "imaging/ImagingTestSupport.h"
#include "model/RectangleLayer.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/media/Bitmap.h"
#include "render/imaging/CachedImage.h"
#include "storage/content/IFileContentSource.h"
#include "storage/io/FileStream.h"
#include "storage/io/MemoryStream.h"
#include "storage/stores/HistoryPoint.h"
#include "style/ColorVariable.h"
#include "style/SharedStyle.h"
#include "support/TempDir.h"

using namespace Ostrel;
using namespace Ostrel::Formats;
using namespace Ostrel::Formats::Testing;
using namespace Ostrel::Testing;
namespace fs = std::filesystem;

namespace {

const char* s_fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::shared_ptr<gfx::SKData> FileData(const char* path) {
    auto bytes = Storage::FileSystem::ReadAllBytes(path);
    return gfx::SKData::Create(std::move(bytes));
}

// A picture in the document's image cache, with its PNG bytes at hand.
std::shared_ptr<Rendering::CachedImage> AddPng(VuruTestDocument& document, int width, int height) {
    auto png = MakePng(width, height);
    auto stream = StreamOf(png);
    auto image = document.imageCache->Add(Rendering::ImageSourceType::File, *stream, ".png");
    image->Loaded().Wait();
    return image;
}

// What a save made: entry names with their compression methods, and each entry's content.
struct Package {
    std::vector<std::pair<std::string, std::uint16_t>> entries;
    std::map<std::string, std::string> content;
};

Package ReadPackage(const fs::path& path) {
    auto bytes = Storage::FileSystem::ReadAllBytes(path);
    auto archive = ReadZip(bytes);
    Package package;
    for (const auto& entry : archive->Entries()) {
        package.entries.emplace_back(entry->FullName(), entry->CompressionMethod());
        package.content[entry->FullName()] = ReadEntry(*entry);
    }
    return package;
}

std::string ShortId(const Guid& id) { return ShortGuid::ToShortGuid(id); }

std::shared_ptr<Storage::IFileContentSource> SourceOf(const fs::path& path) {
    return std::make_shared<Storage::VazFileSource>(path.string());
}

VuruDocumentData Load(const fs::path& path, const std::shared_ptr<VuruTestDocument>& into,
                      std::vector<RozaRedareRarivu>* statuses = nullptr) {
    std::shared_ptr<Storage::Stream> stream =
        std::make_shared<Storage::FileStream>(path, Storage::FileMode::Open, Storage::FileAccess::Read);
    DudeVeviza loader(SourceOf(path), into, [statuses](RozaRedareRarivu status) {
        if (statuses) statuses->push_back(status);
    });
    auto data = loader.LoadVuruAsync(stream).Get();
    stream->Dispose();
    return data;
}

void WriteZip(const fs::path& path, const std::vector<ZipEntrySpec>& entries) {
    auto bytes = MakeZip(entries);
    WriteAll(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A document of two pages with a shared image, an embedded font, a kept workspace text and a preview.
std::shared_ptr<VuruTestDocument> RichDocument() {
    auto document = VuruTestDocument::Make();
    document->AddPage("First");
    document->selectedPage = document->AddPage("Second");
    document->images.push_back(AddPng(*document, 4, 3));
    EXPECT_TRUE(document->fonts->LoadFontDirectly("DejaVu Sans", FileData(s_fontPath)));
    document->workspaces.emplace_back("workspace/notes.txt", "kept text");
    document->snapshot = [] { return gfx::SKImage::FromEncodedData(MakePng(8, 8)); };
    auto page = document->root->Pages()[1];
    page->Layers().Add(Vaz::Testing::Box(0, 0, 10, 10)); // a layer: the page has something to show
    return document;
}

} // namespace

TEST(VuruPackageTests, ThePackageHoldsItsEntriesInOrderWithTheirMethods) {
    TempDir temp;
    auto path = temp / "doc.vuru";
    auto document = RichDocument();
    VuruDocumentSerializationService service;
    service.Serialize(path, document, false).Get();

    auto package = ReadPackage(path);
    auto pages = document->root->Pages();
    auto image = document->images[0];
    auto font = document->fonts->EmbeddedFonts().at(0);
    const std::vector<std::pair<std::string, std::uint16_t>> expected = {
        {"pages/" + ShortId(pages[0]->Id()) + ".json", ZipArchiveEntry::Deflated},
        {"pages/" + ShortId(pages[1]->Id()) + ".json", ZipArchiveEntry::Deflated},
        {"document.json", ZipArchiveEntry::Deflated},
        {"images/" + image->OutputFileName(), ZipArchiveEntry::Stored},
        {font->DataPath(), ZipArchiveEntry::Deflated},
        {"workspace/notes.txt", ZipArchiveEntry::Deflated},
        {"meta.json", ZipArchiveEntry::Deflated},
        {"preview.webp", ZipArchiveEntry::Stored},
    };
    EXPECT_EQ(package.entries, expected);
    EXPECT_EQ(package.content["workspace/notes.txt"], "\xEF\xBB\xBFkept text");
    EXPECT_EQ(package.content[font->DataPath()], AsText(Storage::FileSystem::ReadAllBytes(s_fontPath)));
    EXPECT_TRUE(package.content["preview.webp"].starts_with("RIFF"));
    EXPECT_EQ(document->snapshotScale, 4);
    EXPECT_EQ(document->snapshotLimit, 1024);
    EXPECT_TRUE(VuruZipExtensions::IsVuruZipValid(path));
}

TEST(VuruPackageTests, MetaAndDocumentRecordsHaveTheirExactBytes) {
    TempDir temp;
    auto path = temp / "doc.vuru";
    auto document = VuruTestDocument::Make();
    auto first = document->AddPage("First");
    document->selectedPage = document->AddPage("Second");
    document->root->SetSmallNudge(2);
    document->fromFigma = true;
    VuruDocumentSerializationService::IncludePreview = false;
    VuruDocumentSerializationService service;
    service.Serialize(path, document, false).Get();
    VuruDocumentSerializationService::IncludePreview = true;
    auto package = ReadPackage(path);
    EXPECT_EQ(package.content["meta.json"], R"({"version":3,"app":"ostrel","variant":"Standalone","appVersion":null})");
    EXPECT_EQ(package.content["document.json"], R"({"id":")" + ShortId(document->root->Id()) +
                                                    R"(","fromFigma":true,"currentPageIndex":1,"nudge":[2,10],)" +
                                                    R"("pages":[")" + ShortId(first->Id()) + R"(",")" +
                                                    ShortId(document->selectedPage->Id()) + R"("]})");
    EXPECT_EQ(package.entries.back().first, "meta.json"); // no preview while it is switched off

    VuruMetaSource::SetAppVersion("1.4.2.0");
    VuruMetaSource::SetSignedInEmail([] { return std::optional<std::string>("ana@example.com"); });
    Storage::MemoryStream meta;
    VuruEntryRecords::WriteMeta(meta);
    VuruMetaSource::SetAppVersion(std::nullopt);
    VuruMetaSource::SetSignedInEmail(nullptr);
    EXPECT_EQ(AsText(meta.ToArray()),
              R"({"version":3,"app":"ostrel","variant":"Standalone","appVersion":"1.4.2.0","by":"ana@example.com"})");
}

TEST(VuruPackageTests, SaveAsWritesANewIdAndAPlainSaveKeepsIt) {
    TempDir temp;
    auto document = VuruTestDocument::Make();
    document->AddPage();
    VuruDocumentSerializationService service;
    service.Serialize(temp / "plain.vuru", document, false).Get();
    service.Serialize(temp / "as.vuru", document, true).Get();
    auto reopened = VuruTestDocument::Make();
    EXPECT_EQ(Load(temp / "plain.vuru", reopened).Id, document->root->Id());
    auto other = Load(temp / "as.vuru", VuruTestDocument::Make()).Id;
    EXPECT_NE(other, document->root->Id());
    EXPECT_FALSE(other.IsEmpty());
}

TEST(VuruPackageTests, ADocumentWithoutPagesFailsAfterThreeAttempts) {
    TempDir temp;
    auto path = temp / "doc.vuru";
    WriteAll(path, "the good file");
    ImageLogCapture log("Save       ");
    VuruDocumentSerializationService service;
    auto save = service.Serialize(path, VuruTestDocument::Make(), false);
    try {
        save.Get();
        FAIL() << "saved";
    } catch (const IOException& e) {
        EXPECT_STREQ(e.what(), "Archive save to the drive is failed. Check drive");
    }
    std::vector<std::string> failures;
    for (const auto& message : log.Messages())
        if (message.starts_with("Serialization FAILED")) failures.push_back(message);
    EXPECT_EQ(failures,
              (std::vector<std::string>{"Serialization FAILED. Attempt: 1", "Serialization FAILED. Attempt: 2",
                                        "Serialization FAILED. Attempt: 3"}));
    auto messages = log.Messages();
    const std::vector<std::string> firstAttempt(messages.begin(), messages.begin() + 8);
    EXPECT_EQ(firstAttempt,
              (std::vector<std::string>{"Saving vuru to zip stream", "FillPagesZipEntries", "FillDocumentZipEntry",
                                        "FillSharedLibsEntries", "WriteImagesToArchive", "WriteFontsToArchive",
                                        "WriteWorkspacesToArchive", "FillMetaZipEntry"}));
    EXPECT_EQ(ReadAll(path), "the good file");
}

TEST(VuruPackageTests, ForcedWebpStoresAndLinksImagesAsWebp) {
    TempDir temp;
    auto path = temp / "doc.vuru";
    auto document = VuruTestDocument::Make();
    document->AddPage();
    auto image = AddPng(*document, 4, 4);
    document->images.push_back(image);
    VuruDocumentSerializationService::ForceWebp = true;
    VuruDocumentSerializationService service;
    service.Serialize(path, document, false).Get();
    VuruDocumentSerializationService::ForceWebp = false;
    auto package = ReadPackage(path);
    const auto webp = "images/" + image->Hash() + ".webp";
    ASSERT_TRUE(package.content.contains(webp));
    EXPECT_TRUE(package.content[webp].starts_with("RIFF"));
    EXPECT_NE(package.content["document.json"].find(R"("images":[")" + image->Hash() + R"(.webp"])"),
              std::string::npos);
}

TEST(VuruPackageTests, AnEmptyEmbeddedFontIsLeftOutWithAWarning) {
    // A fonts service whose one face has a file of 0 bytes.
    TempDir temp;
    auto path = temp / "doc.vuru";
    auto document = VuruTestDocument::Make();
    document->AddPage();
    auto fonts = std::make_shared<Fonts::DocumentFontsService>(nullptr, nullptr, nullptr);
    auto fileName = fonts->AddFontBytes(gfx::SKData::Empty());
    Fonts::EmbeddedFontFace::Info info;
    info.FamilyName = "Empty";
    info.PostScriptName = "Empty-Regular";
    info.FileName = fileName;
    auto face = std::make_shared<Fonts::EmbeddedFontFace>(info);
    struct Wrapped final : Fonts::IDocumentFontsService {
        std::shared_ptr<Fonts::DocumentFontsService> inner;
        std::shared_ptr<Fonts::EmbeddedFontFace> face;
        Fonts::FontProviderType ProviderType() const override { return inner->ProviderType(); }
        Task<> LoadingTask() const override { return inner->LoadingTask(); }
        std::vector<Fonts::FontFamily::Ptr> Families() const override { return inner->Families(); }
        Fonts::FontFamily::Ptr FindFamily(std::string_view n) const override { return inner->FindFamily(n); }
        Fonts::FontFace::Ptr FindFace(std::string_view k) const override { return inner->FindFace(k); }
        Event<>& FamiliesChanged() override { return inner->FamiliesChanged(); }
        Event<const Fonts::FontFace::Ptr&>& FaceChanged() override { return inner->FaceChanged(); }
        std::vector<std::shared_ptr<Fonts::EmbeddedFontFace>> EmbeddedFonts() const override { return {face}; }
        std::vector<Fonts::FontFamily::Ptr> GetFamilies() const override { return {}; }
        bool TryGetFontFace(std::string_view, std::shared_ptr<Fonts::EmbeddedFontFace>&) const override {
            return false;
        }
        gfx::SKData::Ptr GetFontBytes(std::string_view n) const override { return inner->GetFontBytes(n); }
        gfx::SKData::Ptr TryGetFontBytes(std::string_view n) const override { return inner->TryGetFontBytes(n); }
        Task<> FillSourceFontsAsync(std::vector<std::shared_ptr<Fonts::IFontSourceEntry>> e) override {
            return inner->FillSourceFontsAsync(std::move(e));
        }
        Task<> LoadFontsInfoAsync(std::vector<std::shared_ptr<Fonts::EmbeddedFontFace>> f) override {
            return inner->LoadFontsInfoAsync(std::move(f));
        }
        Task<> ApplyEmbeddedFonts(const std::vector<std::shared_ptr<TextStyle>>&,
                                  const std::vector<std::shared_ptr<TextStyle>>&,
                                  const std::vector<std::shared_ptr<Fonts::IFontTextLayer>>&,
                                  const std::vector<std::shared_ptr<Fonts::IFontTextLayer>>&) override {
            return Task<>::CompletedTask();
        }
        bool LoadFontDirectly(const std::string&, gfx::SKData::Ptr) override { return false; }
        std::vector<Fonts::FontFamily::Ptr> GetUsedEmbeddableFonts() override { return {}; }
        Task<> EmbedFonts(std::vector<Fonts::FontFamily::Ptr>) override { return Task<>::CompletedTask(); }
    };
    auto wrapped = std::make_shared<Wrapped>();
    wrapped->inner = fonts;
    wrapped->face = face;
    document->fonts = wrapped;
    ImageLogCapture log("Save       ");
    VuruDocumentSerializationService service;
    service.Serialize(path, document, false).Get(); // saved at the first attempt, without the font's entry
    auto package = ReadPackage(path);
    EXPECT_FALSE(package.content.contains(face->DataPath()));
    auto messages = log.Messages();
    EXPECT_NE(
        std::find(messages.begin(), messages.end(), "The embedded font " + fileName + " has no bytes: not stored"),
        messages.end());
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& m) { return m.starts_with("Serialization FAILED"); }),
              0);
}

TEST(VuruPackageTests, TheCloudVersionStartsWithItsHistoryPointAndCarriesNoAssets) {
    TempDir temp;
    auto path = temp / "version.vuru";
    auto document = RichDocument();
    Storage::HistoryPoint point(Storage::HistoryPoint::Map{{Guid::Parse("6f9619ff-8b86-d011-b42d-00c04fc964ff"), 4}});
    VuruDocumentSerializationService service;
    service.SerializeCloudVersion(path, point, document).Get();
    auto package = ReadPackage(path);
    std::vector<std::string> names;
    for (const auto& [name, method] : package.entries) names.push_back(name);
    auto pages = document->root->Pages();
    EXPECT_EQ(names,
              (std::vector<std::string>{"historyPoint.json", "pages/" + ShortId(pages[0]->Id()) + ".json",
                                        "pages/" + ShortId(pages[1]->Id()) + ".json", "document.json", "meta.json"}));
    EXPECT_EQ(package.content["historyPoint.json"], R"({"UserPoints":{"6f9619ff-8b86-d011-b42d-00c04fc964ff":4}})");
}

TEST(VuruPackageTests, ASavedPackageOpensAgain) {
    TempDir temp;
    auto path = temp / "doc.vuru";
    auto document = RichDocument();
    auto variable = document->CreateOrUpdateVariable(
        ColorVariableData{Guid::NewGuid(), "Brand", gfx::SKColor(0xFF123456), ColorVariableType::Accent, 2});
    auto style = SharedStyle::Create(document->root);
    style->SetName("Card");
    document->sharedStyles.push_back(style);
    document->colorAssets.push_back(
        std::make_shared<VazColorAsset>(VazColorAsset{std::nullopt, Guid::NewGuid(), gfx::SKColor(0x80FF0000)}));
    auto box = std::make_shared<Vaz::RectangleLayer>(std::weak_ptr<Vaz::IDoc>(document->root));
    box->SetName("Box");
    box->SetLayerFlag(Vaz::LayerFlags::IsNameFixed, true); // a name of its own, so it is stored
    document->root->Pages()[0]->Layers().Add(box);
    VuruDocumentSerializationService service;
    service.Serialize(path, document, false).Get();

    auto reopened = VuruTestDocument::Make();
    std::vector<RozaRedareRarivu> statuses;
    auto data = Load(path, reopened, &statuses);
    EXPECT_EQ(statuses, (std::vector<RozaRedareRarivu>{RozaRedareRarivu::Unzipping, RozaRedareRarivu::Parsing,
                                                       RozaRedareRarivu::Finish}));
    EXPECT_FALSE(reopened->LayoutBlocker().IsBlocked());
    ASSERT_EQ(data.Pages.size(), 2u);
    EXPECT_EQ(data.Pages[0]->Name(), "First");
    EXPECT_EQ(data.Pages[1]->Name(), "Second");
    ASSERT_EQ(data.Pages[0]->Layers().Count(), 1);
    EXPECT_EQ(data.Pages[0]->Layers().At(0)->Name(), "Box");
    EXPECT_EQ(data.CurrentPageIndex, 1);
    ASSERT_TRUE(data.Metadata);
    EXPECT_EQ(data.Metadata->Version, 3);
    EXPECT_EQ(data.Metadata->App, "ostrel");
    ASSERT_EQ(data.ColorVariables.size(), 1u);
    EXPECT_EQ(data.ColorVariables[0]->Name(), "Brand");
    EXPECT_EQ(data.ColorVariables[0]->Type(), ColorVariableType::Accent);
    EXPECT_EQ(reopened->ColorVariables().size(), 1u); // registered in the document as it was read
    ASSERT_EQ(data.SharedStyles.size(), 1u);
    EXPECT_EQ(data.SharedStyles[0]->Id(), style->Id());
    ASSERT_EQ(data.ColorAssets.size(), 1u);
    EXPECT_EQ(data.ColorAssets[0]->Name, "80FF0000"); // a nameless colour comes back named by its colour
    ASSERT_EQ(data.FontFaces.size(), 1u);
    EXPECT_EQ(data.FontFaces[0]->FamilyName(), "DejaVu Sans");
    EXPECT_EQ(reopened->workspaces,
              (std::vector<std::pair<std::string, std::string>>{{"workspace/notes.txt", "kept text"}}));
    // Images are not read while opening: the package's storage reads them when asked.
    ASSERT_EQ(data.Images.size(), 1u);
    auto storages = reopened->imageCache->Storages();
    ASSERT_FALSE(storages.empty());
    EXPECT_NE(std::dynamic_pointer_cast<VuruFileImageStorage>(storages.back()), nullptr);
    auto stream = storages.back()->GetStream(document->images[0]->OutputFileName()).Get();
    ASSERT_TRUE(stream);
    EXPECT_EQ(ReadStream(*stream), AsText(MakePng(4, 3)));
}

TEST(VuruPackageTests, TheLoaderOrdersAndChoosesItsEntries) {
    TempDir temp;
    auto path = temp / "doc.vuru";
    const auto a = Guid::NewGuid(), b = Guid::NewGuid(), c = Guid::NewGuid();
    auto page = [](const Guid& id, const std::string& name) {
        return R"({"id":")" + ShortId(id) + R"(","name":")" + name + R"("})";
    };
    WriteZip(path, {{"pages/" + ShortId(a) + ".json", page(a, "A")},
                    {"pages/" + ShortId(b) + ".json", page(b, "B")},
                    {"pages/unknown.json", R"({"name":"U","layers":[{"_t":"HOLOGRAM","x":{"y":[1]}}]})"},
                    {"pages/" + ShortId(c) + ".json", page(c, "C, not listed")},
                    {"pages/old/" + ShortId(b) + ".json", page(b, "B, the larger copy of the same file name")},
                    {"document.json", R"({"id":")" + ShortId(a) + R"(","pages":[")" + ShortId(b) + R"(",")" +
                                          ShortId(a) + R"("],"unknown":{"deep":[[{"x":1}]]}})"},
                    {"meta.json", R"({"version":"three"})"}});
    ImageLogCapture log;
    auto data = Load(path, VuruTestDocument::Make());
    std::vector<std::string> names;
    for (const auto& p : data.Pages) names.push_back(p->Name());
    // Pages missing from the document's list come first, in size order; a layer of an unknown kind is skipped.
    EXPECT_EQ(names, (std::vector<std::string>{"U", "C, not listed", "B, the larger copy of the same file name", "A"}));
    EXPECT_EQ(data.Pages[0]->Layers().Count(), 0);
    // A damaged "meta.json" is logged and gives empty metadata.
    ASSERT_TRUE(data.Metadata);
    EXPECT_EQ(data.Metadata->Version, 0);
    EXPECT_FALSE(data.Metadata->App);
    EXPECT_FALSE(log.Messages().empty());

    // Only pages: they come largest first.
    WriteZip(path,
             {{"pages/" + ShortId(a) + ".json", page(a, "A")}, {"pages/" + ShortId(b) + ".json", page(b, "Bigger")}});
    data = Load(path, VuruTestDocument::Make());
    ASSERT_EQ(data.Pages.size(), 2u);
    EXPECT_EQ(data.Pages[0]->Name(), "Bigger");
    EXPECT_FALSE(data.Metadata->App);
}

TEST(VuruPackageTests, HostilePackagesAreRefusedWithAClearError) {
    TempDir temp;
    auto path = temp / "doc.vuru";
    struct Case {
        const char* what;
        std::vector<ZipEntrySpec> entries;
    };
    const std::vector<Case> cases = {
        {"bad JSON", {{"pages/p.json", R"({"id":)"}}},
        {"a wrong kind", {{"pages/p.json", "{}"}, {"document.json", R"({"currentPageIndex":"one"})"}}},
        {"a fraction for an integer", {{"pages/p.json", "{}"}, {"document.json", R"({"currentPageIndex":1.5})"}}},
        {"a type out of range", {{"document.json", R"({"colorVariables":[{"type":300}]})"}}},
        {"another format", {{"document.json", R"({"_class":"document"})"}}},
    };
    for (const auto& c : cases) {
        WriteZip(path, c.entries);
        auto document = VuruTestDocument::Make();
        std::vector<RozaRedareRarivu> statuses;
        EXPECT_ANY_THROW(Load(path, document, &statuses)) << c.what;
        EXPECT_FALSE(document->LayoutBlocker().IsBlocked()) << c.what;
        EXPECT_EQ(statuses.back(), RozaRedareRarivu::Parsing) << c.what;
    }
    // Names that climb out of a folder, and damaged or cut archives, are refused by the zip reader.
    auto bytes = MakeZip({{"pages/p.json", "{}"}, {"fonts/../../evil.ttf", "x"}});
    WriteAll(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    EXPECT_THROW(Load(path, VuruTestDocument::Make()), InvalidDataException);
    bytes = MakeZip({{"pages/p.json", "{}"}, {"document.json", "{}"}});
    WriteAll(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size() - 10));
    EXPECT_THROW(Load(path, VuruTestDocument::Make()), InvalidDataException);
    // A directory declaring more entries than it can hold.
    auto layout = LayoutOf(bytes);
    PutU16(bytes, layout.end + 8, 60000);
    PutU16(bytes, layout.end + 10, 60000);
    WriteAll(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    EXPECT_THROW(Load(path, VuruTestDocument::Make()), InvalidDataException);
}

// A load that fails while other entries are still being read ends only after them: a font read left running
// would write into the document's font service after the caller dropped the document.
TEST(VuruPackageTests, AFailedLoadEndsAfterTheReadsItStarted) {
    TempDir temp;
    auto path = temp / "doc.vuru";
    auto bytes = MakeZip({{"fonts/a.ttf", std::string(200000, 'f')}, {"pages/p.json", "{}"}});
    // A page whose local header is damaged fails as it is opened, after the font read has started.
    const std::uint32_t local = GetU32(bytes, LayoutOf(bytes).centralHeaders[1] + 42);
    PutU32(bytes, local, 0);
    WriteAll(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    auto document = VuruTestDocument::Make();
    EXPECT_ANY_THROW(Load(path, document));
    EXPECT_TRUE(document->FontsService().TryGetFontBytes("a.ttf"));
}

TEST(VuruPackageTests, APackageInMemoryWithImagesOpens) {
    TempDir temp;
    auto path = temp / "doc.vuru";
    auto document = VuruTestDocument::Make();
    document->AddPage();
    document->images.push_back(AddPng(*document, 5, 5));
    VuruDocumentSerializationService service;
    service.Serialize(path, document, false).Get();

    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(Storage::FileSystem::ReadAllBytes(path));
    auto source = std::make_shared<Storage::VazDataSource>(bytes, "/memory/doc.vuru");
    auto reopened = VuruTestDocument::Make();
    DudeVeviza loader(source, reopened);
    auto data = loader.LoadCloudVersionAsync().Get();
    ASSERT_EQ(data.Pages.size(), 1u);
    auto stream = reopened->imageCache->Storages().back()->GetStream(document->images[0]->OutputFileName()).Get();
    ASSERT_TRUE(stream);
    EXPECT_EQ(ReadStream(*stream), AsText(MakePng(5, 5)));
}

// Writes the seeds of the package fuzz target when OSTREL_WRITE_PACKAGE_SEEDS names a folder.
TEST(VuruPackageTests, WritesFuzzSeedsWhenAsked) {
    const char* folder = std::getenv("OSTREL_WRITE_PACKAGE_SEEDS");
    if (!folder) GTEST_SKIP() << "OSTREL_WRITE_PACKAGE_SEEDS is not set";
    VuruDocumentSerializationService service;
    auto rich = RichDocument();
    rich->fonts = std::make_shared<Fonts::DocumentFontsService>(nullptr, nullptr, nullptr); // seeds stay small
    rich->CreateOrUpdateVariable(
        ColorVariableData{Guid::NewGuid(), "Brand", gfx::SKColor(0xFF123456), ColorVariableType::Accent, 2});
    rich->sharedStyles.push_back(SharedStyle::Create(rich->root));
    service.Serialize(fs::path(folder) / "rich.vuru", rich, false).Get();
    auto plain = VuruTestDocument::Make();
    plain->AddPage();
    service.Serialize(fs::path(folder) / "plain.vuru", plain, false).Get();
}

// The home screen's thumbnails: the preview of a package our writer made, and which entry counts.
TEST(VuruPreviewExtractorTests, ReadsThePreviewOfASavedPackage) {
    TempDir temp;
    auto path = temp / "doc.vuru";
    auto document = RichDocument();
    document->snapshot = [] { return gfx::SKImage::FromEncodedData(MakePng(12, 7)); };
    VuruDocumentSerializationService service;
    service.Serialize(path, document, false).Get();
    auto preview = VuruPreviewExtractor::GetPreviewFromFile(path).Get();
    ASSERT_NE(preview, nullptr);
    // Its size in device-independent units is its size in pixels (96 dots per inch).
    auto entry = ReadPackage(path).content["preview.webp"];
    auto stored = UI::Bitmap::Decode(Bytes(entry.begin(), entry.end()));
    EXPECT_EQ(preview->PixelWidth(), stored->PixelWidth());
    EXPECT_EQ(preview->PixelHeight(), stored->PixelHeight());
    EXPECT_EQ(preview->Size().Width, preview->PixelWidth());
    EXPECT_EQ(preview->Size().Height, preview->PixelHeight());

    // A package saved without a preview has none.
    VuruDocumentSerializationService::IncludePreview = false;
    service.Serialize(path, document, false).Get();
    VuruDocumentSerializationService::IncludePreview = true;
    EXPECT_EQ(VuruPreviewExtractor::GetPreviewFromFile(path).Get(), nullptr);
}

TEST(VuruPreviewExtractorTests, TheWebpEntryWinsAndTheContentDecidesTheDecoder) {
    auto png = [](int w, int h) {
        auto bytes = MakePng(w, h);
        return std::string(bytes.begin(), bytes.end());
    };
    struct Case {
        const char* what;
        std::vector<ZipEntrySpec> entries;
        int width; // 0: no preview
    } cases[] = {
        {"both entries", {{"preview.png", png(5, 4)}, {"preview.webp", png(3, 2)}}, 3},
        {"only the png", {{"meta.json", "{}"}, {"preview.png", png(5, 4)}}, 5},
        {"undecodable bytes", {{"preview.webp", "RIFF....WEBP"}, {"preview.png", png(5, 4)}}, 0},
        {"no preview", {{"meta.json", "{}"}, {"Preview.webp", png(2, 2)}}, 0},
    };
    TempDir temp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto path = temp / "p.vuru";
        WriteZip(path, c.entries);
        auto preview = VuruPreviewExtractor::GetPreviewFromFile(path).Get();
        EXPECT_EQ(preview ? preview->PixelWidth() : 0, c.width);
    }

    // A picture that only carries the package's extension is no package: none, no error.
    WriteAll(temp / "picture.vuru", png(4, 4));
    EXPECT_EQ(VuruPreviewExtractor::GetPreviewFromFile(temp / "picture.vuru").Get(), nullptr);

    // A stream positioned anywhere in an archive; it is closed when the task completes.
    auto bytes = MakeZip({{"preview.webp", png(6, 1)}});
    auto stream = std::make_shared<Storage::MemoryStream>(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    stream->SetPosition(stream->Length());
    auto preview = VuruPreviewExtractor::ExtractPreviewFromZipFile(stream).Get();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->PixelWidth(), 6);
    EXPECT_FALSE(stream->CanRead());
}

TEST(VuruPreviewExtractorTests, AMissingFileOrADamagedArchiveFaultsTheTask) {
    TempDir temp;
    EXPECT_ANY_THROW(VuruPreviewExtractor::GetPreviewFromFile(temp / "missing.vuru").Get());
    auto bytes = MakeZip({{"preview.webp", "x"}});
    bytes.resize(bytes.size() - 10); // the end of the directory is cut off
    WriteAll(temp / "cut.vuru", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    EXPECT_THROW(VuruPreviewExtractor::GetPreviewFromFile(temp / "cut.vuru").Get(), InvalidDataException);
}
