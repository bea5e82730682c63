#include "app/base/ShortGuid.h"

#include <gtest/gtest.h>

#include "platform/base/Exceptions.h"

using namespace Ostrel;

namespace {

Guid G(std::string_view text) { return Guid::Parse(text); }

std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

} // namespace

TEST(ShortGuid, WritesTheNetByteOrderInUrlSafeBase64) {
    EXPECT_EQ(ShortGuid::ToShortGuid(G("00112233-4455-6677-8899-aabbccddeeff")), "MyIRAFVEd2aImaq7zN3u_w");
    EXPECT_EQ(ShortGuid::ToShortGuid(Guid::Empty()), std::string(22, 'A'));
    EXPECT_EQ(ShortGuid::ToGuid(std::string(22, 'A')), Guid::Empty());
}

TEST(ShortGuid, RoundTripsAndNeverWritesPlusSlashOrPadding) {
    for (int i = 0; i < 2000; ++i) {
        Guid guid = Guid::NewGuid();
        std::string text = ShortGuid::ToShortGuid(guid);
        ASSERT_EQ(text.size(), 22u);
        ASSERT_EQ(text.find_first_of("+/="), std::string::npos) << text;
        ASSERT_EQ(ShortGuid::ToGuid(text), guid);
        ASSERT_EQ(ShortGuid::ToShortGuid(ShortGuid::ToGuid(text)), text);
    }
}

TEST(ShortGuid, ReadsOnlyTheFirst22CharactersAndAcceptsStandardBase64Letters) {
    Guid guid = G("00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(ShortGuid::ToGuid("MyIRAFVEd2aImaq7zN3u_w==trailing"), guid);
    EXPECT_EQ(ShortGuid::ToGuid("MyIRAFVEd2aImaq7zN3u/w"), guid);
}

TEST(ShortGuid, RejectsShortTextsAndForeignCharacters) {
    EXPECT_THROW(ShortGuid::ToGuid(""), FormatException);
    EXPECT_THROW(ShortGuid::ToGuid("MyIRAFVEd2aImaq7zN3u_"), FormatException);
    EXPECT_THROW(ShortGuid::ToGuid("MyIRAFVEd2aIm*q7zN3u_w"), FormatException);
    EXPECT_THROW(ShortGuid::ToGuid("MyIRAFVEd2aIm q7zN3u_w"), FormatException);
}

TEST(ShortGuid, BytesFormsMatchTheTextForm) {
    Guid guid = Guid::NewGuid();
    std::string text = ShortGuid::ToShortGuid(guid);

    uint8_t buffer[30] = {};
    ShortGuid::ToShortGuidBytes(guid, buffer);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 24), text + "==");
    uint8_t small[23];
    EXPECT_THROW(ShortGuid::ToShortGuidBytes(guid, small), ArgumentException);

    auto view = ShortGuid::ToShortGuidBytes(guid);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view.data()), view.size()), text);
    auto again = ShortGuid::ToShortGuidBytes(Guid::Empty());
    EXPECT_EQ(again.data(), view.data()) << "the per-thread buffer is reused";

    EXPECT_EQ(ShortGuid::ToGuid(Bytes(text)), guid);
    EXPECT_EQ(ShortGuid::ToGuid(Bytes("00112233-4455-6677-8899-aabbccddeeff")),
              G("00112233-4455-6677-8899-aabbccddeeff"));
    EXPECT_THROW(ShortGuid::ToGuid(Bytes("0123456789")), FormatException) << "never a random id for bad input";
}

TEST(ShortGuid, IncrementCarriesThroughTheLittleEndianBytes) {
    EXPECT_EQ(ShortGuid::Increment(G("ffffffff-0000-0000-0000-000000000000")),
              G("00000000-0001-0000-0000-000000000000"));
    EXPECT_EQ(ShortGuid::Increment(G("ffffffff-ffff-ffff-ffff-ffffffffffff")), Guid::Empty());
    EXPECT_EQ(ShortGuid::Increment(Guid::Empty()), G("00000001-0000-0000-0000-000000000000"));
}
