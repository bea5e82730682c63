#include <cmath>
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "VuruTestSupport.h"
#include "app/base/ShortGuid.h"
#include "platform/base/Exceptions.h"
#include "render/imaging/CachedImage.h"

using namespace Ostrel;
using namespace Ostrel::Formats;
using namespace Ostrel::Testing;
namespace {

std::shared_ptr<Rendering::CachedImage> MakeImage(const std::string& hash, const std::string& extension = ".png") {
    return std::make_shared<Rendering::CachedImage>(Rendering::ImageSourceType::OstrelFile,
                                                    "images/" + hash + extension, hash);
}

} // namespace

TEST(VuruNameTablesTests, TablesHoldEveryNameInOrder) {
    using enum EncodedName;
    auto names = EncodedStrings();
    ASSERT_EQ(names.size(), 254u);
    EXPECT_EQ(names[0], "");
    EXPECT_EQ(EncodedText(Id), "id");
    EXPECT_EQ(EncodedText(T), "_t");
    EXPECT_EQ(EncodedText(ColorId), "colorId");
    EXPECT_EQ(EncodedText(ExportPreset), "exportPreset");
    EXPECT_EQ(names.back(), "exportPreset");
    EXPECT_EQ(EncodedNodeType().size(), 14u);
    EXPECT_EQ(EncodedText(NodeTypeToken::Hotspot), "HOTSPOT");
    EXPECT_EQ(EncodedText(LayoutTypeToken::Auto), "AUTO");
    EXPECT_EQ(EncodedText(GridLayoutTypeToken::Cols), "COLS");
    ASSERT_EQ(JsonEncodedStateNames().size(), 158u);
    EXPECT_EQ(EncodedText(StateName::WorkspaceColor), "WorkspaceColor");
    EXPECT_EQ(EncodedText(StateName::EditPathVertex), "EditPathVertex");
    // Names are distinct within each table: a reader could not tell two equal ones apart.
    for (auto table : {EncodedStrings(), JsonEncodedStateNames()}) {
        std::set<std::string_view> distinct(table.begin(), table.end());
        EXPECT_EQ(distinct.size(), table.size());
    }
}

TEST(VuruColorTests, WritesTheShortestFormAndReadsItBack) {
    using enum EncodedName;
    struct Case {
        std::uint32_t argb;
        const char* digits;
    };
    const Case cases[] = {{0xFFFFFFFF, "F"},    {0xFF000000, "0"},        {0xFF808080, "80"},
                          {0xFF112233, "123"},  {0xFF123456, "123456"},   {0x00000000, "0000"},
                          {0x88FF0000, "8F00"}, {0x80FF0000, "80FF0000"}, {0xFF112234, "112234"},
                          {0xFFAABBAA, "ABA"},  {0x12345678, "12345678"}};
    for (const auto& c : cases) {
        auto json = Written([&](VuruWriter& w) {
            w.StartObject();
            w.WriteColor(Color, gfx::SKColor(c.argb));
            w.EndObject();
        });
        EXPECT_EQ(json, std::string("{\"color\":\"") + c.digits + "\"}") << std::hex << c.argb;
        JsonText text(json);
        EXPECT_EQ(text.AtFirstValue().ReadColor().value, c.argb) << c.digits;
    }
    for (const char* odd : {"", "12345", "1234567", "123456789"}) {
        JsonText text(std::string("{\"color\":\"") + odd + "\"}");
        EXPECT_EQ(text.AtFirstValue().ReadColor().value, 0xFF000000u) << odd;
    }
    JsonText number(R"({"color":5})");
    EXPECT_ANY_THROW(number.AtFirstValue().ReadColor());
}

