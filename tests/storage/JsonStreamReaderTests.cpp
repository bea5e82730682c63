#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "platform/base/Guid.h"
#include "storage/io/MemoryStream.h"
#include "storage/json/Utf8JsonStreamReader.h"

using namespace Ostrel;
using namespace Ostrel::Storage;
using Ostrel::Testing::TrickleStream;

namespace {

// Every token as "depth:type:raw".
std::vector<std::string> Tokens(const std::string& json, std::size_t piece, std::size_t segmentSize) {
    TrickleStream stream(json, piece);
    Utf8JsonStreamReader reader(stream, segmentSize);
    std::vector<std::string> tokens;
    while (reader.Read()) {
        auto span = reader.GetSpan();
        tokens.push_back(std::to_string(reader.CurrentDepth()) + ":" +
                         std::to_string(static_cast<int>(reader.TokenType())) + ":" +
                         std::string(span.begin(), span.end()));
    }
    return tokens;
}

std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

const char* const s_documents[] = {
    R"({"name":"Layer \"1\"","size":[1,-2.5,3e10,0,-0.0E-2],"ok":true,"none":null,"no":false})",
    R"( [ {"a" : {"b" : [ [ ] , { } ] } } , "\u00e9\ud83d\ude00 é😀" ]  )",
    "\"just a string with a \\\\ backslash and \\n newline\"",
    "12345678901234567890",
    R"({"emptyName":"","":1,"k":"\/\b\f\r\t"})",
};

} // namespace

TEST(Utf8JsonStreamReaderTests, AnyReadSizeAndSegmentSizeGiveTheSameTokens) {
    for (const char* doc : s_documents) {
        auto expected = Tokens(doc, 1 << 20, 65536);
        ASSERT_FALSE(expected.empty()) << doc;
        for (std::size_t piece : {1u, 2u, 3u, 7u, 64u}) {
            for (std::size_t segment : {16u, 64u, 65536u})
                EXPECT_EQ(Tokens(doc, piece, segment), expected) << doc << " piece " << piece << " segment " << segment;
        }
    }
}

TEST(Utf8JsonStreamReaderTests, MalformedInputFailsWhateverTheReadSize) {
    const char* const bad[] = {
        "",  "   ", "[1,]", R"({"a":1,})", "// c\n1",  "[1] 2", "[1", R"({"a" 1})", R"("\x")", "01",  "tru",
        "-", "1.",  "1e+",  "\"\x01\"",    "\"\xff\"", "{1:2}", "[}", "{\"a\":}",   "\"open",  "nul",
    };
    for (const char* doc : bad) {
        for (std::size_t piece : {1u, 1024u})
            EXPECT_THROW(Tokens(doc, piece, 16), JsonException) << "'" << doc << "' piece " << piece;
    }
}

TEST(Utf8JsonStreamReaderTests, NestingIsLimitedTo512) {
    EXPECT_NO_THROW(Tokens(Nested(500), 1 << 20, 65536));
    EXPECT_NO_THROW(Tokens(Nested(512), 1 << 20, 65536));
    EXPECT_THROW(Tokens(Nested(513), 1 << 20, 65536), JsonException);
    EXPECT_THROW(Tokens(Nested(600), 3, 64), JsonException);
}

TEST(Utf8JsonStreamReaderTests, ALongStringIsReturnedWholeWhileTheReaderHoldsItsSegments) {
    std::string value;
    for (int i = 0; i < 100; ++i) value += static_cast<char>('a' + i % 26);
    MemoryStream stream(Testing::Bytes("[\"" + value + "\",1]"));
    Utf8JsonStreamReader reader(stream, 16);
    ASSERT_TRUE(reader.Read());
    ASSERT_TRUE(reader.Read());
    auto span = reader.GetSpan();
    EXPECT_EQ(std::string(span.begin(), span.end()), value);
    EXPECT_GE(reader.SegmentCount(), 4u);
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.GetInt32(), 1);
}

TEST(Utf8JsonStreamReaderTests, TinyReadsDoNotPileUpSegments) {
    std::string doc = "[\"" + std::string(5000, 'x') + "\"]";
    TrickleStream stream(doc, 1);
    Utf8JsonStreamReader reader(stream, 65536);
    std::size_t most = 0;
    while (reader.Read()) most = std::max(most, reader.SegmentCount());
    EXPECT_EQ(most, 1u);
}

TEST(Utf8JsonStreamReaderTests, ReadKeepsReturningFalseAtTheEnd) {
    MemoryStream stream(Testing::Bytes("{\"a\":1}  \n"));
    Utf8JsonStreamReader reader(stream, 4);
    int count = 0;
    while (reader.Read()) ++count;
    EXPECT_EQ(count, 4);
    EXPECT_FALSE(reader.Read());
    EXPECT_FALSE(reader.Read());
}

