#include "text/TextLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "fonts/GlyphTypeface.h"
#include "style/TextStyle.h"
#include "text/BiDiReorderer.h"
#include "text/GraphemeEnumerator.h"
#include "text/LineBreakEnumerator.h"
#include "text/ShapedTextRun.h"
#include "text/TextLineBreak.h"
#include "text/TextServices.h"
#include "text/TextTrimming.h"

namespace Ostrel::Text {

namespace {

ShapedTextRun* ShapedOf(const std::shared_ptr<TextRun>& run) { return run->AsShaped(); }
ShapedTextRun* ShapedOf(const TextRun* run) { return const_cast<TextRun*>(run)->AsShaped(); }

bool IsRightToLeftRun(const TextRun* run) {
    const ShapedTextRun* shaped = ShapedOf(run);
    return shaped && shaped->IsReverseDirection();
}

float RunWidth(const TextRun* run) {
    ShapedTextRun* shaped = ShapedOf(run);
    return shaped ? shaped->GlyphRun().Size().width : 0.0f;
}

bool IsAllZero(const gfx::SKRect& r) { return r.IsEmpty(); }

gfx::SKRect Union(const gfx::SKRect& a, const gfx::SKRect& b) {
    if (IsAllZero(a)) return b;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

} // namespace

TextLine::TextLine(RunList textRuns, std::int32_t firstTextSourceIndex, std::int32_t length,
                   std::shared_ptr<TextStyle> paragraphProperties, FlowDirection resolvedFlowDirection,
                   std::shared_ptr<Text::TextLineBreak> textLineBreak, bool hasCollapsed, float paragraphWidth,
                   float minWidth)
    : m_logicalRuns(std::move(textRuns)),
      m_textLineBreak(std::move(textLineBreak)),
      m_paragraphProperties(std::move(paragraphProperties)),
      m_paragraphWidth(paragraphWidth),
      m_minWidth(minWidth),
      m_resolvedFlowDirection(resolvedFlowDirection),
      m_firstTextSourceIndex(firstTextSourceIndex),
      m_length(length),
      m_hasCollapsed(hasCollapsed) {
    for (const auto& run : m_logicalRuns) m_hasRightToLeftRun = m_hasRightToLeftRun || IsRightToLeftRun(run.get());
}

TextLine::~TextLine() = default;

bool TextLine::IsRightToLeftParagraph() const {
    return m_paragraphProperties && HasFlag(m_paragraphProperties->Flags(), TextStyleFlags::RTL);
}

void TextLine::SetParagraphWidth(float width) {
    m_paragraphWidth = width;
    if (!m_logicalRuns.empty()) FinalizeLine();
}

void TextLine::FinalizeLine() {
    m_metrics = CreateLineMetrics();
    m_finalized = true;
    m_indexedRuns.clear();
    m_reordered = NeedsReordering();
    if (m_reordered) {
        m_visualRuns = m_logicalRuns;
        m_indexedRuns =
            BiDiReorderer::Instance().BiDiReorder(m_visualRuns, m_resolvedFlowDirection, m_firstTextSourceIndex);
    } else {
        m_visualRuns.clear();
    }
}

// Whether a run has an odd level as the reorderer sees it: a shaped run its own, any other the one before it.
bool TextLine::NeedsReordering() const {
    std::int8_t previous = m_resolvedFlowDirection == FlowDirection::LeftToRight ? 0 : 1;
    for (const auto& run : m_logicalRuns) {
        const ShapedTextRun* shaped = run->AsShaped();
        const std::int8_t level = shaped ? shaped->BidiLevel() : previous;
        if ((level & 1) != 0) return true;
        previous = level;
    }
    return false;
}

const std::vector<IndexedTextRun>& TextLine::IndexedTextRuns() const {
    if (m_finalized && !m_reordered && m_indexedRuns.empty() && !m_logicalRuns.empty()) {
        // Visual order is logical order: each run follows the one before.
        m_indexedRuns.reserve(m_logicalRuns.size());
        std::int32_t index = m_firstTextSourceIndex;
        for (std::size_t i = 0; i < m_logicalRuns.size(); ++i) {
            const auto k = static_cast<std::int32_t>(i);
            m_indexedRuns.push_back(IndexedTextRun{m_logicalRuns[i], index, k, k + 1});
            index += m_logicalRuns[i]->Length();
        }
    }
    return m_indexedRuns;
}

TextLineMetrics TextLine::CreateLineMetrics() {
    TextLineMetrics metrics;
    float ascent = 0;
    float descent = 0;
    float lineGap = 0;
    if (m_logicalRuns.empty() && m_paragraphProperties) {
        const auto typeface = TextServices::GlyphTypefaceOf(m_paragraphProperties->FontFace().get());
        const TextMetrics font(FontDesignMetrics::From(typeface->Metrics()), m_paragraphProperties->ResultFontSize());
        ascent = font.Ascent;
        descent = font.Descent;
        lineGap = font.LineGap;
        metrics.Height = metrics.LineHeight = descent - ascent + lineGap;
    }
    float pen = 0;
    gfx::SKRect ink;
    const auto count = m_logicalRuns.size();
    for (std::size_t i = 0; i < count; ++i) {
        ShapedTextRun* run = ShapedOf(m_logicalRuns[i]);
        if (!run) continue;
        GlyphRun& glyphRun = run->GlyphRun();
        const float width = glyphRun.Size().width;
        // A line terminator's empty run at the end of a line does not take part in the heights.
        if (i + 1 == count && count > 1 && width <= 0) continue;
        const TextMetrics& font = run->TextMetrics();
        gfx::SKRect runInk = glyphRun.InkBounds();
        if (!IsAllZero(runInk)) {
            runInk = {runInk.left + pen, runInk.top, runInk.right + pen, runInk.bottom};
            ink = Union(ink, runInk);
        }
        ascent = std::min(ascent, font.Ascent);
        descent = std::max(descent, font.Descent);
        lineGap = std::max(lineGap, font.LineGap);
        const TextStyle* style = run->Properties().get();
        const float natural = descent - ascent + lineGap;
        const float runLineHeight =
            style && !style->IsAutoLineHeight() && style->LineHeight() ? *style->LineHeight() : natural;
        metrics.LineHeight = std::max(metrics.LineHeight, runLineHeight);
        metrics.Height = std::max(metrics.Height, natural);
        pen += width;
    }
    metrics.WidthIncludingTrailingWhitespace = pen;
    metrics.Width = pen;
    for (std::size_t i = count; i-- > 0;) {
        ShapedTextRun* run = ShapedOf(m_logicalRuns[i]);
        if (!run) continue;
        const GlyphRunMetrics& runMetrics = run->GlyphRun().Metrics();
        metrics.NewlineLength += runMetrics.NewLineLength;
        if (runMetrics.TrailingWhitespaceLength == 0) break;
        metrics.TrailingWhitespaceLength += runMetrics.TrailingWhitespaceLength;
        metrics.Width -= runMetrics.WidthIncludingTrailingWhitespace - runMetrics.Width;
    }
    metrics.OverhangAfter = std::max(0.0f, ink.bottom - metrics.Height);
    metrics.OverhangLeading = std::fabs(std::min(ink.left, 0.0f));
    metrics.OverhangTrailing = std::max(0.0f, ink.right - metrics.WidthIncludingTrailingWhitespace);
    metrics.Extent = ink.bottom - ink.top;
    metrics.Baseline = -ascent;
    metrics.HasOverflowed = metrics.Width > m_paragraphWidth;
    metrics.Start = GetParagraphOffsetX(metrics.Width, metrics.WidthIncludingTrailingWhitespace);
    return metrics;
}

float TextLine::GetParagraphOffsetX(float width, float widthIncludingTrailingWhitespace) {
    if (std::isinf(m_paragraphWidth)) {
        if (!(width < m_minWidth)) return 0;
        m_paragraphWidth = m_minWidth;
    }
    const bool rightToLeft = IsRightToLeftParagraph();
    TextHorizontalAlignment alignment =
        m_paragraphProperties ? m_paragraphProperties->HorizontalAlignment() : TextHorizontalAlignment::Left;
    if (alignment == TextHorizontalAlignment::Justify) alignment = TextHorizontalAlignment::Start;
    switch (alignment) {
        case TextHorizontalAlignment::Start:
            alignment = rightToLeft ? TextHorizontalAlignment::Right : TextHorizontalAlignment::Left;
            break;
        case TextHorizontalAlignment::End:
            alignment = rightToLeft ? TextHorizontalAlignment::Left : TextHorizontalAlignment::Right;
            break;
        case TextHorizontalAlignment::DetectFromContent:
            alignment = m_resolvedFlowDirection == FlowDirection::LeftToRight ? TextHorizontalAlignment::Left
                                                                              : TextHorizontalAlignment::Right;
            break;
        default: break;
    }
    switch (alignment) {
        case TextHorizontalAlignment::Right: return std::max(0.0f, m_paragraphWidth - widthIncludingTrailingWhitespace);
        case TextHorizontalAlignment::Center: {
            float start = (m_paragraphWidth - width) / 2;
            if (rightToLeft) start -= widthIncludingTrailingWhitespace - width;
            return std::max(0.0f, start);
        }
        default: return 0;
    }
}

float TextLine::GetBaselineOffset(const ShapedTextRun& run) const {
    const TextMetrics& font = run.TextMetrics();
    float offset = (m_metrics.LineHeight - m_metrics.Height) * 0.5f + m_metrics.Baseline + font.Ascent;
    const TextStyle* style = run.Properties().get();
    if (style) {
        switch (style->BaselinePosition()) {
            case BaselinePosition::Subscript: offset += 0.2f * font.LineHeight; break;
            case BaselinePosition::Superscript: offset -= 0.45f * font.LineHeight; break;
            default: break;
        }
    }
    return offset;
}

std::shared_ptr<TextLine> TextLine::Collapse(std::span<const std::shared_ptr<TextCollapsingProperties>> properties) {
    if (properties.empty() || !properties.front()) return shared_from_this();
    std::optional<RunList> collapsed = properties.front()->Collapse(*this);
    if (!collapsed) return shared_from_this();
    auto line =
        std::make_shared<TextLine>(std::move(*collapsed), m_firstTextSourceIndex, m_length, m_paragraphProperties,
                                   m_resolvedFlowDirection, m_textLineBreak, true, m_paragraphWidth, 0.0f);
    // A line collapsed to nothing keeps zero metrics.
    if (!line->m_logicalRuns.empty()) line->FinalizeLine();
    return line;
}

TextLine& TextLine::Justify(const InterWordJustification& justification) {
    if (std::isinf(justification.Width)) return *this;
    // The word ends (before their blanks) of the line, by text-source index.
    std::vector<std::int32_t> positions;
    std::int32_t p = m_firstTextSourceIndex;
    for (const auto& run : m_logicalRuns) {
        if (run->Length() > 0) {
            LineBreakEnumerator breaks(run->Text().Span());
            LineBreak lineBreak;
            while (breaks.MoveNext(lineBreak)) {
                if (!lineBreak.IsRequired && lineBreak.WrapPosition != run->Length())
                    positions.push_back(p + lineBreak.MeasurePosition);
            }
        }
        p += run->Length();
    }
    if (positions.empty()) return *this;
    const float share = std::max(0.0f, justification.Width - m_metrics.Width) / static_cast<float>(positions.size());

    std::vector<ShapedTextRun*> widened;
    for (const std::int32_t position : positions) {
        std::int32_t runStart = m_firstTextSourceIndex;
        for (const auto& run : m_logicalRuns) {
            const std::int32_t runEnd = runStart + run->Length();
            ShapedTextRun* shaped = ShapedOf(run);
            if (shaped && position >= runStart && position < runEnd) {
                GlyphRun& glyphRun = shaped->GlyphRun();
                const std::int32_t index = position - std::max(0, runStart - glyphRun.Metrics().FirstCluster);
                const auto glyphs = shaped->ShapedBuffer()->GlyphInfos();
                if (!glyphs.empty()) {
                    GlyphInfo& glyph = glyphs[static_cast<std::size_t>(glyphRun.FindGlyphIndex(index))];
                    glyph.GlyphAdvance += share;
                    glyph.GlyphOffset = {};
                    if (std::find(widened.begin(), widened.end(), shaped) == widened.end()) widened.push_back(shaped);
                }
                break;
            }
            runStart = runEnd;
        }
    }
    for (ShapedTextRun* run : widened) run->GlyphRun().ClearCache();
    m_metrics = CreateLineMetrics();
    return *this;
}

std::string TextLine::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < TextRuns().size(); ++i) {
        if (i > 0) text += ' ';
        if (ShapedOf(TextRuns()[i])) text += TextRuns()[i]->ToString();
    }
    if (!m_textLineBreak) text += '\n';
    return text;
}