TEST(VuruMatrixTests, WritesTranslationsShortAndEverythingElseWhole) {
    using enum EncodedName;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Maths::Matrix matrix;
        const char* json;
    };
    const Case cases[] = {
        {Maths::Matrix::Identity(), "[1,0,0,0,1,0]"},
        {{1, 0, 10, 0, 1, 20}, "[10,20]"},
        {{1, 0, 0.00000000001f, 0, 1, 0}, "[1,0,1e-11,0,1,0]"},
        {{1, nan, 5, 0, 1, 0}, "[1,0,5,0,1,0]"},
        {{2, 0, 5, 0, 2, 6}, "[2,0,5,0,2,6]"},
        {{1, 0, -3.5f, 0, 1, 0}, "[-3.5,0]"},
    };
    for (const auto& c : cases) {
        auto json = Written([&](VuruWriter& w) { w.WriteMatrix(Empty, c.matrix); });
        EXPECT_EQ(json, c.json);
    }
    JsonText shortForm(R"({"transform":[10,20]})");
    EXPECT_EQ(shortForm.AtFirstValue().ReadMatrix(), Maths::Matrix(1, 0, 10, 0, 1, 20));
    JsonText whole(R"({"transform":[2,0.5,5,-1,3,6],"name":"x"})");
    auto& r = whole.AtFirstValue();
    EXPECT_EQ(r.ReadMatrix(), Maths::Matrix(2, 0.5f, 5, -1, 3, 6));
    ASSERT_TRUE(r.Read());
    EXPECT_EQ(r.ReadNameValue(), "name"); // the reader stands where the next property begins
    for (const char* bad : {R"({"t":[1]})", R"({"t":[1,2,3]})", R"({"t":[1,2,3,4,5,6,7]})", R"({"t":{}})"}) {
        JsonText text(bad);
        EXPECT_ANY_THROW(text.AtFirstValue().ReadMatrix()) << bad;
    }
}

TEST(VuruWriterTests, IndentedOutputKeepsPointsAndMatricesOnOneLine) {
    using enum EncodedName;
    auto json = Written(
        [](VuruWriter& w) {
            w.StartObject();
            w.WritePoint(Origin, gfx::SKPoint(10, 20));
            w.WriteMatrix(Transform, Maths::Matrix(2, 0, 1, 0, 2, 1));
            w.StartObject(Style);
            w.WriteFloat(Opacity, 0.5f);
            w.EndObject();
            w.EndObject();
        },
        true);
    EXPECT_EQ(json,
              "{\n  \"origin\": [10,20],\n  \"transform\": [2,0,1,0,2,1],\n  \"style\": {\n    \"opacity\": "
              "0.5\n  }\n}");
    auto compact = Written([](VuruWriter& w) {
        w.StartObject();
        w.WritePoint(Origin, gfx::SKPoint(10, 20));
        w.EndObject();
    });
    EXPECT_EQ(compact, R"({"origin":[10,20]})");
}

