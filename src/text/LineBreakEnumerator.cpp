#include "text/LineBreakEnumerator.h"

#include <array>
#include <initializer_list>

#include "text/Codepoint.h"
#include "text/LineBreakPairTable.h"

namespace Ostrel::Text {

namespace {

using LB = LineBreakClass;

constexpr std::uint64_t Classes(std::initializer_list<LB> classes) {
    std::uint64_t mask = 0;
    for (LB c : classes) mask |= std::uint64_t{1} << static_cast<int>(c);
    return mask;
}

constexpr bool IsAnyOf(LB value, std::uint64_t classes) { return (classes >> static_cast<int>(value)) & 1; }

// Rule LB1: the classes the pair table does not know.
LB ResolveLineBreakClass(Codepoint codepoint) {
    // An unassigned code point that the line breaker treats as alphabetic.
    if (codepoint.Value == 0x50005) return LB::AL;
    const LB stored = codepoint.LineBreakClass();
    switch (stored) {
        case LB::AI:
        case LB::SG:
        case LB::XX: return LB::AL;
        case LB::SA: {
            const GeneralCategory category = codepoint.GeneralCategory();
            return category == GeneralCategory::NonspacingMark || category == GeneralCategory::SpacingMark ? LB::CM
                                                                                                           : LB::AL;
        }
        case LB::CJ: return LB::NS;
        default: return stored;
    }
}

// The class a line starts with after a mandatory break or at the start of the text.
LB StartClass(LB value) {
    switch (value) {
        case LB::LF:
        case LB::NL: return LB::BK;
        case LB::SP: return LB::WJ;
        default: return value;
    }
}

// The resolved classes of the ASCII characters, most of the text of most documents.
const std::array<LB, 128>& AsciiClasses() {
    static const std::array<LB, 128> classes = [] {
        std::array<LB, 128> table{};
        for (std::uint32_t c = 0; c < 128; ++c) table[c] = ResolveLineBreakClass(Codepoint(c));
        return table;
    }();
    return classes;
}

} // namespace

LineBreakClass LineBreakEnumerator::ReadClassAt(std::int32_t position, Codepoint& codepoint,
                                                std::int32_t& count) const {
    // The class looked ahead at is read next: keep it.
    if (position != m_peekPosition) {
        const auto size = static_cast<std::int32_t>(m_text.size());
        if (position >= 0 && position < size && m_text[position] < 0x80) {
            m_peekCodepoint = Codepoint(m_text[position]);
            m_peekCount = 1;
            m_peekClass = AsciiClasses()[m_text[position]];
        } else {
            m_peekCodepoint = Codepoint::ReadAt(m_text, position, m_peekCount);
            m_peekClass = ResolveLineBreakClass(m_peekCodepoint);
        }
        m_peekPosition = position;
    }
    codepoint = m_peekCodepoint;
    count = m_peekCount;
    return m_peekClass;
}

LineBreakClass LineBreakEnumerator::PeekNextCharClass() const {
    Codepoint codepoint;
    std::int32_t count;
    return ReadClassAt(m_position, codepoint, count);
}

LineBreakClass LineBreakEnumerator::NextCharClass() {
    Codepoint codepoint;
    std::int32_t count;
    const LB k = ReadClassAt(m_position, codepoint, count);
    m_position += count;

    if (IsAnyOf(m_currentClass, Classes({LB::NU, LB::AL, LB::HL})) || (m_alphanumericCount > 0 && k == LB::CM)) {
        ++m_alphanumericCount;
    }
    if (k == LB::CM) {
        if (IsAnyOf(m_currentClass, Classes({LB::EX, LB::ZW, LB::CB, LB::BK, LB::CR, LB::LF, LB::NL, LB::SP}))) {
            m_markAfterBreakable = true;
        }
        if (m_isFirst || IsAnyOf(m_currentClass,
                                 Classes({LB::EX, LB::ZW, LB::ZWJ, LB::CB, LB::BK, LB::CR, LB::LF, LB::NL, LB::SP}))) {
            m_breakBeforeOpen = true;
        }
    }
    if (m_isFirst) {
        if (k == LB::CL || k == LB::CP) m_breakBeforePrefixOrPostfix = true;
        if (IsAnyOf(k, Classes({LB::CL, LB::SY, LB::IS}))) m_breakBeforePrefixOrNumber = true;
        if (IsAnyOf(k, Classes({LB::PR, LB::PO, LB::SP}))) m_breakBeforeOpen = true;
    }
    if (m_currentClass == LB::AL && IsAnyOf(k, Classes({LB::PR, LB::PO, LB::SP}))) m_breakBeforeOpen = true;
    if (m_breakBeforeOpen && m_currentClass != LB::PR && m_currentClass != LB::PO && k == LB::OP &&
        codepoint.Value == 0x28) {
        m_breakBeforeOpen = false;
    }
    if (IsAnyOf(k, Classes({LB::AL, LB::WJ, LB::SP})) &&
        IsAnyOf(PeekNextCharClass(), Classes({LB::CL, LB::SY, LB::IS}))) {
        m_breakBeforePrefixOrNumber = true;
    }
    m_openAfterAlphanumeric = m_alphanumericCount >= 1 && k == LB::OP && codepoint.Value != 0x28 &&
                              codepoint.Value != 0x5B && codepoint.Value != 0x7B;
    return k;
}

bool LineBreakEnumerator::MoveNext(LineBreak& lineBreak) {
    if (m_isFirst) {
        const LB k = NextCharClass();
        m_isFirst = false;
        m_currentClass = StartClass(k);
        m_nextClass = k;
        m_afterZwj = k == LB::ZWJ;
        m_regionalIndicatorCount = 0;
    }

    while (m_position < Length()) {
        m_lastPosition = m_position;
        const LB lastClass = m_nextClass;
        m_nextClass = NextCharClass();

        // LB4, LB5: mandatory breaks.
        if (m_currentClass == LB::BK || (m_currentClass == LB::CR && m_nextClass != LB::LF)) {
            m_currentClass = StartClass(m_nextClass);
            lineBreak = LineBreak{FindPriorNonWhitespace(m_lastPosition), m_lastPosition, true};
            return true;
        }

        bool shouldBreak = false;
        bool applyRules = true;
        switch (m_nextClass) {
            // LB6, LB7: no break before hard breaks and spaces.
            case LB::BK:
            case LB::LF:
            case LB::NL:
                m_currentClass = LB::BK;
                applyRules = false;
                break;
            case LB::CR:
                m_currentClass = LB::CR;
                applyRules = false;
                break;
            case LB::SP: applyRules = false; break;
            default: {
                const bool afterSpace = lastClass == LB::SP;
                switch (LineBreakPairTable::Get(m_currentClass, m_nextClass)) {
                    case LineBreakPairType::DirectBreak: shouldBreak = true; break;
                    case LineBreakPairType::IndirectBreak:
                        if (m_breakBeforeOpen && m_nextClass == LB::OP) {
                            m_breakBeforeOpen = false;
                            shouldBreak = true;
                        } else if (m_openAfterAlphanumeric) {
                            m_openAfterAlphanumeric = false;
                            m_alphanumericCount = 0;
                            shouldBreak = true;
                        } else if (m_breakBeforePrefixOrNumber && (m_nextClass == LB::PR || m_nextClass == LB::NU)) {
                            m_breakBeforePrefixOrNumber = false;
                            shouldBreak = true;
                        } else if (m_breakBeforePrefixOrPostfix && (m_nextClass == LB::PR || m_nextClass == LB::PO)) {
                            m_breakBeforePrefixOrPostfix = false;
                            shouldBreak = true;
                        } else {
                            shouldBreak = afterSpace;
                        }
                        break;
                    case LineBreakPairType::CombiningIndirectBreak:
                        shouldBreak = afterSpace;
                        applyRules = afterSpace;
                        break;
                    case LineBreakPairType::CombiningProhibitedBreak: applyRules = afterSpace; break;
                    case LineBreakPairType::ProhibitedBreak: break;
                }
                break;
            }
        }

        if (applyRules) {
            // LB22
            if (m_nextClass == LB::IN) {
                if (IsAnyOf(lastClass, Classes({LB::EX, LB::ZW, LB::CB, LB::BK, LB::LF, LB::NL, LB::SP}))) {
                    // The break stands.
                } else if (lastClass == LB::CM && m_markAfterBreakable) {
                    m_markAfterBreakable = false;
                } else {
                    shouldBreak = false;
                }
            }
            // LB8a
            if (m_afterZwj) shouldBreak = false;
            // LB21a
            if (m_afterHebrewLetter && (m_currentClass == LB::HY || m_currentClass == LB::BA)) {
                shouldBreak = false;
                m_afterHebrewLetter = false;
            } else {
                m_afterHebrewLetter = m_currentClass == LB::HL;
            }
            // LB30a
            if (m_currentClass == LB::RI) {
                ++m_regionalIndicatorCount;
                if (m_regionalIndicatorCount == 2 && m_nextClass == LB::RI) {
                    shouldBreak = true;
                    m_regionalIndicatorCount = 0;
                }
            } else {
                m_regionalIndicatorCount = 0;
            }
            // LB30b: an emoji modifier after a tile of the Mahjong and domino blocks.
            if (m_nextClass == LB::EM && m_lastPosition > 0) {
                std::int32_t count;
                const std::uint32_t before = Codepoint::ReadAt(m_text, m_lastPosition - 1, count).Value;
                if (before >= 0x1F000 && before <= 0x1F02F) shouldBreak = false;
            }
            m_currentClass = m_nextClass;
        }

        m_afterZwj = m_nextClass == LB::ZWJ;
        if (shouldBreak) {
            lineBreak = LineBreak{FindPriorNonWhitespace(m_lastPosition), m_lastPosition, false};
            return true;
        }
    }

    if (m_lastPosition == Length()) {
        lineBreak = LineBreak{};
        return false;
    }
    m_lastPosition = Length();
    const bool required = m_currentClass == LB::BK || (m_currentClass == LB::CR && m_nextClass != LB::LF);
    lineBreak = LineBreak{FindPriorNonWhitespace(Length()), Length(), required};
    return true;
}

std::int32_t LineBreakEnumerator::FindPriorNonWhitespace(std::int32_t position) const {
    std::int32_t count;
    if (position > 0) {
        const LB stored = Codepoint::ReadAt(m_text, position - 1, count).LineBreakClass();
        if (stored == LB::BK || stored == LB::CR || stored == LB::LF) position -= count;
    }
    while (position >= 1) {
        if (Codepoint::ReadAt(m_text, position - 1, count).LineBreakClass() != LB::SP) return position;
        position -= count;
    }
    return position;
}

} // namespace Ostrel::Text
