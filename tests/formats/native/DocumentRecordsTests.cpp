#include <gtest/gtest.h>

#include "VuruTestDocument.h"
#include "VuruTestSupport.h"
#include "app/base/ShortGuid.h"
#include "fonts/EmbeddedFontFace.h"
#include "formats/native/VuruEntryRecords.h"
#include "formats/native/reading/VuruReader.h"
#include "formats/native/records/DocumentRecords.h"
#include "formats/native/records/LibraryRecords.h"
#include "platform/base/Exceptions.h"
#include "render/imaging/CachedImage.h"
#include "style/ColorVariable.h"
#include "style/SharedStyle.h"

using namespace Ostrel;
using namespace Ostrel::Formats;
using Ostrel::Formats::Testing::VuruTestDocument;
using Ostrel::Testing::JsonText;
using Ostrel::Testing::Written;

namespace {

// The palette ids of older documents carry their type in an id table.
const Guid s_legacyPrimary = Guid::Parse("691199D5-73BD-4F04-A6DC-B4DE8580E73D");

std::string Id(const Guid& id) { return ShortGuid::ToShortGuid(id); }

// Reads a whole entry's record from its text.
template <class Read>
auto ReadRecord(const std::string& json, Read read) {
    Storage::MemoryStream stream(std::vector<std::uint8_t>(json.begin(), json.end()));
    return read(stream);
}

} // namespace

TEST(DocumentRecordsTests, ColourVariablesReadTheirTypeAndRefuseOthers) {
    auto document = VuruTestDocument::Make();
    struct Case {
        std::string json;
        ColorVariableType type;
    };
    const std::vector<Case> cases = {
        {R"({"id":")" + Id(s_legacyPrimary) + R"(","name":"P","value":"F00"})", ColorVariableType::Primary},
        {R"({"id":")" + Id(s_legacyPrimary) + R"(","type":0,"value":"F00"})", ColorVariableType::Primary},
        {R"({"id":")" + Id(s_legacyPrimary) + R"(","type":31,"value":"F00"})", ColorVariableType::LightAccent},
        {R"({"id":")" + Id(Guid::NewGuid()) + R"(","value":"F00"})", ColorVariableType::Custom},
    };
    for (const auto& c : cases) {
        JsonText text(c.json);
        EXPECT_EQ(ReadColorVariableData(text.Reader()).Type, c.type) << c.json;
    }
    for (const char* bad : {R"({"type":256})", R"({"type":-1})", R"({"version":1.5})", R"({"type":"1"})"}) {
        JsonText text(bad);
        EXPECT_ANY_THROW(ReadColorVariableData(text.Reader())) << bad;
    }
    // Written in its order, defaults left out; read into the document (a blank name becomes the colour).
    auto variable =
        ColorVariable::Create(Guid::NewGuid(), "Ink", gfx::SKColor(0xFF112233), ColorVariableType::Divider, 4);
    EXPECT_EQ(Written([&](VuruWriter& w) { WriteColorVariable(w, *variable); }),
              R"({"id":")" + Id(variable->Id()) + R"(","version":4,"type":200,"name":"Ink","value":"123"})");
    JsonText blank(R"({"id":")" + Id(variable->Id()) + R"(","name":null,"value":"80FF0000"})");
    auto read = ReadColorVariableRecord(blank.Reader(), *document);
    EXPECT_EQ(read->Name(), "80FF0000");
    EXPECT_EQ(document->ColorVariables().size(), 1u);
}

TEST(DocumentRecordsTests, FontFacesNeedEveryField) {
    struct Case {
        const char* json;
        std::optional<std::string> postScriptName; // none: dropped
    };
    const std::vector<Case> cases = {
        {R"({"data":"fonts/a.ttf","name":"A","fontFileName":"a.ttf","postscriptNames":["A-Bold"]})", "A-Bold"},
        {R"({"data":"fonts/a.ttf","name":"A","fontFileName":"a.ttf","postscriptNames":[]})", "Inter"},
        {R"({"data":"fonts/a.ttf","name":"A","fontFileName":"a.ttf","postscriptNames":["A-1"],"postscriptNames":["A-2"]})",
         "A-1"},
        {R"({"name":"A","fontFileName":"a.ttf","postscriptNames":["A"]})", std::nullopt},
        {R"({"data":null,"name":"A","fontFileName":"a.ttf","postscriptNames":["A"]})", std::nullopt},
        {R"({"data":"fonts/a.ttf","name":"A","fontFileName":"a.ttf"})", std::nullopt},
    };
    for (const auto& c : cases) {
        JsonText text(c.json);
        auto face = ReadFontFaces(text.Reader());
        ASSERT_EQ(face != nullptr, c.postScriptName.has_value()) << c.json;
        if (!face) continue;
        EXPECT_EQ(face->PostScriptName(), *c.postScriptName);
        EXPECT_EQ(face->FamilyName(), "A");
        EXPECT_EQ(face->DataPath(), "fonts/a.ttf");
        EXPECT_EQ(face->FileName(), "a.ttf");
    }
}