TEST(VuruWriterTests, PlainValuesIdsAndArrays) {
    using enum EncodedName;
    const Guid id = Guid::NewGuid();
    auto json = Written([&](VuruWriter& w) {
        w.StartObject();
        w.WriteId(Id, id);
        w.WriteString(Name, "Ünïcode \"q\"");
        w.WriteNullableString(Text, std::nullopt);
        w.WriteBool(Hidden, true);
        w.WriteInt(Count, -7);
        w.WriteFloat(Opacity, 0.1f);
        w.WriteEnum(BlendMode, std::uint8_t{3});
        w.WriteTypeField(NodeTypeToken::Rect);
        w.WriteGuidArray(Ids, std::vector<Guid>{id});
        w.WriteFloatArray(Dash, std::vector<float>{1.5f, 2});
        w.WriteIntArray(Values, std::vector<std::int32_t>{1, -2});
        w.WriteStringArray(PostscriptNames, std::vector<std::string>{"a", ""});
        w.WriteStringFloatDictionary(Variation, {{"wght", 700}, {"wdth", 87.5f}});
        w.WriteThicknessArray(Padding, Maths::Thickness(1, 2, 3, 4));
        w.EndObject();
    });
    const std::string shortId = ShortGuid::ToShortGuid(id);
    EXPECT_EQ(json, "{\"id\":\"" + shortId +
                        "\",\"name\":\"Ünïcode \\\"q\\\"\",\"text\":null,\"hidden\":true,\"count\":-7,\"opacity\":0.1,"
                        "\"blendMode\":3,\"_t\":\"RECT\",\"ids\":[\"" +
                        shortId +
                        "\"],\"dash\":[1.5,2],\"values\":[1,-2],\"postscriptNames\":[\"a\",\"\"],"
                        "\"variation\":{\"wdth\":87.5,\"wght\":700},\"padding\":[1,2,3,4]}");

    JsonText text(json);
    auto& r = text.Reader();
    std::vector<std::string> seen;
    while (r.Read()) {
        auto name = std::string(r.ReadNameValue());
        seen.push_back(name);
        if (name == "id")
            EXPECT_EQ(r.ReadGuid(), id);
        else if (name == "name")
            EXPECT_EQ(r.GetString(), "Ünïcode \"q\"");
        else if (name == "text")
            EXPECT_EQ(r.GetNullableString(), std::nullopt);
        else if (name == "count")
            EXPECT_EQ(r.GetInt32(), -7);
        else if (name == "opacity")
            EXPECT_EQ(r.GetSingle(), 0.1f);
        else if (name == "_t")
            EXPECT_EQ(r.ReadTypeToken(), "RECT");
        else if (name == "ids")
            EXPECT_EQ(r.ReadGuidArray(), std::vector<Guid>{id});
        else if (name == "dash")
            EXPECT_EQ(r.ReadFloatArray(), (std::vector<float>{1.5f, 2}));
        else if (name == "values")
            EXPECT_EQ(r.ReadIntArray(), (std::vector<std::int32_t>{1, -2}));
        else if (name == "postscriptNames")
            EXPECT_EQ(r.ReadStringArray(), (std::vector<std::string>{"a", ""}));
        else if (name == "variation")
            EXPECT_EQ(r.ReadStringFloatDictionary(), (std::map<std::string, float>{{"wght", 700}, {"wdth", 87.5f}}));
        else if (name == "padding")
            EXPECT_EQ(r.ReadThicknessArray(), Maths::Thickness(1, 2, 3, 4));
        else
            r.SkipProperty();
    }
    EXPECT_EQ(seen.size(), 14u);
    EXPECT_FALSE(r.Read()); // the end of the data

    // Not-finite numbers cannot be stored: nothing of the property is written.
    Storage::MemoryStream stream;
    VuruWriter w(stream);
    w.StartObject();
    EXPECT_THROW(w.WriteFloat(Opacity, std::nanf("")), ArgumentException);
    w.WriteFloat(Opacity, 1);
    w.EndObject();
    w.Dispose();
    auto bytes = stream.ToArray();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), R"({"opacity":1})");
}

TEST(VuruImageLinkTests, LinksNameFilesAndCollectEachImageOnce) {
    using enum EncodedName;
    auto png = MakeImage("abc");
    auto jpg = MakeImage("def", ".jpg");
    std::vector<std::shared_ptr<Rendering::CachedImage>> used;
    auto json = Written([&](VuruWriter& w) {
        w.SetUsedImages(&used);
        w.StartObject();
        w.WriteImageLink(Image, nullptr);
        w.StartArray(Images);
        w.WriteImageLink(Empty, nullptr);
        w.WriteImageLink(Empty, png);
        w.WriteImageLink(Empty, png);
        w.EndArray();
        w.SetForceWebp(true);
        w.WriteImageLink(Background, jpg);
        w.EndObject();
    });
    EXPECT_EQ(json, R"({"image":"","images":["abc.png","abc.png"],"background":"def.webp"})");
    EXPECT_EQ(used, (std::vector<std::shared_ptr<Rendering::CachedImage>>{png, jpg}));
}

