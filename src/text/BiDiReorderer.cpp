#include "text/BiDiReorderer.h"

#include "text/FormattingBufferHelper.h"
#include "text/ShapedTextRun.h"

namespace Ostrel::Text {

BiDiReorderer& BiDiReorderer::Instance() {
    thread_local BiDiReorderer reorderer;
    return reorderer;
}

std::vector<IndexedTextRun> BiDiReorderer::BiDiReorder(std::span<std::shared_ptr<TextRun>> textRuns,
                                                       FlowDirection flowDirection, std::int32_t firstIndex) {
    if (textRuns.empty()) return {};
    struct ClearBuffers {
        BiDiReorderer& owner;
        ~ClearBuffers() {
            FormattingBufferHelper::ClearThenResetIfTooLarge(owner.m_runs);
            FormattingBufferHelper::ClearThenResetIfTooLarge(owner.m_ranges);
        }
    } clear{*this};

    const auto count = static_cast<std::int32_t>(textRuns.size());
    ArraySlice<OrderedBidiRun> runs = m_runs.Add(count, false);
    bool anyOdd = false;
    std::int8_t previousLevel = flowDirection == FlowDirection::LeftToRight ? 0 : 1;
    for (std::int32_t i = 0; i < count; ++i) {
        const auto* shaped = textRuns[i]->AsShaped();
        const std::int8_t level = shaped ? shaped->BidiLevel() : previousLevel;
        runs[i] = OrderedBidiRun{textRuns[i].get(), i, i + 1 < count ? i + 1 : -1, level};
        anyOdd |= (level & 1) != 0;
        previousLevel = level;
    }
    const std::int32_t first = LinearReorder();

    std::vector<IndexedTextRun> result(static_cast<std::size_t>(count));
    std::int32_t characterIndex = firstIndex;
    for (std::int32_t i = 0; i < count; ++i) {
        result[i] = IndexedTextRun{textRuns[i], characterIndex, i, i + 1};
        characterIndex += textRuns[i]->Length();
    }
    if (!anyOdd) return result;

    for (std::int32_t i = 0; i < count; ++i) {
        auto* shaped = textRuns[i]->AsShaped();
        if (shaped && (runs[i].Level & 1) != 0 && !shaped->IsReversed()) shaped->Reverse();
    }
    std::vector<std::shared_ptr<TextRun>> logical(textRuns.begin(), textRuns.end());
    std::int32_t k = 0;
    for (std::int32_t index = first; index != -1 && k < count; index = runs[index].NextRunIndex, ++k) {
        textRuns[k] = logical[index];
        result[k].RunIndex = runs[index].RunIndex;
        result[k].NextRunIndex = runs[index].NextRunIndex;
    }
    return result;
}

std::int32_t BiDiReorderer::LinearReorder() {
    ArraySlice<OrderedBidiRun> runs = m_runs.AsSlice();
    std::int32_t top = -1;
    for (std::int32_t a = 0; a < runs.Length(); ++a) {
        const std::int8_t level = runs[a].Level;
        while (top != -1 && level < m_ranges[top].Level && m_ranges[top].Previous != -1 &&
               m_ranges[m_ranges[top].Previous].Level >= level) {
            top = MergeRangeWithPrevious(top);
        }
        if (top != -1 && m_ranges[top].Level >= level) {
            BidiRange& range = m_ranges[top];
            if ((level & 1) != 0) {
                runs[a].NextRunIndex = range.Left;
                range.Left = a;
            } else {
                runs[range.Right].NextRunIndex = a;
                range.Right = a;
            }
            range.Level = level;
        } else {
            m_ranges.Add(1, false)[0] = BidiRange{level, a, a, top};
            top = m_ranges.Length() - 1;
        }
    }
    while (m_ranges[top].Previous != -1) top = MergeRangeWithPrevious(top);
    runs[m_ranges[top].Right].NextRunIndex = -1;
    return m_ranges[top].Left;
}

std::int32_t BiDiReorderer::MergeRangeWithPrevious(std::int32_t range) {
    const std::int32_t previous = m_ranges[range].Previous;
    BidiRange& p = m_ranges[previous];
    const BidiRange r = m_ranges[range];
    ArraySlice<OrderedBidiRun> runs = m_runs.AsSlice();
    const bool previousOdd = (p.Level & 1) != 0;
    const BidiRange firstPart = previousOdd ? r : p;
    const BidiRange secondPart = previousOdd ? p : r;
    runs[firstPart.Right].NextRunIndex = secondPart.Left;
    p.Left = firstPart.Left;
    p.Right = secondPart.Right;
    return previous;
}

} // namespace Ostrel::Text