void TextLine::Dispose() {
    m_visualRuns.clear();
    m_logicalRuns.clear();
    m_indexedRuns.clear();
    m_reordered = false;
    m_textLineBreak.reset();
}

// ---- Hit testing

CharacterHit TextLine::GetRunCharacterHit(const TextRun& run, std::int32_t index, float distance) const {
    ShapedTextRun* shaped = ShapedOf(&run);
    if (!shaped) return CharacterHit(index);
    GlyphRun& glyphRun = shaped->GlyphRun();
    bool inside;
    CharacterHit hit = glyphRun.GetCharacterHitFromDistance(distance, inside);
    const bool rightToLeft = shaped->IsReverseDirection();
    // Runs made for symbols count their clusters from 0.
    if (!rightToLeft) hit.FirstCharacterIndex += std::max(0, index - glyphRun.Metrics().FirstCluster);
    hit.IsRightToLeft = rightToLeft;
    return hit;
}

CharacterHit TextLine::GetCharacterHitFromDistance(float distance) const {
    if (TextRuns().empty()) return CharacterHit(m_firstTextSourceIndex, 0, false);
    const float d = distance - m_metrics.Start;
    if (d <= 0) {
        const TextRun& first = *TextRuns().front();
        const std::int32_t k = m_firstTextSourceIndex + (IsRightToLeftParagraph() ? m_length - first.Length() : 0);
        return GetRunCharacterHit(first, k, 0);
    }
    if (d >= m_metrics.WidthIncludingTrailingWhitespace) {
        const TextRun& last = *TextRuns().back();
        const std::int32_t k = m_firstTextSourceIndex + (IsRightToLeftParagraph() ? 0 : m_length - last.Length());
        return GetRunCharacterHit(last, k, d);
    }
    float a = 0;
    std::int32_t k = m_firstTextSourceIndex;
    const auto n = TextRuns().size();
    for (std::size_t i = 0; i < n;) {
        const TextRun* run = TextRuns()[i].get();
        if (IsRightToLeftRun(run)) {
            std::size_t end = i;
            std::int32_t total = 0;
            while (end < n && IsRightToLeftRun(TextRuns()[end].get())) total += TextRuns()[end++]->Length();
            const std::int32_t blockStart = k;
            k += total;
            for (std::size_t j = i; j < end; ++j) {
                const TextRun* member = TextRuns()[j].get();
                const float width = RunWidth(member);
                if (d < a + width) return GetRunCharacterHit(*member, k, d - a);
                a += width;
                k -= member->Length();
            }
            k = blockStart + total;
            i = end;
            continue;
        }
        const float width = RunWidth(run);
        if (d <= a + width || i + 1 == n) return GetRunCharacterHit(*run, k, d - a);
        a += width;
        k += run->Length();
        ++i;
    }
    return CharacterHit(m_firstTextSourceIndex);
}