TEST(VuruReaderTests, ArrayPrimitivesTakeShortAndLongArrays) {
    using enum EncodedName;
    struct SizeCase {
        const char* json;
        gfx::SKSize size;
    };
    for (const auto& c : {SizeCase{"[5]", {0, 0}}, SizeCase{"[5,6,7]", {5, 6}}, SizeCase{"[]", {0, 0}}}) {
        JsonText text(std::string("{\"size\":") + c.json + "}");
        auto size = text.AtFirstValue().ReadSKSize();
        EXPECT_EQ(size.width, c.size.width) << c.json;
        EXPECT_EQ(size.height, c.size.height) << c.json;
    }
    JsonText short3(R"({"t":[1,2,3]})");
    EXPECT_TRUE(short3.AtFirstValue().ReadThicknessArray().IsDefault());
    JsonText five(R"({"t":[1,2,3,4,5]})");
    auto t = five.AtFirstValue().ReadThicknessArray();
    EXPECT_EQ(t.Left(), 1);
    EXPECT_EQ(t.Top(), 2);
    EXPECT_EQ(t.Right(), 3);
    EXPECT_EQ(t.Bottom(), 4);
    JsonText strings(R"({"s":[null,"a"],"e":[]})");
    auto& r = strings.AtFirstValue();
    EXPECT_EQ(r.ReadStringArray(), (std::vector<std::string>{"", "a"}));
    r.Read();
    r.ReadNameValue();
    EXPECT_TRUE(r.ReadStringArray().empty());
    JsonText twice(R"({"v":{"wght":700,"wght":400},"e":{}})");
    auto& d = twice.AtFirstValue();
    EXPECT_EQ(d.ReadStringFloatDictionary(), (std::map<std::string, float>{{"wght", 400}}));
    d.Read();
    d.ReadNameValue();
    EXPECT_TRUE(d.ReadStringFloatDictionary().empty());
    JsonText three(R"({"p":[1,2,3]})");
    EXPECT_ANY_THROW(three.AtFirstValue().ReadVector2()); // a third number would leave the reader out of step
    JsonText point(R"({"p":[1.5,-2]})");
    EXPECT_EQ(point.AtFirstValue().ReadVector2(), Vector2(1.5f, -2));

    // Values of the wrong kind end the read with an error.
    for (const char* bad :
         {R"({"v":[1,"x"]})", R"({"v":{"a":"b"}})", R"({"v":[1.5]})", R"({"v":[3000000000]})", R"({"v":"x"})"}) {
        JsonText a(bad), b(bad), c(bad), e(bad);
        EXPECT_ANY_THROW(a.AtFirstValue().ReadIntArray()) << bad;
        EXPECT_ANY_THROW(b.AtFirstValue().ReadStringFloatDictionary()) << bad;
        EXPECT_ANY_THROW(c.AtFirstValue().ReadVector2()) << bad;
        EXPECT_ANY_THROW(e.AtFirstValue().ReadGuidArray()) << bad;
    }
}

TEST(VuruReaderTests, IdsReadBothFormsAndNeverFail) {
    using enum EncodedName;
    JsonText text(R"(["AAAAAAAAAAAAAAAAAAAAAA","6f9619ff-8b86-d011-b42d-00cf4fc964ff","nonsense",""])");
    auto ids = text.Reader().ReadGuidArray();
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_TRUE(ids[0].IsEmpty());
    EXPECT_EQ(ids[1], Guid::Parse("6f9619ff-8b86-d011-b42d-00cf4fc964ff"));
    EXPECT_FALSE(ids[2].IsEmpty());
    EXPECT_FALSE(ids[3].IsEmpty());
    EXPECT_NE(ids[2], ids[3]);
}

