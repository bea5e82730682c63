#pragma once
#include <algorithm>
#include <cstddef>
#include <span>

namespace Ostrel {

// Splits a span at a separator (one value or a sequence of values) without copying.
// A leading, doubled or trailing separator yields an empty piece; an empty span yields one empty piece.
//
//   SpanSplitEnumerator<const char> pieces(text, ',');
//   while (pieces.MoveNext()) use(pieces.Current());
template <class T>
class SpanSplitEnumerator {
public:
    using Value = std::remove_const_t<T>;

    struct Range {
        size_t Start = 0; // inclusive
        size_t End = 0;   // exclusive
        bool operator==(const Range&) const = default;
    };

    SpanSplitEnumerator() = default;
    SpanSplitEnumerator(std::span<T> span, const Value& separator)
        : m_span(span), m_single(separator), m_isSetUp(true) {}
    SpanSplitEnumerator(std::span<T> span, std::span<const Value> separator)
        : m_span(span), m_sequence(separator), m_useSequence(true), m_isSetUp(true) {}

    bool MoveNext() {
        if (!m_isSetUp || m_next > m_span.size()) return false;
        size_t start = m_next;
        size_t end;
        size_t separatorLength;
        if (m_useSequence) {
            auto rest = m_span.subspan(start);
            auto found = m_sequence.empty()
                             ? rest.end()
                             : std::search(rest.begin(), rest.end(), m_sequence.begin(), m_sequence.end());
            end = start + static_cast<size_t>(found - rest.begin());
            separatorLength = m_sequence.size();
        } else {
            auto rest = m_span.subspan(start);
            auto found = std::find(rest.begin(), rest.end(), m_single);
            end = start + static_cast<size_t>(found - rest.begin());
            separatorLength = 1;
        }
        m_current = {start, end};
        // An empty separator sequence matches nowhere: the whole rest is one piece.
        m_next = end + std::max<size_t>(separatorLength, 1);
        return true;
    }

    Range Current() const { return m_current; }
    std::span<T> CurrentSpan() const { return m_span.subspan(m_current.Start, m_current.End - m_current.Start); }

private:
    std::span<T> m_span;
    Value m_single{};
    std::span<const Value> m_sequence;
    bool m_useSequence = false;
    bool m_isSetUp = false;
    size_t m_next = 0;
    Range m_current;
};

} // namespace Ostrel
