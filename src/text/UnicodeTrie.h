#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Ostrel::Text {

// The header of a trie blob (little-endian): the first code point from which every code point up to U+10FFFF
// has the high value, the value of code points above U+10FFFF, and the byte length of the data words that end
// the blob.
struct UnicodeTrieHeader {
    std::int32_t HighStart = 0;
    std::uint32_t ErrorValue = 0;
    std::uint32_t DataLength = 0;
};

// A constant map from code point to a 32-bit word: a two-level trie (three levels for supplementary code
// points) over 32-code-point data blocks, index and data words in one array. Immutable after construction;
// safe to read from any thread. A lookup is at most three array reads and never allocates.
class UnicodeTrie {
public:
    // Copies the data words out of the blob. Throws ArgumentOutOfRangeException for a blob shorter than its
    // header or than its data length, and for one whose index points outside its data, so that Get never reads
    // out of bounds.
    explicit UnicodeTrie(std::span<const std::uint8_t> blob);

    const UnicodeTrieHeader& Header() const { return m_header; }

    std::uint32_t Get(std::uint32_t codePoint) const noexcept {
        const std::uint32_t* data = m_data.data();
        std::uint32_t block;
        if (codePoint < 0xD800 || (codePoint >= 0xDC00 && codePoint <= 0xFFFF)) {
            block = data[codePoint >> 5];
        } else if (codePoint <= 0xDBFF) {
            block = data[LeadIndexOffset + ((codePoint - 0xD800) >> 5)];
        } else if (codePoint < static_cast<std::uint32_t>(m_header.HighStart)) {
            block = data[data[Index1Offset + (codePoint >> 11)] + ((codePoint >> 5) & 0x3F)];
        } else if (codePoint <= 0x10FFFF) {
            return m_highValue;
        } else {
            return m_header.ErrorValue;
        }
        return data[(block << 2) + (codePoint & 0x1F)];
    }

    static constexpr std::uint32_t LeadIndexOffset = 0x10000 >> 5;
    static constexpr std::uint32_t Index1Offset = LeadIndexOffset + 32;

private:
    void Validate() const;

    UnicodeTrieHeader m_header;
    std::uint32_t m_highValue = 0;
    std::vector<std::uint32_t> m_data;
};

} // namespace Ostrel::Text
