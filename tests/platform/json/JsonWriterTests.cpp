#include <gtest/gtest.h>

#include "platform/json/JsonWriter.h"

#include "platform/base/Exceptions.h"

#include <rapidjson/document.h>

#include <cfloat>
#include <cstdlib>
#include <limits>

using Ostrel::JsonWriter;

namespace {

std::string ParseString(const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    EXPECT_FALSE(doc.HasParseError()) << json;
    if (doc.HasParseError() || !doc.IsString()) return "<not a string>";
    return std::string(doc.GetString(), doc.GetStringLength());
}

} // namespace

TEST(JsonWriterTest, QuoteEscapesOnlyWhatJsonRequires) {
    struct Case {
        std::string in;
        bool escapeNonAscii;
        std::string out;
    };
    const Case cases[] = {
        {"plain / text", false, R"("plain / text")"},
        {"q\"b\\", false, R"("q\"b\\")"},
        {"\b\f\n\r\t", false, R"("\b\f\n\r\t")"},
        {std::string("\x00\x01\x1f\x7f", 4), false, "\"\\u0000\\u0001\\u001F\x7f\""},
        {"caf\xC3\xA9 \xE2\x82\xAC", false, "\"caf\xC3\xA9 \xE2\x82\xAC\""},
        {"caf\xC3\xA9 \xE2\x82\xAC", true, R"("caf\u00E9 \u20AC")"},
        {"\xF0\x9F\x98\x80", true, R"("\uD83D\uDE00")"},
        // Broken UTF-8 (a stray continuation byte, a truncated sequence, an overlong slash,
        // an encoded surrogate) never reaches the output: each bad byte becomes U+FFFD.
        {"a\x80z", false, "\"a\xEF\xBF\xBDz\""},
        {"a\xE2\x82", true, R"("a\uFFFD\uFFFD")"},
        {"\xC0\xAF", true, R"("\uFFFD\uFFFD")"},
        {"\xED\xA0\x80", true, R"("\uFFFD\uFFFD\uFFFD")"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonWriter::Quote(c.in, c.escapeNonAscii), c.out) << c.in;
}

TEST(JsonWriterTest, QuotedTextReadsBackUnchanged) {
    std::string all;
    for (int c = 1; c < 0x80; ++c) all += static_cast<char>(c);
    all += "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    for (bool escape : {false, true}) EXPECT_EQ(ParseString(JsonWriter::Quote(all, escape)), all);
}

TEST(JsonWriterTest, NumbersUseShortestInvariantRoundTripText) {
    EXPECT_EQ(JsonWriter::NumberText(0.1), "0.1");
    EXPECT_EQ(JsonWriter::NumberText(1.0), "1");
    EXPECT_EQ(JsonWriter::NumberText(-0.0), "-0");
    EXPECT_EQ(JsonWriter::NumberText(1e21), "1e+21");
    EXPECT_EQ(JsonWriter::NumberText(0.1f), "0.1");
    EXPECT_EQ(JsonWriter::NumberText(16777217.0f), "16777216");
    for (double v : {1.0 / 3.0, 123456.789, 5e-324, DBL_MAX, -2.5e-10})
        EXPECT_EQ(std::strtod(JsonWriter::NumberText(v).c_str(), nullptr), v);
    for (float v : {1.0f / 3.0f, 0.3f, FLT_MIN, FLT_MAX})
        EXPECT_EQ(std::strtof(JsonWriter::NumberText(v).c_str(), nullptr), v);
}

TEST(JsonWriterTest, NonFiniteNumbersAreRefusedAndNothingIsWritten) {
    JsonWriter w;
    w.StartArray();
    EXPECT_THROW(w.Double(std::numeric_limits<double>::quiet_NaN()), Ostrel::ArgumentException);
    EXPECT_THROW(w.Float(std::numeric_limits<float>::infinity()), Ostrel::ArgumentException);
    w.Int(1).EndArray();
    EXPECT_EQ(w.Str(), "[1]");
}

TEST(JsonWriterTest, CompactDocumentKeepsMemberOrder) {
    JsonWriter w;
    w.StartObject()
        .PropertyName("z")
        .Int(-9223372036854775807LL - 1)
        .PropertyName("a")
        .UInt(18446744073709551615ULL)
        .PropertyName("list")
        .StartArray()
        .Bool(true)
        .Bool(false)
        .Null()
        .Float(2.5f)
        .EndArray()
        .PropertyName("empty")
        .StartObject()
        .EndObject()
        .PropertyName("none")
        .StartArray()
        .EndArray()
        .EndObject();
    EXPECT_TRUE(w.IsComplete());
    EXPECT_EQ(w.Str(), R"({"z":-9223372036854775808,"a":18446744073709551615,"list":[true,false,null,2.5],)"
                       R"("empty":{},"none":[]})");
}

TEST(JsonWriterTest, IndentedDocument) {
    JsonWriter w({.Indent = 2});
    w.StartObject()
        .PropertyName("name")
        .String("x")
        .PropertyName("items")
        .StartArray()
        .Int(1)
        .StartObject()
        .EndObject()
        .EndArray()
        .EndObject();
    EXPECT_EQ(w.Str(),
              "{\n"
              "  \"name\": \"x\",\n"
              "  \"items\": [\n"
              "    1,\n"
              "    {}\n"
              "  ]\n"
              "}");
}

TEST(JsonWriterTest, MisuseIsRefused) {
    using Ostrel::InvalidOperationException;
    EXPECT_THROW(JsonWriter().StartObject().Int(1), InvalidOperationException);
    EXPECT_THROW(JsonWriter().StartArray().PropertyName("a"), InvalidOperationException);
    EXPECT_THROW(JsonWriter().PropertyName("a"), InvalidOperationException);
    EXPECT_THROW(JsonWriter().StartObject().PropertyName("a").PropertyName("b"), InvalidOperationException);
    EXPECT_THROW(JsonWriter().StartObject().PropertyName("a").EndObject(), InvalidOperationException);
    EXPECT_THROW(JsonWriter().StartArray().EndObject(), InvalidOperationException);
    EXPECT_THROW(JsonWriter().EndArray(), InvalidOperationException);
    EXPECT_THROW(JsonWriter().Int(1).Int(2), InvalidOperationException);
}

TEST(JsonWriterTest, TakeStringStartsANewDocument) {
    JsonWriter w;
    w.String("a");
    EXPECT_EQ(w.TakeString(), "\"a\"");
    EXPECT_FALSE(w.IsComplete());
    w.Int(2);
    EXPECT_EQ(w.Str(), "2");
}

TEST(JsonWriterTest, SinkReceivesTheTextInPiecesAndDepthIsLimited) {
    JsonWriter::Options options;
    options.MaxDepth = 2;
    JsonWriter w(options);
    std::string received;
    int pieces = 0;
    w.StartArray();
    w.SetSink([&](std::string_view text) {
        received += text;
        ++pieces;
    });
    EXPECT_EQ(pieces, 1); // what was pending goes at once
    w.StartObject().EncodedPropertyName("pre\\\"encoded").RawValue("[1,2]");
    EXPECT_THROW(w.PropertyName("x").StartArray(), Ostrel::InvalidOperationException);
    w.Null().EndObject();
    const std::string big(JsonWriter::FlushThreshold, 'a');
    w.String(big);
    EXPECT_GE(pieces, 2); // a full buffer is handed over without waiting for Flush
    w.EndArray();
    w.Flush();
    EXPECT_EQ(received, "[{\"pre\\\"encoded\":[1,2],\"x\":null},\"" + big + "\"]");
    EXPECT_TRUE(w.Str().empty());
}
