#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "text/CharacterHit.h"
#include "text/FlowDirection.h"
#include "text/IndexedTextRun.h"
#include "text/TextBounds.h"
#include "text/TextLineMetrics.h"
#include "text/TextRange.h"

namespace Ostrel {
class TextStyle;
}

namespace Ostrel::Text {

class ShapedTextRun;
class TextCollapsingProperties;
class TextLineBreak;
class TextRun;

// Spreads the free width of a line over its word gaps.
struct InterWordJustification {
    float Width = 0; // the width lines are justified to
};

// One formatted line: its shaped runs, the range of the text source it covers and its metrics (widths with and
// without trailing whitespace, natural and box height, baseline, alignment start, ink overhangs). Finalizing
// computes the metrics and puts the runs into visual order (left to right); the logical order stays available.
// Distances are measured from the layout's left edge, the line's start included. Used by one thread at a time.
class TextLine : public std::enable_shared_from_this<TextLine> {
public:
    using RunList = std::vector<std::shared_ptr<TextRun>>;

    // The runs in logical order; the metrics wait for FinalizeLine.
    TextLine(RunList textRuns, std::int32_t firstTextSourceIndex, std::int32_t length,
             std::shared_ptr<TextStyle> paragraphProperties, FlowDirection resolvedFlowDirection,
             std::shared_ptr<Text::TextLineBreak> textLineBreak, bool hasCollapsed, float paragraphWidth,
             float minWidth);
    ~TextLine();
    TextLine(const TextLine&) = delete;
    TextLine& operator=(const TextLine&) = delete;

    // Visual order (left to right) once finalized.
    const RunList& TextRuns() const { return m_reordered ? m_visualRuns : m_logicalRuns; }
    const RunList& LogicalTextRuns() const { return m_logicalRuns; }
    // One per run in logical order, with its text-source index and its place in the visual chain; empty before
    // FinalizeLine. (Made on first use for a line whose visual order is its logical order.)
    const std::vector<IndexedTextRun>& IndexedTextRuns() const;
    // None for the last line of a paragraph.
    const std::shared_ptr<Text::TextLineBreak>& TextLineBreak() const { return m_textLineBreak; }
    const std::shared_ptr<TextStyle>& ParagraphProperties() const { return m_paragraphProperties; }
    float ParagraphWidth() const { return m_paragraphWidth; }
    // Aligns the line within another width (finalizing it again).
    void SetParagraphWidth(float width);
    float MinWidth() const { return m_minWidth; }
    FlowDirection ResolvedFlowDirection() const { return m_resolvedFlowDirection; }
    std::int32_t FirstTextSourceIndex() const { return m_firstTextSourceIndex; }
    // Characters, the line terminator included.
    std::int32_t Length() const { return m_length; }
    TextRange Range() const { return {m_firstTextSourceIndex, m_length}; }
    bool HasRightToLeftRun() const { return m_hasRightToLeftRun; }
    bool HasCollapsed() const { return m_hasCollapsed; }
    // Whether the paragraph style flows right to left.
    bool IsRightToLeftParagraph() const;

    const TextLineMetrics& Metrics() const { return m_metrics; }
    bool HasOverflowed() const { return m_metrics.HasOverflowed; }
    float Height() const { return m_metrics.Height; }
    float LineHeight() const { return m_metrics.LineHeight; }
    std::int32_t NewlineLength() const { return m_metrics.NewlineLength; }
    float Start() const { return m_metrics.Start; }
    float Baseline() const { return m_metrics.Baseline; }
    std::int32_t TrailingWhitespaceLength() const { return m_metrics.TrailingWhitespaceLength; }
    float Width() const { return m_metrics.Width; }
    float WidthIncludingTrailingWhitespace() const { return m_metrics.WidthIncludingTrailingWhitespace; }
    float Extent() const { return m_metrics.Extent; }
    float OverhangAfter() const { return m_metrics.OverhangAfter; }
    float OverhangLeading() const { return m_metrics.OverhangLeading; }
    float OverhangTrailing() const { return m_metrics.OverhangTrailing; }

    // Computes the metrics from the runs in logical order and puts the runs into visual order (reversing the
    // glyphs of right-to-left runs). Calling it again recomputes both from the logical order.
    void FinalizeLine();
    // Where the run's box starts below the top of the line box: the natural text centred in the box, moved for
    // superscript and subscript.
    float GetBaselineOffset(const ShapedTextRun& run) const;
    // The line cut by the first collapsing properties (an ellipsis in place of what does not fit); this line when
    // the list is empty or the properties leave it whole.
    std::shared_ptr<TextLine> Collapse(std::span<const std::shared_ptr<TextCollapsingProperties>> properties);
    // Widens the word gaps so that the line fills the width (nothing for an infinite width), then recomputes the
    // metrics.
    TextLine& Justify(const InterWordJustification& justification);
    // The characters of the runs in the line's order, a blank between runs, a line feed after the last line of a
    // paragraph.
    std::string ToString() const;
    // Lets go of the runs.
    void Dispose();

    // ---- Hit testing
    // The caret position at a distance from the layout's left edge.
    CharacterHit GetCharacterHitFromDistance(float distance) const;
    // The distance (at least 0) of the hit's caret index from the layout's left edge.
    float GetDistanceFromCharacterHit(const CharacterHit& characterHit) const;
    // The next caret stop; the hit itself when there is none.
    CharacterHit GetNextCaretCharacterHit(const CharacterHit& characterHit) const;
    // The previous caret stop; by grapheme, a cluster of several graphemes (a ligature) is stepped through one
    // grapheme at a time. The hit itself when there is none.
    CharacterHit GetPreviousCharacterHit(const CharacterHit& characterHit, bool byGrapheme = false) const;
    // The selection rectangles of the characters firstIndex .. firstIndex + length - 1 on this line, one per
    // stretch of one direction, sorted by left edge.
    std::vector<TextBounds> GetTextBounds(std::int32_t firstIndex, std::int32_t length) const;

private:
    TextLineMetrics CreateLineMetrics();
    float GetParagraphOffsetX(float width, float widthIncludingTrailingWhitespace);
    CharacterHit GetRunCharacterHit(const TextRun& run, std::int32_t index, float distance) const;
    // The run that holds the character (searching forward or backward) and its text-source start.
    const TextRun* GetRunAtCharacterIndex(std::int32_t index, bool forward, std::int32_t& start) const;
    float LeftEdgeOf(const TextRun* run) const;

    bool NeedsReordering() const;

    RunList m_logicalRuns;
    RunList m_visualRuns; // only when the visual order differs from the logical one
    bool m_reordered = false;
    bool m_finalized = false;
    mutable std::vector<IndexedTextRun> m_indexedRuns;
    std::shared_ptr<Text::TextLineBreak> m_textLineBreak;
    std::shared_ptr<TextStyle> m_paragraphProperties;
    float m_paragraphWidth;
    float m_minWidth;
    FlowDirection m_resolvedFlowDirection;
    std::int32_t m_firstTextSourceIndex;
    std::int32_t m_length;
    bool m_hasRightToLeftRun = false;
    bool m_hasCollapsed;
    TextLineMetrics m_metrics;
};

} // namespace Ostrel::Text