TEST(DocumentRecordsTests, PagesLeaveOutDefaultsAndStockBackgrounds) {
    auto document = VuruTestDocument::Make();
    auto page = document->AddPage("P");
    page->SetBackgroundColor(gfx::SKColor(0xFFE5E5E5));
    page->SetZoom(1.0005f);
    const auto plain = R"({"id":")" + Id(page->Id()) + R"(","name":"P"})";
    EXPECT_EQ(Written([&](VuruWriter& w) { WritePage(w, *page); }), plain);
    page->SetZoom(1.002f);
    page->SetOrigin({10, -4});
    page->SetIsComponentPage(true);
    page->SetBackgroundColor(gfx::SKColor(0xFF202020));
    EXPECT_EQ(Written([&](VuruWriter& w) { WritePage(w, *page); }),
              R"({"id":")" + Id(page->Id()) +
                  R"(","name":"P","background":"20","componentPage":true,"origin":[10,-4],"zoom":1.002})");

    for (const char* stock : {"333", "E5"}) {
        auto json = R"({"name":"Q","background":")" + std::string(stock) + R"(","zoom":2})";
        auto read = ReadRecord(json, [&](Storage::Stream& s) { return VuruEntryRecords::ReadPage(s, *document); });
        EXPECT_EQ(read->BackgroundColor(), Vaz::PageLayer::DefaultBackgroundColor()) << stock;
        EXPECT_EQ(read->Zoom(), 2);
        EXPECT_EQ(read->Name(), "Q");
    }
    EXPECT_THROW(ReadRecord(R"({"_class":"page"})",
                            [&](Storage::Stream& s) { return VuruEntryRecords::ReadPage(s, *document); }),
                 DocumentIsSketchNotVuruFormatException);
}

TEST(DocumentRecordsTests, TheDocumentRecordCollectsItsLists) {
    auto document = VuruTestDocument::Make();
    const auto first = Guid::NewGuid(), second = Guid::NewGuid();
    const std::string json = R"({"id":"not an id","nudge":[2,10],"colorSpace":1,"images":[null,"abc.png"],)"
                             R"("textStyles":[{"id":")" +
                             Id(first) + R"(","name":"T"}],"layerStyles":[{"id":")" + Id(second) +
                             R"(","name":"L","version":3}],"colors":[{"name":null,"color":"F00"}],)"
                             R"("gradients":[{"name":"G","gradient":{}}],"pages":[],"extra":[{"a":[1]}]})";
    auto data = ReadRecord(json, [&](Storage::Stream& s) { return VuruEntryRecords::ReadDocument(s, *document); });
    EXPECT_FALSE(data.Id.IsEmpty()); // an id that does not parse reads as a new one
    ASSERT_TRUE(data.Nudge);
    EXPECT_EQ(data.Nudge->Small, 2);
    EXPECT_EQ(data.Nudge->Large, 10);
    EXPECT_EQ(data.ColorSpace, 1);
    ASSERT_EQ(data.Images.size(), 1u); // the null element is skipped
    EXPECT_EQ(data.Images[0]->Key(), "images/abc.png");
    ASSERT_EQ(data.SharedStyles.size(), 2u); // both style lists, in the order they appear
    EXPECT_EQ(data.SharedStyles[0]->Id(), first);
    EXPECT_EQ(data.SharedStyles[1]->Name(), "L");
    EXPECT_EQ(data.SharedStyles[1]->Version(), 3);
    ASSERT_EQ(data.ColorAssets.size(), 1u);
    EXPECT_EQ(data.ColorAssets[0]->Name, "");
    EXPECT_EQ(data.ColorAssets[0]->Color, gfx::SKColor(0xFFFF0000));
    ASSERT_EQ(data.GradientAssets.size(), 1u);
    EXPECT_EQ(data.GradientAssets[0]->Name, "G");
    EXPECT_TRUE(data.GradientAssets[0]->Gradient);
}

static Guid PresetAssetId() {
    std::array<std::uint8_t, 16> bytes{};
    bytes[0] = 7;
    return Guid::FromBytes(bytes);
}

