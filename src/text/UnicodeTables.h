// The generated Unicode tables (see generate_unicode_tables.py): trie blobs and the White_Space code points.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Ostrel::Text::UnicodeTables {

extern const std::uint8_t PropertyTrie[];
extern const std::size_t PropertyTrieSize;
extern const std::uint8_t BidiTrie[];
extern const std::size_t BidiTrieSize;
extern const std::uint8_t GraphemeTrie[];
extern const std::size_t GraphemeTrieSize;
extern const std::uint8_t CasingTrie[];
extern const std::size_t CasingTrieSize;
// Sorted.
extern const char32_t WhiteSpace[];
extern const std::size_t WhiteSpaceCount;

} // namespace Ostrel::Text::UnicodeTables
