#include "text/UnicodeData.h"

#include <algorithm>
#include <span>

#include "text/UnicodeTables.h"

namespace Ostrel::Text {

const UnicodeTrie& UnicodeData::LoadPropertyTrie() {
    static const UnicodeTrie trie(std::span(UnicodeTables::PropertyTrie, UnicodeTables::PropertyTrieSize));
    return trie;
}

const UnicodeTrie& UnicodeData::LoadBidiTrie() {
    static const UnicodeTrie trie(std::span(UnicodeTables::BidiTrie, UnicodeTables::BidiTrieSize));
    return trie;
}

const UnicodeTrie& UnicodeData::LoadGraphemeTrie() {
    static const UnicodeTrie trie(std::span(UnicodeTables::GraphemeTrie, UnicodeTables::GraphemeTrieSize));
    return trie;
}

const UnicodeTrie& UnicodeData::LoadCasingTrie() {
    static const UnicodeTrie trie(std::span(UnicodeTables::CasingTrie, UnicodeTables::CasingTrieSize));
    return trie;
}

bool UnicodeData::IsWhiteSpaceProperty(char32_t codePoint) {
    const char32_t* end = UnicodeTables::WhiteSpace + UnicodeTables::WhiteSpaceCount;
    return std::binary_search(UnicodeTables::WhiteSpace, end, codePoint);
}

} // namespace Ostrel::Text
