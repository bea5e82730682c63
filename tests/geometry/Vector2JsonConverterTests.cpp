#include "geometry/Vector2JsonConverter.h"

#include <gtest/gtest.h>

#include "platform/base/Exceptions.h"
#include "platform/json/JsonWriter.h"

using namespace Ostrel;
using namespace Ostrel::Maths;

TEST(Vector2JsonConverter, WritesTheShortestFloatTexts) {
    const std::pair<Vector2, const char*> cases[] = {
        {{1.5f, -2.0f}, "[1.5,-2]"},
        {{0.1f, 0.0f}, "[0.1,0]"},
        {{1.0f / 3.0f, 1e20f}, "[0.33333334,1e+20]"},
    };
    for (auto [value, text] : cases) {
        JsonWriter writer;
        Vector2JsonConverter::Write(writer, value);
        EXPECT_EQ(writer.Str(), text);
        Vector2 back = Vector2JsonConverter::Read(writer.Str());
        EXPECT_EQ(back.X, value.X);
        EXPECT_EQ(back.Y, value.Y);
    }
}

TEST(Vector2JsonConverter, ReadsNullAsZeroAndRejectsOtherShapes) {
    Vector2 zero = Vector2JsonConverter::Read(" null ");
    EXPECT_EQ(zero.X, 0.0f);
    EXPECT_EQ(zero.Y, 0.0f);
    for (const char* bad : {"[1]", "[1,2,3]", "[\"1\",2]", "{}", "[1,", "", "1"})
        EXPECT_THROW(Vector2JsonConverter::Read(bad), FormatException) << bad;
}