float TextLine::GetDistanceFromCharacterHit(const CharacterHit& characterHit) const {
    const std::int32_t t = characterHit.CaretIndex();
    std::int32_t k = m_firstTextSourceIndex;
    auto glyphRunDistance = [t](const TextRun* run) {
        ShapedTextRun* shaped = ShapedOf(run);
        return shaped ? shaped->GlyphRun().GetDistanceFromCharacterHit(CharacterHit(t)) : 0.0f;
    };
    const auto n = TextRuns().size();
    if (IsRightToLeftParagraph()) {
        float x = m_metrics.Start + m_metrics.WidthIncludingTrailingWhitespace;
        for (std::size_t i = n; i-- > 0;) {
            const TextRun* run = TextRuns()[i].get();
            const float width = RunWidth(run);
            if (k + run->Length() >= t) return std::max(0.0f, x - width + glyphRunDistance(run));
            x -= width;
            k += run->Length();
        }
        return std::max(0.0f, x);
    }
    float x = m_metrics.Start;
    for (std::size_t i = 0; i < n;) {
        const TextRun* run = TextRuns()[i].get();
        std::size_t end = i;
        while (end < n && IsRightToLeftRun(TextRuns()[end].get())) ++end;
        if (end - i > 1) {
            // A block of right-to-left runs: its text runs from its right-most run to its left-most.
            float blockWidth = 0;
            for (std::size_t j = i; j < end; ++j) blockWidth += RunWidth(TextRuns()[j].get());
            const float total = blockWidth;
            for (std::size_t j = end; j-- > i;) {
                const TextRun* member = TextRuns()[j].get();
                blockWidth -= RunWidth(member);
                if (k + member->Length() >= t) return std::max(0.0f, x + blockWidth + glyphRunDistance(member));
                k += member->Length();
            }
            x += total;
            i = end;
            continue;
        }
        if (k + run->Length() >= t) return std::max(0.0f, x + glyphRunDistance(run));
        x += RunWidth(run);
        k += run->Length();
        ++i;
    }
    return std::max(0.0f, x);
}

