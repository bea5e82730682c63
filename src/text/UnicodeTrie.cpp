#include "text/UnicodeTrie.h"

#include <algorithm>

#include "platform/base/Exceptions.h"

namespace Ostrel::Text {

namespace {

std::uint32_t ReadWord(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

[[noreturn]] void RejectBlob(const char* why) { throw ArgumentOutOfRangeException("blob", why); }

} // namespace

UnicodeTrie::UnicodeTrie(std::span<const std::uint8_t> blob) {
    if (blob.size() < 12) RejectBlob("The trie blob is shorter than its header.");
    m_header.HighStart = static_cast<std::int32_t>(ReadWord(blob.data()));
    m_header.ErrorValue = ReadWord(blob.data() + 4);
    m_header.DataLength = ReadWord(blob.data() + 8);
    if (m_header.DataLength > blob.size() - 12) RejectBlob("The trie's data length exceeds its blob.");
    const std::uint8_t* words = blob.data() + (blob.size() - m_header.DataLength);
    m_data.resize(m_header.DataLength / 4);
    for (std::size_t i = 0; i < m_data.size(); ++i) m_data[i] = ReadWord(words + 4 * i);
    Validate();
    m_highValue = m_data[m_data.size() - 4];
}

void UnicodeTrie::Validate() const {
    const std::uint64_t n = m_data.size();
    const std::int32_t highStart = std::clamp(m_header.HighStart, 0, 0x110000);
    const std::uint32_t index1End = std::max(32u, static_cast<std::uint32_t>(highStart) >> 11);
    if (m_header.HighStart != highStart || n < Index1Offset + index1End + 4) {
        RejectBlob("The trie's index does not fit its data.");
    }
    auto checkBlock = [&](std::uint64_t block) {
        if ((block << 2) + 32 > n) RejectBlob("A trie index entry points outside its data.");
    };
    // The BMP index entries of surrogate code units are never read.
    for (std::uint32_t i = 0; i < Index1Offset; ++i) {
        if (i < (0xD800 >> 5) || i >= (0xDC00 >> 5)) checkBlock(m_data[i]);
    }
    for (std::uint32_t i = 32; i < index1End; ++i) {
        const std::uint64_t index2 = m_data[Index1Offset + i];
        if (index2 + 64 > n) RejectBlob("A trie index entry points outside its data.");
        for (std::uint32_t k = 0; k < 64; ++k) checkBlock(m_data[index2 + k]);
    }
}

} // namespace Ostrel::Text
