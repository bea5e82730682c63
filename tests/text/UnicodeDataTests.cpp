#include <gtest/gtest.h>

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/base/Exceptions.h"
#include "text/Codepoint.h"
#include "text/CodepointEnumerator.h"
#include "text/UnicodeData.h"
#include "text/UnicodeTrie.h"

using namespace Ostrel;
using namespace Ostrel::Text;

namespace {

const char* const kCategoryNames[] = {"C",  "Cc", "Cf", "Cn", "Co", "Cs", "L",  "LC", "Ll", "Lm", "Lo", "Lt", "Lu",
                                      "M",  "Mc", "Me", "Mn", "N",  "Nd", "Nl", "No", "P",  "Pc", "Pd", "Pe", "Pf",
                                      "Pi", "Po", "Ps", "S",  "Sc", "Sk", "Sm", "So", "Z",  "Zl", "Zp", "Zs"};
const char* const kLineBreakNames[] = {"OP", "CL", "CP", "QU", "GL", "NS", "EX", "SY", "IS", "PR",  "PO",
                                       "NU", "AL", "HL", "ID", "IN", "HY", "BA", "BB", "B2", "ZW",  "CM",
                                       "WJ", "H2", "H3", "JL", "JV", "JT", "RI", "EB", "EM", "ZWJ", "CB",
                                       "XX", "AI", "BK", "CJ", "CR", "LF", "NL", "SA", "SG", "SP"};
const char* const kBidiNames[] = {"L",   "AL",  "AN", "B",   "BN",  "CS", "EN",  "ES",  "ET",  "FSI", "LRE", "LRI",
                                  "LRO", "NSM", "ON", "PDF", "PDI", "R",  "RLE", "RLI", "RLO", "S",   "WS"};
const char* const kGraphemeNames[] = {
    "Other",          "Control", "CR", "E_Base", "E_Base_GAZ", "E_Modifier", "Extend",
    "Glue_After_Zwj", "L",       "LF", "LV",     "LVT",        "Prepend",    "Regional_Indicator",
    "SpacingMark",    "T",       "V",  "ZWJ"};

std::string IcuShortName(UProperty property, int32_t value) {
    const char* name = u_getPropertyValueName(property, value, U_SHORT_PROPERTY_NAME);
    return name ? name : "?";
}

std::string IcuLongName(UProperty property, int32_t value) {
    const char* name = u_getPropertyValueName(property, value, U_LONG_PROPERTY_NAME);
    return name ? name : "?";
}

bool IcuAssigned(UChar32 c) { return u_charType(c) != U_UNASSIGNED; }

} // namespace

// Every assigned code point below U+100000 carries the property values the reference library gives.
TEST(UnicodeData, AssignedCodePointsAgreeWithTheReference) {
    int mismatches = 0;
    std::map<std::string, int> scriptNumbers;
    std::map<int, std::string> scriptNames;
    for (UChar32 c = 0; c < 0x100000; ++c) {
        if (!IcuAssigned(c)) continue;
        const Codepoint cp(static_cast<std::uint32_t>(c));
        const std::string category = IcuShortName(UCHAR_GENERAL_CATEGORY, u_charType(c));
        const std::string lineBreak = IcuShortName(UCHAR_LINE_BREAK, u_getIntPropertyValue(c, UCHAR_LINE_BREAK));
        const std::string bidi = IcuShortName(UCHAR_BIDI_CLASS, u_charDirection(c));
        const std::string grapheme =
            u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC)
                ? "Extended_Pictographic"
                : IcuLongName(UCHAR_GRAPHEME_CLUSTER_BREAK, u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK));
        const int bracketType = u_getIntPropertyValue(c, UCHAR_BIDI_PAIRED_BRACKET_TYPE);
        const std::uint32_t bracket =
            bracketType == U_BPT_NONE ? 0 : static_cast<std::uint32_t>(u_getBidiPairedBracket(c));

        const bool same = category == kCategoryNames[static_cast<int>(cp.GeneralCategory())] &&
                          lineBreak == kLineBreakNames[static_cast<int>(cp.LineBreakClass())] &&
                          bidi == kBidiNames[static_cast<int>(cp.BidiClass())] &&
                          (static_cast<int>(cp.GraphemeBreakClass()) == 18
                               ? grapheme == "Extended_Pictographic"
                               : grapheme == kGraphemeNames[static_cast<int>(cp.GraphemeBreakClass())]) &&
                          // ICU numbers bracket types None, Open, Close.
                          static_cast<int>(cp.PairedBracketType()) == (bracketType == 0 ? 0 : 3 - bracketType) &&
                          cp.PairedBracket().Value == bracket;
        if (!same && ++mismatches <= 10)
            ADD_FAILURE() << std::hex << "U+" << c << " " << category << " " << lineBreak << " " << bidi << " "
                          << grapheme;

        // Scripts: one number per script name, both ways.
        UErrorCode status = U_ZERO_ERROR;
        const std::string script = uscript_getShortName(uscript_getScript(c, &status));
        const int number = static_cast<int>(cp.Script());
        auto [byName, newName] = scriptNumbers.emplace(script, number);
        auto [byNumber, newNumber] = scriptNames.emplace(number, script);
        if ((byName->second != number || byNumber->second != script) && ++mismatches <= 10) {
            ADD_FAILURE() << std::hex << "U+" << c << " script " << script << " numbered " << std::dec << number;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(scriptNumbers["Zyyy"], 1);
    EXPECT_EQ(scriptNumbers["Zinh"], 2);
    EXPECT_EQ(scriptNumbers["Adlm"], 3);
    EXPECT_EQ(scriptNumbers["Arab"], 6);
    EXPECT_EQ(scriptNumbers["Cyrl"], 30);
    EXPECT_EQ(scriptNumbers["Hani"], 50);
    EXPECT_EQ(scriptNumbers["Hebr"], 53);
    EXPECT_EQ(scriptNumbers["Latn"], 73);
    EXPECT_EQ(scriptNumbers["Thai"], 150);
    EXPECT_EQ(scriptNumbers["Zanb"], 164);
    EXPECT_EQ(scriptNumbers.count("Hrkt"), 0u);
    EXPECT_EQ(scriptNumbers.size(), 164u); // every script but Zzzz
}

