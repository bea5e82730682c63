#include "text/BidiData.h"

#include "text/CodepointEnumerator.h"
#include "text/FormattingBufferHelper.h"
#include "text/UnicodeData.h"

namespace Ostrel::Text {

namespace {

// U+3008 and U+3009 pair with U+232A and U+2329 by canonical equivalence.
std::int32_t CanonicalBracket(std::uint32_t value) {
    if (value == 0x3008) return 0x2329;
    if (value == 0x3009) return 0x232A;
    return static_cast<std::int32_t>(value);
}

} // namespace

void BidiData::Append(std::u16string_view text) {
    m_isClean = false;
    const std::int32_t capacity = m_length + static_cast<std::int32_t>(text.size());
    m_classes.SetLength(capacity);
    m_pairedBracketTypes.SetLength(capacity);
    m_pairedBracketValues.SetLength(capacity);

    std::int32_t i = m_length;
    CodepointEnumerator codepoints(text);
    Codepoint codepoint;
    while (codepoints.MoveNext(codepoint)) {
        // Class, bracket type and paired bracket come from one word.
        const std::uint32_t word = UnicodeData::BidiTrie().Get(codepoint.Value);
        const auto bidiClass = static_cast<BidiClass>(word >> UnicodeData::BidiClassShift & UnicodeData::BidiClassMask);
        m_classes[i] = bidiClass;
        switch (bidiClass) {
            case BidiClass::LeftToRightEmbedding:
            case BidiClass::RightToLeftEmbedding:
            case BidiClass::LeftToRightOverride:
            case BidiClass::RightToLeftOverride:
            case BidiClass::PopDirectionalFormat: m_hasEmbeddings = true; break;
            case BidiClass::LeftToRightIsolate:
            case BidiClass::RightToLeftIsolate:
            case BidiClass::FirstStrongIsolate:
            case BidiClass::PopDirectionalIsolate: m_hasIsolates = true; break;
            default: break;
        }
        const auto bracketType =
            static_cast<BidiPairedBracketType>(word >> UnicodeData::BracketTypeShift & UnicodeData::BracketTypeMask);
        m_pairedBracketTypes[i] = bracketType;
        if (bracketType == BidiPairedBracketType::Open) {
            m_pairedBracketValues[i] = CanonicalBracket(word & UnicodeData::PairedBracketMask);
            m_hasBrackets = true;
        } else if (bracketType == BidiPairedBracketType::Close) {
            m_pairedBracketValues[i] = CanonicalBracket(codepoint.Value);
            m_hasBrackets = true;
        } else {
            m_pairedBracketValues[i] = 0;
        }
        ++i;
    }
    m_length = i;
    m_classes.SetLength(m_length);
    m_pairedBracketTypes.SetLength(m_length);
    m_pairedBracketValues.SetLength(m_length);
}

void BidiData::Reset() {
    if (m_isClean) return;
    FormattingBufferHelper::ClearThenResetIfTooLarge(m_classes);
    FormattingBufferHelper::ClearThenResetIfTooLarge(m_pairedBracketTypes);
    FormattingBufferHelper::ClearThenResetIfTooLarge(m_pairedBracketValues);
    m_paragraphEmbeddingLevel = 0;
    m_hasBrackets = m_hasEmbeddings = m_hasIsolates = false;
    m_length = 0;
    m_isClean = true;
}

} // namespace Ostrel::Text
