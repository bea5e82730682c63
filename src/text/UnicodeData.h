#pragma once

#include <cstdint>

#include "text/UnicodeTrie.h"

namespace Ostrel::Text {

// The constant Unicode tables of the text engine (Unicode 15.0), built once on first use and then read from
// any thread. Each trie maps a code point to one 32-bit word:
//  - property: General_Category in bits 0-5, Script in bits 6-13, Line_Break in bits 14-19;
//  - bidi: the paired bracket in bits 0-15, the bracket type in bits 16-17, Bidi_Class in bits 18-22;
//  - grapheme: Grapheme_Cluster_Break (18 for Extended_Pictographic);
//  - casing: the simple upper-case mapping in bits 0-15 and the lower-case one in bits 16-31, each as the
//    difference to the code point modulo 2^16 within its plane.
// Unlisted code points read 0, except unassigned ones below U+100000, whose category is Cn.
class UnicodeData {
public:
    static const UnicodeTrie& PropertyTrie() {
        static const UnicodeTrie& trie = LoadPropertyTrie();
        return trie;
    }
    static const UnicodeTrie& BidiTrie() {
        static const UnicodeTrie& trie = LoadBidiTrie();
        return trie;
    }
    static const UnicodeTrie& GraphemeTrie() {
        static const UnicodeTrie& trie = LoadGraphemeTrie();
        return trie;
    }
    static const UnicodeTrie& CasingTrie() {
        static const UnicodeTrie& trie = LoadCasingTrie();
        return trie;
    }

    static constexpr std::uint32_t CategoryMask = 0x3F;
    static constexpr int ScriptShift = 6;
    static constexpr std::uint32_t ScriptMask = 0xFF;
    static constexpr int LineBreakShift = 14;
    static constexpr std::uint32_t LineBreakMask = 0x3F;
    static constexpr std::uint32_t PairedBracketMask = 0xFFFF;
    static constexpr int BracketTypeShift = 16;
    static constexpr std::uint32_t BracketTypeMask = 0x3;
    static constexpr int BidiClassShift = 18;
    static constexpr std::uint32_t BidiClassMask = 0x1F;

    // Simple (one-to-one) case mappings; a code point without one maps to itself.
    static char32_t ToUpper(char32_t codePoint) {
        return ApplyCaseDelta(codePoint, CasingTrie().Get(codePoint) & 0xFFFF);
    }
    static char32_t ToLower(char32_t codePoint) { return ApplyCaseDelta(codePoint, CasingTrie().Get(codePoint) >> 16); }
    // The White_Space property (the platform's notion of a blank character, Zl and Zp included).
    static bool IsWhiteSpaceProperty(char32_t codePoint);

private:
    static char32_t ApplyCaseDelta(char32_t codePoint, std::uint32_t delta) {
        return (codePoint & ~char32_t{0xFFFF}) | ((codePoint + delta) & 0xFFFF);
    }
    static const UnicodeTrie& LoadPropertyTrie();
    static const UnicodeTrie& LoadBidiTrie();
    static const UnicodeTrie& LoadGraphemeTrie();
    static const UnicodeTrie& LoadCasingTrie();
};

} // namespace Ostrel::Text
