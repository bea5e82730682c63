#pragma once

#include <cstdint>
#include <string_view>

#include "text/ArrayBuilder.h"
#include "text/UnicodeEnums.h"

namespace Ostrel::Text {

// The bidi input of one paragraph: class and bracket data of every code point (not UTF-16 unit), appended run
// by run. Reused from paragraph to paragraph (one per thread in the formatter); not thread-safe.
class BidiData {
public:
    // 0 left to right, 1 right to left, 2 resolved from the text.
    std::int8_t ParagraphEmbeddingLevel() const { return m_paragraphEmbeddingLevel; }
    void SetParagraphEmbeddingLevel(std::int8_t level) { m_paragraphEmbeddingLevel = level; }

    // Some appended code point is a paired bracket / has class LRE, RLE, LRO, RLO or PDF / LRI, RLI, FSI or
    // PDI. They stay set until Reset.
    bool HasBrackets() const { return m_hasBrackets; }
    bool HasEmbeddings() const { return m_hasEmbeddings; }
    bool HasIsolates() const { return m_hasIsolates; }

    // Code points appended since the last reset.
    std::int32_t Length() const { return m_length; }
    ArraySlice<BidiClass> Classes() const { return m_classes.AsSlice(); }
    ArraySlice<BidiPairedBracketType> PairedBracketTypes() const { return m_pairedBracketTypes.AsSlice(); }
    // For a bracket, the canonical closing bracket of its pair; not meaningful for other code points.
    ArraySlice<std::int32_t> PairedBracketValues() const { return m_pairedBracketValues.AsSlice(); }

    // Appends the code points of text (lone surrogates as U+FFFD), continuing the numbering.
    void Append(std::u16string_view text);
    // Back to the clean state; buffers that grew too large are released.
    void Reset();

private:
    ArrayBuilder<BidiClass> m_classes;
    ArrayBuilder<BidiPairedBracketType> m_pairedBracketTypes;
    ArrayBuilder<std::int32_t> m_pairedBracketValues;
    std::int32_t m_length = 0;
    std::int8_t m_paragraphEmbeddingLevel = 0;
    bool m_hasBrackets = false;
    bool m_hasEmbeddings = false;
    bool m_hasIsolates = false;
    bool m_isClean = true;
};

} // namespace Ostrel::Text
