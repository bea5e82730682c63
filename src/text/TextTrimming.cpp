#include "text/TextTrimming.h"

#include <algorithm>

#include "platform/base/Exceptions.h"
#include "text/FormattingObjectPool.h"
#include "text/LineBreakEnumerator.h"
#include "text/ShapedTextRun.h"
#include "text/TextCharacters.h"
#include "text/TextFormatter.h"
#include "text/TextLine.h"

namespace Ostrel::Text {

namespace {

using RunList = TextCollapsingProperties::RunList;

const std::shared_ptr<const std::u16string>& EllipsisText(const std::u16string& ellipsis) {
    static const auto standard = std::make_shared<const std::u16string>(1, TextTrimming::DefaultEllipsisChar);
    thread_local std::shared_ptr<const std::u16string> other;
    if (ellipsis == *standard) return standard;
    if (!other || *other != ellipsis) other = std::make_shared<const std::u16string>(ellipsis);
    return other;
}

std::shared_ptr<TextCharacters> MakeSymbol(const std::u16string& ellipsis, const std::shared_ptr<TextStyle>& style) {
    return std::make_shared<TextCharacters>(TextMemory(EllipsisText(ellipsis)), style);
}

ShapedTextRun* ShapedRunOf(const std::shared_ptr<TextRun>& run) { return run->AsShaped(); }

float RunWidth(const std::shared_ptr<TextRun>& run) {
    ShapedTextRun* shaped = ShapedRunOf(run);
    return shaped ? shaped->GlyphRun().Size().width : 0.0f;
}

// One glyph cluster of a run: where it starts in the run's text, its characters and its width.
struct RunCluster {
    std::int32_t Start;
    std::int32_t Length;
    float Width;
};

// The clusters of a shaped run in logical order, whatever the order of its glyphs (a right-to-left run of a
// finalized line holds its glyphs in visual order).
std::vector<RunCluster> LogicalClusters(ShapedTextRun& run) {
    std::vector<RunCluster> clusters;
    const auto glyphs = run.ShapedBuffer()->GlyphInfos();
    const auto n = static_cast<std::int32_t>(glyphs.size());
    const std::int32_t textStart = run.ShapedBuffer()->Text().Start();
    const std::int32_t length = run.Length();
    const bool descending = n > 1 && glyphs.front().GlyphCluster > glyphs.back().GlyphCluster;
    for (std::int32_t k = 0; k < n; ++k) {
        const GlyphInfo& glyph = glyphs[static_cast<std::size_t>(descending ? n - 1 - k : k)];
        const std::int32_t start = std::clamp(glyph.GlyphCluster - textStart, 0, length);
        if (!clusters.empty() && clusters.back().Start == start) {
            clusters.back().Width += glyph.GlyphAdvance;
        } else {
            clusters.push_back({start, 0, glyph.GlyphAdvance});
        }
    }
    for (std::size_t i = 0; i < clusters.size(); ++i) {
        const std::int32_t end = i + 1 < clusters.size() ? clusters[i + 1].Start : length;
        clusters[i].Length = std::max(0, end - clusters[i].Start);
    }
    return clusters;
}

// How many characters, in whole clusters, fit the width from the logical start of the run.
std::int32_t MeasureFromStart(ShapedTextRun& run, float width) {
    float used = 0;
    std::int32_t count = 0;
    for (const RunCluster& cluster : LogicalClusters(run)) {
        if (used + cluster.Width > width) break;
        used += cluster.Width;
        count = cluster.Start + cluster.Length;
    }
    return count;
}

// How many characters, in whole clusters, fit the width from the logical end of the run, and their width.
std::int32_t MeasureFromEnd(ShapedTextRun& run, float width, float& used) {
    used = 0;
    std::int32_t from = run.Length();
    const std::vector<RunCluster> clusters = LogicalClusters(run);
    for (std::size_t i = clusters.size(); i-- > 0;) {
        if (used + clusters[i].Width > width) break;
        used += clusters[i].Width;
        from = clusters[i].Start;
    }
    return run.Length() - from;
}

} // namespace

// ---- Kinds

const std::shared_ptr<TextTrimming>& TextTrimming::None() {
    static const std::shared_ptr<TextTrimming> trimming = std::make_shared<TextNoneTrimming>();
    return trimming;
}

const std::shared_ptr<TextTrimming>& TextTrimming::CharacterEllipsis() {
    static const std::shared_ptr<TextTrimming> trimming =
        std::make_shared<TextTrailingTrimming>(std::u16string(1, DefaultEllipsisChar), false);
    return trimming;
}

const std::shared_ptr<TextTrimming>& TextTrimming::WordEllipsis() {
    static const std::shared_ptr<TextTrimming> trimming =
        std::make_shared<TextTrailingTrimming>(std::u16string(1, DefaultEllipsisChar), true);
    return trimming;
}

const std::shared_ptr<TextTrimming>& TextTrimming::PrefixCharacterEllipsis() {
    static const std::shared_ptr<TextTrimming> trimming =
        std::make_shared<TextLeadingPrefixTrimming>(std::u16string(1, DefaultEllipsisChar), 8);
    return trimming;
}

const std::shared_ptr<TextTrimming>& TextTrimming::LeadingCharacterEllipsis() {
    static const std::shared_ptr<TextTrimming> trimming =
        std::make_shared<TextLeadingPrefixTrimming>(std::u16string(1, DefaultEllipsisChar), 0);
    return trimming;
}

std::shared_ptr<TextCollapsingProperties> TextNoneTrimming::CreateCollapsingProperties(
    const std::shared_ptr<TextStyle>&, float, Text::FlowDirection) const {
    throw NotSupportedException("No trimming makes no collapsing properties.");
}

std::shared_ptr<TextCollapsingProperties> TextTrailingTrimming::CreateCollapsingProperties(
    const std::shared_ptr<TextStyle>& style, float width, Text::FlowDirection direction) const {
    if (m_isWordBased)
        return std::make_shared<TextTrailingWordEllipsis>(MakeSymbol(m_ellipsis, style), width, direction);
    return std::make_shared<TextTrailingCharacterEllipsis>(MakeSymbol(m_ellipsis, style), width, direction);
}

std::shared_ptr<TextCollapsingProperties> TextLeadingPrefixTrimming::CreateCollapsingProperties(
    const std::shared_ptr<TextStyle>& style, float width, Text::FlowDirection direction) const {
    return std::make_shared<TextLeadingPrefixCharacterEllipsis>(MakeSymbol(m_ellipsis, style), m_prefixLength, width,
                                                                direction);
}

// ---- Collapsing

std::optional<RunList> TextTrailingCharacterEllipsis::Collapse(const TextLine& textLine) const {
    return TextEllipsisHelper::Collapse(textLine, *this, false);
}

std::optional<RunList> TextTrailingWordEllipsis::Collapse(const TextLine& textLine) const {
    return TextEllipsisHelper::Collapse(textLine, *this, true);
}

TextLeadingPrefixCharacterEllipsis::TextLeadingPrefixCharacterEllipsis(std::shared_ptr<TextCharacters> symbol,
                                                                       std::int32_t prefixLength, float width,
                                                                       Text::FlowDirection direction)
    : TextCollapsingProperties(width, std::move(symbol), direction), m_prefixLength(prefixLength) {
    if (prefixLength < 0) throw ArgumentOutOfRangeException("prefixLength");
}

// The line's text is cut in logical order, whatever its direction, and the collapsed line is put into visual order
// afresh; the ellipsis takes the paragraph's direction, so it ends the kept text on either side.
std::optional<RunList> TextEllipsisHelper::Collapse(const TextLine& textLine,
                                                    const TextCollapsingProperties& properties, bool isWordEllipsis) {
    const RunList& runs = textLine.LogicalTextRuns();
    if (runs.empty()) return std::nullopt;
    const auto symbol = TextFormatter::CreateSymbol(*properties.Symbol(), properties.FlowDirection());
    const float symbolWidth = symbol->GlyphRun().Size().width;
    if (properties.Width() < symbolWidth) return RunList();
    float available = properties.Width() - symbolWidth;
    std::int32_t kept = 0;
    for (const auto& run : runs) {
        ShapedTextRun* shaped = ShapedRunOf(run);
        if (!shaped) continue;
        const float width = RunWidth(run);
        if (width > available) {
            std::int32_t count = MeasureFromStart(*shaped, available);
            if (isWordEllipsis && count > 0 && count < textLine.Length()) {
                // Back to the end of the last word that fits.
                std::int32_t reached = 0;
                LineBreakEnumerator breaks(run->Text().Span());
                LineBreak lineBreak;
                while (reached < count && breaks.MoveNext(lineBreak)) {
                    if (lineBreak.MeasurePosition == 0 || lineBreak.MeasurePosition >= count) break;
                    reached = lineBreak.MeasurePosition;
                }
                count = reached;
            }
            return CreateCollapsedRuns(textLine, kept + count, properties.FlowDirection(), symbol);
        }
        available -= width;
        kept += run->Length();
    }
    return CreateCollapsedRuns(textLine, kept, properties.FlowDirection(), symbol);
}

RunList TextEllipsisHelper::CreateCollapsedRuns(const TextLine& textLine, std::int32_t length, FlowDirection,
                                                const std::shared_ptr<ShapedTextRun>& shapedSymbol) {
    if (length < 1) return RunList{shapedSymbol};
    auto& pool = FormattingObjectPool::Instance().TextRunLists;
    auto before = pool.RentLease();
    auto after = pool.RentLease();
    TextFormatter::SplitTextRuns(textLine.LogicalTextRuns(), length, *before, *after);
    RunList collapsed(before->begin(), before->end());
    collapsed.push_back(shapedSymbol);
    return collapsed;
}

std::optional<RunList> TextLeadingPrefixCharacterEllipsis::Collapse(const TextLine& textLine) const {
    const RunList& runs = textLine.LogicalTextRuns();
    if (runs.empty()) return std::nullopt;
    const auto symbol = TextFormatter::CreateSymbol(*Symbol(), FlowDirection());
    const float symbolWidth = symbol->GlyphRun().Size().width;
    if (Width() < symbolWidth) return RunList();
    float available = Width() - symbolWidth;

    std::int32_t before = 0;
    ShapedTextRun* overflowing = nullptr;
    for (const auto& run : runs) {
        ShapedTextRun* shaped = ShapedRunOf(run);
        if (shaped && RunWidth(run) > available) {
            overflowing = shaped;
            break;
        }
        available -= RunWidth(run);
        before += run->Length();
    }
    if (!overflowing) return std::nullopt;
    const std::int32_t fitting = before + MeasureFromStart(*overflowing, available);
    if (fitting < 1) return RunList{symbol};

    auto& pool = FormattingObjectPool::Instance().TextRunLists;
    auto prefix = pool.RentLease();
    auto candidates = pool.RentLease();
    if (m_prefixLength > 0) {
        TextFormatter::SplitTextRuns(runs, std::min(m_prefixLength, fitting), *prefix, *candidates);
    } else {
        candidates->assign(runs.begin(), runs.end());
    }
    RunList collapsed(prefix->begin(), prefix->end());
    collapsed.push_back(symbol);
    if (m_prefixLength >= fitting || candidates->empty()) return collapsed;

    float widthLeft = Width() - symbolWidth;
    for (const auto& run : *prefix) widthLeft -= RunWidth(run);
    RunList suffix;
    for (std::size_t i = candidates->size(); i-- > 0;) {
        const auto& run = (*candidates)[i];
        ShapedTextRun* shaped = ShapedRunOf(run);
        if (!shaped) break;
        float used;
        const std::int32_t fit = MeasureFromEnd(*shaped, widthLeft, used);
        if (fit >= run->Length()) {
            suffix.push_back(run);
            widthLeft -= used;
            continue;
        }
        if (fit > 0) suffix.push_back(shaped->SplitInTextOrder(run->Length() - fit).Second);
        break;
    }
    collapsed.insert(collapsed.end(), suffix.rbegin(), suffix.rend());
    return collapsed;
}

} // namespace Ostrel::Text
