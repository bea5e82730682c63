#include "text/GraphemeEnumerator.h"

namespace Ostrel::Text {

void GraphemeEnumerator::ReadNextCodepoint() {
    m_offset += m_length;
    m_current = Codepoint::ReadAt(m_text, m_offset, m_length);
    m_class = m_current.GraphemeBreakClass();
}

bool GraphemeEnumerator::MoveNext(Grapheme& grapheme) {
    using G = GraphemeBreakClass;
    if (AtEnd()) {
        grapheme = Grapheme{};
        return false;
    }
    if (m_offset == 0 && m_length == 0) ReadNextCodepoint();

    const std::int32_t start = m_offset;
    const Codepoint first = m_current;
    auto finish = [&] {
        grapheme = Grapheme{first, start, m_offset - start};
        return true;
    };

    // GB9b: Prepend code points join what follows; GB5 ends the cluster before a control.
    if (m_class == G::Prepend) {
        ReadWhile(G::Prepend);
        if (AtEnd()) return finish();
        if (m_class == G::Control || m_class == G::CR || m_class == G::LF) return finish();
    }

    const G previous = m_class;
    ReadNextCodepoint();
    switch (previous) {
        case G::Control:
        case G::LF: return finish(); // GB4
        case G::CR:                  // GB3, GB4
            if (m_class == G::LF) ReadNextCodepoint();
            return finish();
        case G::L: // GB6
            ReadWhile(G::L);
            if (m_class == G::V || m_class == G::LV) {
                ReadNextCodepoint();
                ReadWhile(G::V);
                ReadWhile(G::T);
            } else if (m_class == G::LVT) {
                ReadNextCodepoint();
                ReadWhile(G::T);
            }
            break;
        case G::LV:
        case G::V: // GB7
            ReadWhile(G::V);
            ReadWhile(G::T);
            break;
        case G::LVT:
        case G::T: ReadWhile(G::T); break; // GB8
        case G::Regional_Indicator:        // GB12, GB13: pairs
            if (m_class == G::Regional_Indicator) ReadNextCodepoint();
            break;
        case G::Extended_Pictographic: // GB11
            while (!AtEnd()) {
                if (m_class == G::Extend) {
                    ReadNextCodepoint();
                } else if (m_class == G::ZWJ) {
                    ReadNextCodepoint();
                    if (m_class != G::Extended_Pictographic || AtEnd()) break;
                    ReadNextCodepoint();
                } else {
                    break;
                }
            }
            break;
        default: break;
    }
    // GB9, GB9a
    while (!AtEnd() && (m_class == G::Extend || m_class == G::SpacingMark || m_class == G::ZWJ)) ReadNextCodepoint();
    return finish();
}

} // namespace Ostrel::Text