TEST(UnicodeData, UnlistedCodePointsReadTheirStatedValues) {
    struct Case {
        std::uint32_t value;
        GeneralCategory category;
        LineBreakClass lineBreak;
        BidiClass bidi;
        Script script;
    };
    const Case cases[] = {
        {0x0378, GeneralCategory::Unassigned, LineBreakClass::OP, BidiClass::LeftToRight, Script::Zzzz},
        // Unassigned in a right-to-left block: no default applies.
        {0x05FF, GeneralCategory::Unassigned, LineBreakClass::OP, BidiClass::LeftToRight, Script::Zzzz},
        {0x100000, GeneralCategory::Other, LineBreakClass::OP, BidiClass::LeftToRight, Script::Zzzz},
        {0xF0000, GeneralCategory::PrivateUse, LineBreakClass::XX, BidiClass::LeftToRight, Script::Zzzz},
        {0xD800, GeneralCategory::Surrogate, LineBreakClass::SG, BidiClass::LeftToRight, Script::Zzzz},
        // Noncharacters and unassigned default-ignorables are listed as BN.
        {0xFDD0, GeneralCategory::Unassigned, LineBreakClass::OP, BidiClass::BoundaryNeutral, Script::Zzzz},
        {0xE0FFF, GeneralCategory::Unassigned, LineBreakClass::OP, BidiClass::BoundaryNeutral, Script::Zzzz},
        {0x0041, GeneralCategory::UppercaseLetter, LineBreakClass::AL, BidiClass::LeftToRight, Script::Latn},
        {0x05D0, GeneralCategory::OtherLetter, LineBreakClass::HL, BidiClass::RightToLeft, Script::Hebr},
        {0x0627, GeneralCategory::OtherLetter, LineBreakClass::AL, BidiClass::ArabicLetter, Script::Arab},
        {0x4E00, GeneralCategory::OtherLetter, LineBreakClass::ID, BidiClass::LeftToRight, Script::Hani},
    };
    for (const Case& c : cases) {
        const Codepoint cp(c.value);
        EXPECT_EQ(cp.GeneralCategory(), c.category) << std::hex << c.value;
        EXPECT_EQ(cp.LineBreakClass(), c.lineBreak) << std::hex << c.value;
        EXPECT_EQ(cp.BidiClass(), c.bidi) << std::hex << c.value;
        EXPECT_EQ(cp.Script(), c.script) << std::hex << c.value;
    }
    EXPECT_EQ(Codepoint(0x110000).GeneralCategory(), GeneralCategory::Other);
    // Extended_Pictographic also covers unassigned code points.
    EXPECT_EQ(Codepoint(0x1FFFD).GraphemeBreakClass(), GraphemeBreakClass::Extended_Pictographic);
    EXPECT_EQ(Codepoint(0x1F600).GraphemeBreakClass(), GraphemeBreakClass::Extended_Pictographic);
}

TEST(UnicodeData, Brackets) {
    EXPECT_EQ(Codepoint(0x28).BidiClass(), BidiClass::OtherNeutral);
    EXPECT_EQ(Codepoint(0x28).PairedBracketType(), BidiPairedBracketType::Open);
    EXPECT_EQ(Codepoint(0x28).PairedBracket(), Codepoint(0x29));
    EXPECT_EQ(Codepoint(0x29).PairedBracketType(), BidiPairedBracketType::Close);
    EXPECT_EQ(Codepoint(0x29).PairedBracket(), Codepoint(0x28));
    EXPECT_EQ(Codepoint(0x3008).PairedBracket(), Codepoint(0x3009));
    EXPECT_EQ(Codepoint(0x41).PairedBracket(), Codepoint(0));
    EXPECT_EQ(Codepoint(0x41).PairedBracketType(), BidiPairedBracketType::None);
}