const TextRun* TextLine::GetRunAtCharacterIndex(std::int32_t index, bool forward, std::int32_t& start) const {
    std::int32_t s = m_firstTextSourceIndex;
    for (const IndexedTextRun& indexed : IndexedTextRuns()) {
        const TextRun* run = indexed.TextRun.get();
        if (ShapedTextRun* shaped = ShapedOf(run)) {
            const std::int32_t r =
                std::max(indexed.TextSourceCharacterIndex, shaped->GlyphRun().Metrics().FirstCluster);
            const bool found =
                forward ? r <= index && index < r + run->Length() : r < index && index <= r + run->Length();
            if (found) {
                start = s;
                return run;
            }
        }
        s += run->Length();
    }
    const TextRun* last = IndexedTextRuns().back().TextRun.get();
    start = s - last->Length();
    return last;
}

CharacterHit TextLine::GetNextCaretCharacterHit(const CharacterHit& characterHit) const {
    // A line without runs (collapsed to nothing) has no stop after the hit.
    if (TextRuns().empty() || IndexedTextRuns().empty()) return characterHit;
    std::int32_t s;
    const TextRun* run = GetRunAtCharacterIndex(characterHit.CaretIndex(), true, s);
    CharacterHit next;
    if (ShapedTextRun* shaped = ShapedOf(run)) {
        GlyphRun& glyphRun = shaped->GlyphRun();
        // Runs made for symbols count their clusters from 0: convert to their numbering and back.
        const std::int32_t c = s - glyphRun.Metrics().FirstCluster;
        CharacterHit hit = characterHit;
        if (c > 0) hit = CharacterHit(std::max(0, characterHit.FirstCharacterIndex - c), characterHit.TrailingLength);
        next = glyphRun.GetNextCaretCharacterHit(hit);
        if (c > 0) next = CharacterHit(next.FirstCharacterIndex + c, next.TrailingLength);
    } else {
        next = CharacterHit(s + run->Length());
    }
    // A stop that does not lie after the hit is none.
    return next.CaretIndex() <= characterHit.CaretIndex() ? characterHit : next;
}