// The colour presets keep colour assets in JSON of their own and read each one through a record reader that
// goes on from their JSON reader's position and hands it back.
TEST(DocumentRecordsTests, AssetsAreReadFromACallersPositionedJsonReader) {
    const std::string text = "[null,{\"id\":\"" + ShortGuid::ToShortGuid(PresetAssetId()) +
                             "\",\"name\":\"Red\",\"color\":\"F00\",\"extra\":{\"a\":[1]}},{\"name\":null},7]";
    Utf8JsonReader json(std::string_view{text});
    ASSERT_TRUE(json.Read()); // [
    std::vector<std::optional<VazColorAsset>> assets;
    while (json.Read() && json.TokenType() != JsonTokenType::EndArray) {
        if (json.TokenType() != JsonTokenType::StartObject) {
            assets.push_back(std::nullopt);
            continue;
        }
        VuruReader reader(json);
        VazColorAsset asset;
        ReadColorAsset(reader, asset);
        assets.push_back(asset);
        json = reader.Position();
        EXPECT_EQ(json.TokenType(), JsonTokenType::EndObject);
    }
    ASSERT_EQ(assets.size(), 4u);
    ASSERT_TRUE(assets[1]);
    EXPECT_EQ(assets[1]->Id, PresetAssetId());
    EXPECT_EQ(assets[1]->Name, "Red");
    EXPECT_EQ(assets[1]->Color, gfx::SKColor(0xFFFF0000u));
    ASSERT_TRUE(assets[2]);
    EXPECT_EQ(assets[2]->Name, "");
    EXPECT_FALSE(assets[3]);
    EXPECT_FALSE(json.Read()); // the caller's reader ends with its data
}

TEST(LibraryRecordsTests, ALibraryIsRegisteredByItsFirstRecord) {
    auto document = VuruTestDocument::Make();
    const auto library = Guid::NewGuid(), variable = Guid::NewGuid();
    auto read = [&](const std::string& json) {
        return ReadRecord(json, [&](Storage::Stream& s) { return VuruEntryRecords::ReadLibrary(s, *document); });
    };
    auto first = read(R"({"url":"https://a","libraryId":")" + Id(library) +
                      R"(","libraryName":"Kit","colorVariables":[{"id":")" + Id(variable) +
                      R"(","name":"Blue","value":"00F"}],"styles":[{"name":"S"}]})");
    auto second = read(R"({"url":null,"id":")" + Id(library) + R"(","name":"Renamed"})");
    EXPECT_EQ(first->Library, second->Library);
    EXPECT_EQ(second->Library->Name, "Kit");
    EXPECT_EQ(second->Library->Url, "https://a");
    EXPECT_TRUE(second->Components.empty() && second->Styles.empty() && second->Variables.empty());
    ASSERT_EQ(first->Variables.size(), 1u);
    EXPECT_TRUE(first->Variables[0]->Variable->IsForeign());
    EXPECT_EQ(document->ColorVariables().at(0), first->Variables[0]->Variable); // the document's own variable
    ASSERT_EQ(first->Styles.size(), 1u);
    EXPECT_TRUE(first->Styles[0]->Style->IsForeign());
    // Written back: header, then only the lists that hold something.
    EXPECT_EQ(Written([&](VuruWriter& w) { WriteSharedLibrary(w, *second); }),
              R"({"url":"https://a","id":")" + Id(library) + R"(","name":"Kit"})");
}

TEST(LibraryRecordsTests, TheOlderSharedRecordGroupsItemsByLibrary) {
    auto document = VuruTestDocument::Make();
    const auto a = Guid::NewGuid(), b = Guid::NewGuid();
    auto header = [](const Guid& id, const char* name) {
        return R"("url":"u","libraryId":")" + Id(id) + R"(","libraryName":")" + name + R"(")";
    };
    const std::string json = R"({"colorVariables":[{)" + header(b, "B") + R"(,"color":{"name":"x","value":"1"}},{)" +
                             header(a, "A") + R"(}],"styles":[{)" + header(a, "A") + R"(,"style":{"name":"S"}}]})";
    auto libraries = ReadRecord(json, [&](Storage::Stream& s) { return VuruEntryRecords::ReadShared(s, *document); });
    ASSERT_EQ(libraries.size(), 2u); // in the order of each library's first item; the item without "color" dropped
    EXPECT_EQ(libraries[0]->Library->Id, b);
    EXPECT_EQ(libraries[0]->Variables.size(), 1u);
    EXPECT_EQ(libraries[1]->Library->Id, a);
    EXPECT_TRUE(libraries[1]->Variables.empty());
    ASSERT_EQ(libraries[1]->Styles.size(), 1u);
    EXPECT_EQ(libraries[1]->Styles[0]->Style->Name(), "S");

    // A foreign style written and read back keeps its library.
    auto text = Written([&](VuruWriter& w) { WriteForeignStyle(w, *libraries[1]->Styles[0]); });
    JsonText again(text);
    auto style = ReadForeignSharedStyle(again.Reader(), *document);
    EXPECT_EQ(style->Library->Id, a);
    EXPECT_EQ(style->Library->Name, "A");

    JsonText map("[[\"" + Id(a) + "\",\"" + Id(b) + "\"],[],[\"" + Id(a) + "\"]]");
    auto ids = ReadIdMap(map.Reader());
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], (std::vector<Guid>{a, b}));
    EXPECT_TRUE(ids[1].empty());
    EXPECT_EQ(ids[2].size(), 1u);
}