TEST(UnicodeData, SimpleCaseMappingsAndWhiteSpaceAgreeWithTheReference) {
    int mismatches = 0;
    for (UChar32 c = 0; c < 0x110000; ++c) {
        const char32_t upper = UnicodeData::ToUpper(static_cast<char32_t>(c));
        const char32_t lower = UnicodeData::ToLower(static_cast<char32_t>(c));
        const bool white = UnicodeData::IsWhiteSpaceProperty(static_cast<char32_t>(c));
        if ((upper != static_cast<char32_t>(u_toupper(c)) || lower != static_cast<char32_t>(u_tolower(c)) ||
             white != static_cast<bool>(u_isUWhiteSpace(c))) &&
            ++mismatches <= 10) {
            ADD_FAILURE() << std::hex << "U+" << c;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(UnicodeData, PropertyHelpers) {
    // Marks count as white space; line and paragraph separators do not.
    for (std::uint32_t value : {0x20u, 0x09u, 0x0301u, 0x0903u, 0x200Bu, 0x3000u}) {
        EXPECT_TRUE(Codepoint(value).IsWhiteSpace()) << std::hex << value;
    }
    for (std::uint32_t value : {0x41u, 0x2028u, 0x2029u, 0xFFFDu})
        EXPECT_FALSE(Codepoint(value).IsWhiteSpace()) << std::hex << value;
    for (std::uint32_t value : {0x0Au, 0x0Bu, 0x0Cu, 0x0Du, 0x85u, 0x2028u, 0x2029u}) {
        EXPECT_TRUE(Codepoint(value).IsBreakChar()) << std::hex << value;
    }
    EXPECT_FALSE(Codepoint(0x09).IsBreakChar());
}

TEST(Codepoint, ReadAtDecodesUtf16) {
    const std::u16string pair{u'a', 0xD83D, 0xDE00, u'b'};
    struct Case {
        std::u16string text;
        std::int32_t index;
        std::uint32_t value;
        std::int32_t count;
    };
    const Case cases[] = {
        {pair, 0, 'a', 1},
        {pair, 1, 0x1F600, 2},
        {pair, 2, 0x1F600, 2}, // the low half gives the whole pair
        {pair, 3, 'b', 1},
        {pair, 4, 0xFFFD, 1}, // past the end
        {pair, -1, 0xFFFD, 1},
        {std::u16string{u'a', char16_t(0xD83D)}, 1, 0xFFFD, 1}, // high surrogate at the end
        {std::u16string{char16_t(0xDE00), u'a'}, 0, 0xFFFD, 1}, // lone low surrogate
        {std::u16string{char16_t(0xD83D), u'a'}, 0, 0xFFFD, 1}, // high surrogate before a letter
    };
    for (const Case& c : cases) {
        std::int32_t count = 0;
        EXPECT_EQ(Codepoint::ReadAt(c.text, c.index, count).Value, c.value) << c.index;
        EXPECT_EQ(count, c.count) << c.index;
    }
}

TEST(Codepoint, EnumeratorWalksCodePoints) {
    const std::u16string text{u'a', 0xD83D, 0xDE00, 0xDC00, u'z'};
    CodepointEnumerator enumerator(text);
    std::vector<std::uint32_t> values;
    Codepoint cp;
    while (enumerator.MoveNext(cp)) values.push_back(cp.Value);
    EXPECT_EQ(values, (std::vector<std::uint32_t>{'a', 0x1F600, 0xFFFD, 'z'}));
    EXPECT_EQ(cp, Codepoint::ReplacementCodepoint);
    EXPECT_FALSE(enumerator.MoveNext(cp));
}

TEST(UnicodeTrie, RejectsBrokenBlobs) {
    const std::vector<std::uint8_t> shortBlob(11, 0);
    EXPECT_THROW(UnicodeTrie{shortBlob}, ArgumentOutOfRangeException);
    // Header claims more data than the blob holds.
    std::vector<std::uint8_t> longData = {0, 0, 1, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_THROW(UnicodeTrie{longData}, ArgumentOutOfRangeException);
    // A well-formed header whose index points outside the data.
    std::vector<std::uint8_t> badIndex(12 + 4 * 2200, 0);
    badIndex[2] = 1; // HighStart 0x10000
    const std::uint32_t dataLength = 4 * 2200;
    for (int i = 0; i < 4; ++i) badIndex[8 + i] = static_cast<std::uint8_t>(dataLength >> (8 * i));
    badIndex[12] = 0xFF; // the first BMP block at word 0xFF * 4
    badIndex[13] = 0x0F;
    EXPECT_THROW(UnicodeTrie{badIndex}, ArgumentOutOfRangeException);
    badIndex[12] = badIndex[13] = 0; // all blocks at word 0: valid
    const UnicodeTrie trie(badIndex);
    EXPECT_EQ(trie.Header().HighStart, 0x10000);
    EXPECT_EQ(trie.Get(0x10FFFF), 0u);
    EXPECT_EQ(trie.Get(0x110000), 0u); // the error value
}