CharacterHit TextLine::GetPreviousCharacterHit(const CharacterHit& characterHit, bool byGrapheme) const {
    if (TextRuns().empty() || IndexedTextRuns().empty()) {
        return characterHit.CaretIndex() > m_firstTextSourceIndex ? CharacterHit(m_firstTextSourceIndex) : characterHit;
    }
    if ((characterHit.TrailingLength != 0 && m_firstTextSourceIndex >= characterHit.FirstCharacterIndex) ||
        m_firstTextSourceIndex >= characterHit.CaretIndex()) {
        return CharacterHit(m_firstTextSourceIndex);
    }
    std::int32_t s;
    const TextRun* run = GetRunAtCharacterIndex(characterHit.CaretIndex(), false, s);
    CharacterHit previous;
    if (ShapedTextRun* shaped = ShapedOf(run)) {
        GlyphRun& glyphRun = shaped->GlyphRun();
        const std::int32_t firstCluster = glyphRun.Metrics().FirstCluster;
        const std::int32_t g = s - firstCluster;
        CharacterHit hit = characterHit;
        if (g > 0) hit = CharacterHit(std::max(0, characterHit.FirstCharacterIndex - g), characterHit.TrailingLength);
        previous = glyphRun.GetPreviousCaretCharacterHit(hit);
        if (byGrapheme) {
            // Inside a cluster of several graphemes (a ligature) step back one grapheme, not the whole cluster.
            const std::u16string_view text = glyphRun.Buffer().Text().Span();
            const auto offset = static_cast<std::size_t>(std::max(0, previous.FirstCharacterIndex - firstCluster));
            const std::int32_t target = std::max(0, hit.CaretIndex() - previous.CaretIndex());
            if (offset < text.size()) {
                GraphemeEnumerator graphemes(text.substr(offset));
                Grapheme grapheme;
                std::int32_t before = 0;
                while (graphemes.MoveNext(grapheme)) {
                    if (before + grapheme.Length >= target) {
                        previous = CharacterHit(previous.FirstCharacterIndex + before);
                        break;
                    }
                    before += grapheme.Length;
                }
            }
        }
        if (g > 0) previous = CharacterHit(previous.FirstCharacterIndex + g, previous.TrailingLength);
    } else {
        previous = CharacterHit(s);
    }
    return previous.CaretIndex() >= characterHit.CaretIndex() ? characterHit : previous;
}

