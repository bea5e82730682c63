#include <gtest/gtest.h>

#include "platform/base/Exceptions.h"
#include "platform/base/Guid.h"

#include <set>
#include <unordered_set>

using namespace Ostrel;

TEST(Guid, ByteOrderMatchesTheStoredForm) {
    auto g = Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
    std::array<std::uint8_t, 16> expected = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                             0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    EXPECT_EQ(g.ToByteArray(), expected);
    EXPECT_EQ(Guid::FromBytes(expected), g);
    EXPECT_EQ(g.ToString(), "00112233-4455-6677-8899-aabbccddeeff");
}

TEST(Guid, FormatsAndParsesEveryForm) {
    auto g = Guid::Parse("00112233-4455-6677-8899-AABBCCDDEEFF");
    struct Case {
        char format;
        const char* text;
    };
    for (auto c :
         {Case{'D', "00112233-4455-6677-8899-aabbccddeeff"}, Case{'N', "00112233445566778899aabbccddeeff"},
          Case{'B', "{00112233-4455-6677-8899-aabbccddeeff}"}, Case{'P', "(00112233-4455-6677-8899-aabbccddeeff)"}}) {
        EXPECT_EQ(g.ToString(c.format), c.text) << c.format;
        EXPECT_EQ(Guid::Parse(c.text), g) << c.text;
    }
    EXPECT_EQ(Guid::Parse("  00112233445566778899aabbccddeeff\n"), g);
}

TEST(Guid, RejectsMalformedText) {
    for (const char* bad : {"", "00112233-4455-6677-8899-aabbccddeef", "00112233-4455-6677-8899-aabbccddeefg",
                            "0011223344556677-8899-aabbccddeeff00", "{00112233-4455-6677-8899-aabbccddeeff)",
                            "x00112233-4455-6677-8899-aabbccddeeffx", "00112233_4455_6677_8899_aabbccddeeff"}) {
        EXPECT_FALSE(Guid::TryParse(bad).has_value()) << bad;
        EXPECT_THROW(Guid::Parse(bad), FormatException) << bad;
    }
    std::uint8_t fifteen[15] = {};
    EXPECT_THROW(Guid::FromBytes(fifteen), ArgumentException);
    EXPECT_THROW(Guid().ToString('X'), ArgumentException);
}

TEST(Guid, NewGuidIsRandomVersionFour) {
    std::unordered_set<Guid> seen;
    for (int i = 0; i < 1000; ++i) {
        auto g = Guid::NewGuid();
        auto text = g.ToString();
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        EXPECT_TRUE(seen.insert(g).second);
    }
    EXPECT_TRUE(Guid::Empty().IsEmpty());
    EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
}

TEST(Guid, OrdersByFieldsNotByStoredBytes) {
    // Stored bytes start 01 00.. vs 00 01..; the first field (0x00000001 < 0x00000100) decides.
    auto small = Guid::Parse("00000001-0000-0000-0000-000000000000");
    auto large = Guid::Parse("00000100-0000-0000-0000-000000000000");
    EXPECT_LT(small, large);
    std::set<Guid> ordered = {Guid::Parse("ffffffff-0000-0000-0000-000000000000"), large, small,
                              Guid::Parse("00000000-0000-0000-0000-000000000001")};
    EXPECT_EQ(ordered.begin()->ToString(), "00000000-0000-0000-0000-000000000001");
    EXPECT_EQ(std::prev(ordered.end())->ToString(), "ffffffff-0000-0000-0000-000000000000");
}