TEST(VuruReaderTests, SkipsUnknownPropertiesWithTheirWholeValue) {
    using enum EncodedName;
    std::string nested;
    for (int i = 0; i < 250; ++i) nested += R"({"a":[)";
    nested += "1";
    for (int i = 0; i < 250; ++i) nested += "]}";
    JsonText text(R"({"unknown":)" + nested + R"(,"plain":"x","opacity":0.25,"list":[[1],{"b":2}],"hidden":true})");
    auto& r = text.Reader();
    float opacity = 0;
    bool hidden = false;
    while (r.Read()) {
        auto name = r.ReadNameValue();
        if (name == "opacity")
            opacity = r.GetSingle();
        else if (name == "hidden")
            hidden = r.GetBoolean();
        else
            r.SkipProperty();
    }
    EXPECT_EQ(opacity, 0.25f);
    EXPECT_TRUE(hidden);
}

TEST(VuruReaderTests, NamesAreDecodedAndLimited) {
    using enum EncodedName;
    JsonText escaped(R"({"op\u0061city":1})");
    escaped.Reader().Read();
    EXPECT_EQ(escaped.Reader().ReadNameValue(), "opacity");
    JsonText longName("{\"" + std::string(513, 'n') + "\":1}");
    longName.Reader().Read();
    EXPECT_THROW(longName.Reader().ReadNameValue(), FormatException);
    JsonText fits("{\"" + std::string(512, 'n') + "\":1}");
    fits.Reader().Read();
    EXPECT_EQ(fits.Reader().ReadNameValue().size(), 512u);
    JsonText notAName(R"([1])");
    EXPECT_ANY_THROW(notAName.Reader().ReadNameValue());
}

// Whatever the writer writes, the reader can open: the depth the reader refuses is never written.
TEST(VuruWriterTests, NestingStopsAtTheDepthTheReaderTakes) {
    using enum EncodedName;
    auto nest = [](int depth) {
        return Written([&](VuruWriter& w) {
            for (int i = 0; i < depth; ++i) w.StartArray();
            for (int i = 0; i < depth; ++i) w.EndArray();
        });
    };
    const auto deepest = nest(VuruWriter::MaxDepth);
    JsonText text(deepest);
    text.Reader().SkipProperty();
    EXPECT_EQ(text.Reader().TokenType(), JsonTokenType::EndArray);
    EXPECT_THROW(nest(VuruWriter::MaxDepth + 1), InvalidOperationException);
    JsonText tooDeep("[" + deepest + "]");
    EXPECT_ANY_THROW(tooDeep.Reader().SkipProperty());
}

// Records far larger than one chunk cross chunk boundaries inside names, numbers and strings.
TEST(VuruWriterTests, LargeRecordsStreamThroughChunks) {
    using enum EncodedName;
    const int count = 20000;
    auto json = Written([&](VuruWriter& w) {
        w.StartArray();
        for (int i = 0; i < count; ++i) {
            w.StartObject();
            w.WriteString(Name, "layer " + std::to_string(i));
            w.WriteFloat(Opacity, static_cast<float>(i) / 7);
            w.WriteColor(Color, gfx::SKColor(0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u)));
            w.EndObject();
        }
        w.EndArray();
    });
    ASSERT_GT(json.size(), 3 * VuruReader::ChunkSize);
    JsonText text(json);
    auto& r = text.Reader();
    int read = 0;
    while (r.ArrayRead()) {
        r.ExpectStartObject();
        while (r.Read()) {
            auto name = r.ReadNameValue();
            if (name == "name") {
                EXPECT_EQ(r.GetString(), "layer " + std::to_string(read));
            } else if (name == "opacity") {
                EXPECT_EQ(r.GetSingle(), static_cast<float>(read) / 7);
            } else {
                EXPECT_EQ(r.ReadColor().value, 0xFF000000u | static_cast<std::uint32_t>(read * 2654435761u));
            }
        }
        ++read;
    }
    EXPECT_EQ(read, count);
}