float TextLine::LeftEdgeOf(const TextRun* run) const {
    float x = m_metrics.Start;
    for (const auto& visual : TextRuns()) {
        if (visual.get() == run) break;
        x += RunWidth(visual.get());
    }
    return x;
}

std::vector<TextBounds> TextLine::GetTextBounds(std::int32_t firstIndex, std::int32_t length) const {
    std::vector<TextBounds> result;
    if (IndexedTextRuns().empty()) return result;
    std::int32_t p = m_firstTextSourceIndex;
    std::int32_t remaining = length;
    const std::int32_t lineEnd = m_firstTextSourceIndex + m_length;
    while (remaining > 0 && p < lineEnd) {
        const IndexedTextRun* indexed = nullptr;
        for (const IndexedTextRun& candidate : IndexedTextRuns()) {
            if (candidate.TextSourceCharacterIndex == p) {
                indexed = &candidate;
                break;
            }
        }
        if (!indexed) break;
        const TextRun* run = indexed->TextRun.get();
        const std::int32_t runLength = run->Length();
        ShapedTextRun* shaped = ShapedOf(run);
        const FlowDirection direction =
            shaped ? (shaped->IsReverseDirection() ? FlowDirection::RightToLeft : FlowDirection::LeftToRight)
                   : m_resolvedFlowDirection;
        if (firstIndex >= p + runLength || !shaped) {
            p += runLength;
            continue;
        }
        GlyphRun& glyphRun = shaped->GlyphRun();
        const std::int32_t o = std::max(0, firstIndex - p);
        const std::int32_t c = glyphRun.Metrics().FirstCluster;
        const float w = glyphRun.Size().width;
        const float d1 = glyphRun.GetDistanceFromCharacterHit(CharacterHit(c + o));
        const float d2 = glyphRun.GetDistanceFromCharacterHit(CharacterHit(c + o + remaining));
        bool inside;
        const CharacterHit h1 = glyphRun.GetCharacterHitFromDistance(d1, inside);
        const CharacterHit h2 = glyphRun.GetCharacterHitFromDistance(d2, inside);
        std::int32_t covered = std::abs(h1.CaretIndex() - h2.CaretIndex());
        if (covered == 0 && runLength > 0 && w == 0) covered = runLength;
        if (covered == 0) covered = m_metrics.NewlineLength;
        if (covered == 0) {
            const gfx::SKRect ink = glyphRun.InkBounds();
            if (ink.right - ink.left < 0.1f) break;
            p += runLength;
            continue;
        }
        covered = std::min(covered, std::max(1, runLength - o));
        const float left = LeftEdgeOf(run);
        gfx::SKRect rectangle;
        std::int32_t index;
        if (direction == FlowDirection::LeftToRight) {
            rectangle = {left + std::min(d1, d2), 0, left + std::max(d1, d2), m_metrics.Height};
            index = p + (h1.CaretIndex() - c);
        } else {
            const float right = left + w;
            const float x1 = right - (w - d1);
            const float x2 = right - (w - d2);
            rectangle = {std::min(x1, x2), 0, std::max(x1, x2), m_metrics.Height};
            index = p + (std::min(h1.CaretIndex(), h2.CaretIndex()) - c);
        }
        TextRunBounds runBounds{std::max(index, p), covered, rectangle, indexed->TextRun};
        bool merged = false;
        if (!result.empty()) {
            TextBounds& last = result.back();
            if (last.FlowDirection == direction) {
                if (std::fabs(rectangle.left - last.Rectangle.right) < 0.01f) {
                    last.TextRunBounds.push_back(runBounds);
                    merged = true;
                } else if (std::fabs(rectangle.right - last.Rectangle.left) < 0.01f) {
                    last.TextRunBounds.insert(last.TextRunBounds.begin(), runBounds);
                    merged = true;
                }
                if (merged) last.Rectangle = Union(last.Rectangle, rectangle);
            }
        }
        if (!merged) result.push_back(TextBounds{rectangle, direction, {runBounds}});
        remaining -= covered;
        p += covered + o;
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const TextBounds& a, const TextBounds& b) { return a.Rectangle.left < b.Rectangle.left; });
    return result;
}

} // namespace Ostrel::Text