TEST(Utf8JsonStreamReaderTests, SkipMovesPastOneValue) {
    struct Case {
        const char* json;
        int readsBeforeSkip;
        JsonTokenType afterSkip;
        std::string next; // raw text of the token read after the skip
    };
    const Case cases[] = {
        {R"({"a":5,"b":6})", 2, JsonTokenType::Number, "b"},               // name -> its number stays current
        {R"({"a":{"x":[1,{}]},"b":6})", 2, JsonTokenType::EndObject, "b"}, // name -> object's end
        {R"({"a":[1,[2,[3]]],"b":6})", 3, JsonTokenType::EndArray, "b"},   // start of array -> its end
        {R"([true,false])", 2, JsonTokenType::True, "false"},              // scalar: nothing moves
    };
    for (const auto& c : cases) {
        MemoryStream stream(Testing::Bytes(c.json));
        Utf8JsonStreamReader reader(stream, 3);
        for (int i = 0; i < c.readsBeforeSkip; ++i) ASSERT_TRUE(reader.Read());
        reader.Skip();
        EXPECT_EQ(reader.TokenType(), c.afterSkip) << c.json;
        ASSERT_TRUE(reader.Read());
        auto span = reader.GetSpan();
        EXPECT_EQ(std::string(span.begin(), span.end()), c.next) << c.json;
    }
}

TEST(Utf8JsonStreamReaderTests, ReadRawTextRewritesAValueCompactlyWithItsEscapes) {
    std::string doc =
        R"({ "outer" : { "list" : [ 1 , [ "q\"uote" , true , null ] , { } ] , "n" : -1.5e3 } , "s" : "a\"b" })";
    MemoryStream stream(Testing::Bytes(doc));
    Utf8JsonStreamReader reader(stream, 5);
    ASSERT_TRUE(reader.Read());
    ASSERT_TRUE(reader.Read());
    ASSERT_TRUE(reader.Read()); // the inner object
    EXPECT_EQ(reader.ReadRawText(), R"({"list":[1,["q\"uote",true,null],{}],"n":-1.5e3})");
    EXPECT_EQ(reader.TokenType(), JsonTokenType::EndObject);
    ASSERT_TRUE(reader.Read());
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.ReadRawText(), R"("a\"b")");

    MemoryStream top(Testing::Bytes(R"("top \"level\"")"));
    Utf8JsonStreamReader topReader(top, 64);
    ASSERT_TRUE(topReader.Read());
    EXPECT_EQ(topReader.ReadRawText(), R"("top \"level\"")");
}

TEST(Utf8JsonStreamReaderTests, FloatsMayBeWrittenAsNumbersOrStrings) {
    MemoryStream stream(Testing::Bytes(R"([1.5,"1.5"," -2.5e1 ","1,234.5","abc","+3",null])"));
    Utf8JsonStreamReader reader(stream, 8);
    std::vector<float> values;
    reader.Read();
    while (reader.Read() && reader.TokenType() != JsonTokenType::Null)
        values.push_back(reader.GetSingleFromSingleOrString());
    EXPECT_EQ(values, (std::vector<float>{1.5f, 1.5f, -25.0f, 1234.5f, 0.0f, 3.0f}));
}

TEST(Utf8JsonReaderTests, TypedGettersCheckKindAndRange) {
    Utf8JsonReader reader(
        std::string_view(R"([2147483647,2147483648,1.0,255,256,"0f8fad5b-d9cb-469f-a165-70867728950e","x",1e39])"));
    reader.Read();
    reader.Read();
    EXPECT_EQ(reader.GetInt32(), 2147483647);
    reader.Read();
    EXPECT_THROW(reader.GetInt32(), FormatException);
    EXPECT_EQ(reader.GetInt64(), 2147483648);
    reader.Read();
    EXPECT_THROW(reader.GetInt32(), FormatException);
    EXPECT_DOUBLE_EQ(reader.GetDouble(), 1.0);
    reader.Read();
    EXPECT_EQ(reader.GetByte(), 255);
    reader.Read();
    EXPECT_THROW(reader.GetByte(), FormatException);
    reader.Read();
    EXPECT_EQ(reader.GetGuid(), Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e"));
    EXPECT_THROW(reader.GetInt32(), InvalidOperationException);
    reader.Read();
    EXPECT_THROW(reader.GetGuid(), FormatException);
    reader.Read();
    EXPECT_THROW(reader.GetSingle(), FormatException);
    EXPECT_DOUBLE_EQ(reader.GetDouble(), 1e39);
}

TEST(Utf8JsonReaderTests, EscapedNamesCompareByTheirText) {
    Utf8JsonReader reader(std::string_view(R"({"Na\u006de":"\ud83d\ude00","bad":"\udc00"})"));
    reader.Read();
    reader.Read();
    EXPECT_TRUE(reader.ValueIsEscaped());
    EXPECT_TRUE(reader.ValueTextEquals("Name"));
    EXPECT_TRUE(reader.ValueTextEqualsIgnoreCase("NAME"));
    reader.Read();
    EXPECT_EQ(reader.GetString(), "\xF0\x9F\x98\x80");
    reader.Read();
    reader.Read();
    EXPECT_THROW(reader.GetString(), JsonException); // a lone surrogate
}
