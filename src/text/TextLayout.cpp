#include "text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "style/InlineStyle.h"
#include "style/TextStyle.h"
#include "text/FormattedTextSource.h"
#include "text/FormattingObjectPool.h"
#include "text/ShapedTextRun.h"
#include "text/SimpleTextSource.h"
#include "text/TextFormatter.h"
#include "text/TextLine.h"
#include "text/TextLineBreak.h"
#include "text/TextTrimming.h"

namespace Ostrel::Text {

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

// The style of the first run of the line, or the fallback.
std::shared_ptr<TextStyle> FirstRunStyle(const TextLine& line, const std::shared_ptr<TextStyle>& fallback) {
    const auto& runs = line.LogicalTextRuns();
    if (runs.empty() || !runs.front()->Properties()) return fallback;
    return runs.front()->Properties();
}

// The style of the empty line after a final line terminator: that of the source's last inline style.
std::shared_ptr<TextStyle> LastStyleOf(const ITextSource& source, const std::shared_ptr<TextStyle>& fallback) {
    const TextStyle* style = nullptr;
    if (const auto* formatted = dynamic_cast<const FormattedTextSource*>(&source)) {
        style = formatted->InlineStyles().empty() ? formatted->DefaultStyle().get()
                                                  : formatted->InlineStyles().back()->Style().get();
    } else if (const auto* simple = dynamic_cast<const SimpleTextSource*>(&source)) {
        style = simple->Style().get();
    }
    return style ? FormattedTextSource::CopyStyle(*style) : fallback;
}

} // namespace

// ---- Paragraphs

TextParagraph::TextParagraph(std::vector<std::shared_ptr<TextLine>> lines,
                             std::shared_ptr<TextStyle> paragraphProperties)
    : m_lines(std::move(lines)), m_paragraphProperties(std::move(paragraphProperties)) {
    if (!m_lines.empty()) m_firstTextSourceIndex = m_lines.front()->FirstTextSourceIndex();
    for (const auto& line : m_lines) m_length += line->Length();
}

std::string TextParagraph::ToString() const {
    std::string text;
    for (std::size_t l = 0; l < m_lines.size(); ++l) {
        const bool last = l + 1 == m_lines.size();
        const auto& runs = m_lines[l]->TextRuns();
        for (std::size_t r = 0; r < runs.size(); ++r) {
            if (!runs[r]->AsShaped()) continue;
            if (r > 0 && !last) text += ' ';
            text += runs[r]->ToString();
        }
    }
    text += '\n';
    return text;
}

// ---- Layout

struct TextLayout::MetricsState {
    float Top = 0;
    float RunningLeft = std::numeric_limits<float>::max();
    float InkLeft = std::numeric_limits<float>::max();
    float InkTop = std::numeric_limits<float>::max();
    float InkRight = std::numeric_limits<float>::lowest();
    float InkBottom = std::numeric_limits<float>::lowest();
    bool First = true;
};

TextLayout::TextLayout(std::shared_ptr<ITextSource> textSource, std::shared_ptr<TextStyle> paragraphStyle,
                       bool textTrimming, std::int32_t maxLines, float minWidth, float maxWidth, float maxHeight)
    : m_textSource(std::move(textSource)),
      m_paragraphStyle(FormattedTextSource::CopyStyle(paragraphStyle ? *paragraphStyle : *TextStyle::Default())),
      m_textTrimming(textTrimming ? TextTrimming::CharacterEllipsis() : TextTrimming::None()),
      m_minWidth(minWidth),
      m_maxWidth(maxWidth),
      m_maxHeight(maxHeight),
      m_maxLines(maxLines) {
    CreateTextLines();
}

TextLayout::~TextLayout() = default;

float TextLayout::ParagraphSpacingAfter(const TextLine& line) const {
    const auto& runs = line.LogicalTextRuns();
    if (runs.empty() || !runs.front()->Properties()) return 0;
    return runs.front()->Properties()->ParagraphSpacing();
}

std::shared_ptr<TextCollapsingProperties> TextLayout::GetCollapsingProperties(float width) const {
    if (m_textTrimming == TextTrimming::None()) return nullptr;
    const FlowDirection direction = HasFlag(m_paragraphStyle->Flags(), TextStyleFlags::RTL)
                                        ? FlowDirection::RightToLeft
                                        : FlowDirection::LeftToRight;
    return m_textTrimming->CreateCollapsingProperties(m_paragraphStyle, width, direction);
}

void TextLayout::CreateTextLines() {
    MetricsState state;
    auto collapse = [this](const std::shared_ptr<TextLine>& line, float width) {
        const std::shared_ptr<TextCollapsingProperties> properties[] = {GetCollapsingProperties(width)};
        return line->Collapse(properties);
    };

    if (std::fabs(m_maxWidth) < 0.1f || std::fabs(m_maxHeight) < 0.1f) {
        auto line = TextFormatter::CreateEmptyTextLine(0, m_paragraphStyle, Infinity);
        UpdateMetrics(*line, true, state);
        m_textLines.push_back(std::move(line));
        return;
    }

    auto lines = FormattingObjectPool::Instance().TextLineLists.RentLease();
    std::int32_t position = 0;
    std::shared_ptr<TextLine> previous;
    const bool trimming = m_textTrimming != TextTrimming::None();
    while (true) {
        std::shared_ptr<TextLine> line =
            TextFormatter::FormatLine(*m_textSource, position, m_paragraphStyle,
                                      previous ? previous->TextLineBreak() : nullptr, m_maxWidth, m_minWidth);
        if (!line) {
            if (previous && previous->NewlineLength() > 0) {
                auto empty = TextFormatter::CreateEmptyTextLine(position, LastStyleOf(*m_textSource, m_paragraphStyle),
                                                                m_maxWidth);
                UpdateMetrics(*empty, true, state);
                lines->push_back(std::move(empty));
            } else if (previous && !previous->TextLineBreak()) {
                m_metrics.Height -= ParagraphSpacingAfter(*previous);
            }
            break;
        }
        position += line->Length();

        if (!lines->empty() && std::isfinite(m_maxHeight) && m_metrics.Height + line->LineHeight() > m_maxHeight) {
            // The ellipsis shows where the text was cut; the metrics stay those of the uncollapsed line.
            if (trimming) lines->back() = collapse(lines->back(), m_maxWidth);
            line->Dispose();
            break;
        }
        if (line->HasOverflowed() && trimming) line = collapse(line, m_maxWidth);
        lines->push_back(line);
        UpdateMetrics(*line, false, state);
        previous = line;

        if (m_maxLines > 0 && static_cast<std::int32_t>(lines->size()) >= m_maxLines) {
            const auto& lineBreak = line->TextLineBreak();
            if (lineBreak && lineBreak->IsSplit()) {
                lines->back() = collapse(lines->back(), m_metrics.WidthIncludingTrailingWhitespace);
            } else if (auto next = TextFormatter::FormatLine(*m_textSource, position, m_paragraphStyle, lineBreak,
                                                             m_maxWidth, m_minWidth)) {
                // One line of lookahead tells whether text was cut.
                lines->back() = collapse(lines->back(), m_metrics.WidthIncludingTrailingWhitespace);
                next->Dispose();
            }
            break;
        }
    }
    if (lines->empty()) {
        auto empty = TextFormatter::CreateEmptyTextLine(0, m_paragraphStyle, m_maxWidth);
        UpdateMetrics(*empty, false, state);
        lines->push_back(std::move(empty));
    }
    if (m_paragraphStyle->HorizontalAlignment() == TextHorizontalAlignment::Justify && m_maxWidth > 0) {
        for (const auto& line : *lines) {
            if (line->TextLineBreak()) line->Justify(InterWordJustification{m_maxWidth});
        }
    }
    m_textLines.assign(lines->begin(), lines->end());
    m_textSourceLength = position;

    if (m_textLines.size() > 1 && std::isinf(m_maxWidth) &&
        m_paragraphStyle->HorizontalAlignment() != TextHorizontalAlignment::Left) {
        // Lines of a text that grows to its content align against the widest one.
        float widest = 0;
        for (const auto& line : m_textLines) widest = std::max(widest, line->Width());
        for (const auto& line : m_textLines) line->SetParagraphWidth(widest);
    }
    for (const auto& line : m_textLines) m_hasRightToLeftRuns = m_hasRightToLeftRuns || line->HasRightToLeftRun();
}

void TextLayout::UpdateMetrics(const TextLine& line, bool emptyLine, MetricsState& state) {
    state.InkLeft = std::min(state.InkLeft, line.Start() + line.OverhangLeading());
    state.InkRight = std::max(state.InkRight, line.Start() + line.Width() - line.OverhangTrailing());
    state.InkBottom = std::max(state.InkBottom, state.Top + line.Height() + line.OverhangAfter());
    state.InkTop = std::min(state.InkTop, state.Top + line.Height() + line.OverhangAfter() - line.Extent());
    m_metrics.OverhangAfter = line.OverhangAfter();
    m_metrics.Height += line.LineHeight();
    if (!line.TextLineBreak() && !emptyLine) m_metrics.Height += ParagraphSpacingAfter(line);
    m_metrics.Width = std::max({m_minWidth, m_metrics.Width, line.Width()});
    m_metrics.WidthIncludingTrailingWhitespace =
        std::max({m_minWidth, m_metrics.WidthIncludingTrailingWhitespace, line.WidthIncludingTrailingWhitespace()});
    state.RunningLeft = std::min(state.RunningLeft, line.Start());
    m_metrics.Extent = state.InkBottom - state.InkTop;
    m_metrics.OverhangLeading = state.InkLeft - state.RunningLeft;
    m_metrics.OverhangTrailing = m_metrics.Width - (state.InkRight - state.RunningLeft);
    if (state.First) {
        m_metrics.Baseline = line.Baseline();
        state.First = false;
    }
    state.Top += line.Height();
}

const std::vector<std::shared_ptr<TextParagraph>>& TextLayout::TextParagraphs() {
    if (!m_paragraphs) m_paragraphs = CreateParagraphs(m_textLines, m_paragraphStyle);
    return *m_paragraphs;
}

std::vector<std::shared_ptr<TextParagraph>> TextLayout::CreateParagraphs(
    const std::vector<std::shared_ptr<TextLine>>& lines, const std::shared_ptr<TextStyle>& paragraphStyle) {
    std::vector<std::shared_ptr<TextParagraph>> paragraphs;
    std::vector<std::shared_ptr<TextLine>> collected;
    for (const auto& line : lines) {
        collected.push_back(line);
        if (!line->TextLineBreak()) {
            paragraphs.push_back(
                std::make_shared<TextParagraph>(std::move(collected), FirstRunStyle(*line, paragraphStyle)));
            collected.clear();
        }
    }
    if (!collected.empty()) {
        auto style = FirstRunStyle(*collected.front(), paragraphStyle);
        paragraphs.push_back(std::make_shared<TextParagraph>(std::move(collected), std::move(style)));
    }
    return paragraphs;
}

std::int32_t TextLayout::GetLineIndexFromCharacterIndex(std::int32_t charIndex, bool trailingEdge) const {
    if (charIndex < 0) return 0;
    const auto last = static_cast<std::int32_t>(m_textLines.size()) - 1;
    if (charIndex > m_textSourceLength) return last;
    for (std::int32_t i = 0; i <= last; ++i) {
        const std::int32_t start = m_textLines[i]->FirstTextSourceIndex();
        const std::int32_t end = start + m_textLines[i]->Length();
        if (start <= charIndex && charIndex <= end && (trailingEdge || charIndex <= end - 1)) return i;
    }
    return last;
}

std::int32_t TextLayout::GetParagraphIndexFromCharacterIndex(std::int32_t charIndex, bool trailingEdge) {
    const auto& paragraphs = TextParagraphs();
    if (charIndex < 0) return 0;
    const auto last = static_cast<std::int32_t>(paragraphs.size()) - 1;
    if (charIndex > m_textSourceLength) return last;
    for (std::int32_t i = 0; i <= last; ++i) {
        const std::int32_t start = paragraphs[i]->FirstTextSourceIndex();
        const std::int32_t end = start + paragraphs[i]->Length();
        if (start <= charIndex && charIndex <= end && (trailingEdge || charIndex <= end - 1)) return i;
    }
    return last;
}

TextHitTestResult TextLayout::HitTestPoint(float x, float y) const {
    if (m_textLines.empty()) return {};
    const TextLine* chosen = m_textLines.back().get();
    float top = 0;
    float bottom = 0;
    for (const auto& line : m_textLines) {
        top = bottom;
        bottom += line->LineHeight();
        if (y < bottom) {
            chosen = line.get();
            break;
        }
        if (!line->LogicalTextRuns().empty() && !line->TextLineBreak()) bottom += ParagraphSpacingAfter(*line);
    }
    if (chosen == m_textLines.back().get() && y >= bottom) top = bottom - chosen->LineHeight();
    CharacterHit hit = chosen->GetCharacterHitFromDistance(x);

    TextHitTestResult result;
    const float lineX = x - chosen->Start();
    const float lineY = y - top;
    result.IsInside = lineX >= 0 && lineX <= chosen->Width() && lineY >= 0 && lineY <= chosen->Height();
    const std::int32_t lineEnd = chosen->FirstTextSourceIndex() + chosen->Length();
    std::int32_t lastTrailing = -1;
    if (chosen->Length() > 0) {
        const bool pastEnd = chosen->IsRightToLeftParagraph()
                                 ? lineX <= chosen->WidthIncludingTrailingWhitespace() - chosen->Width()
                                 : lineX >= chosen->Width();
        if (pastEnd) lastTrailing = lineEnd - chosen->NewlineLength();
    }
    const std::int32_t t = hit.CaretIndex();
    result.IsTrailing = (t == lastTrailing && hit.TrailingLength != 0) || y > m_metrics.Height;
    result.TextPosition = t == lineEnd ? t - chosen->NewlineLength() : t;
    if (chosen->NewlineLength() > 0 && t == result.TextPosition + chosen->NewlineLength()) hit.TrailingLength = 0;
    result.CharacterHit = hit;
    return result;
}

std::vector<gfx::SKRect> TextLayout::HitTestTextRange(std::int32_t start, std::int32_t length) const {
    std::vector<gfx::SKRect> result;
    if (start + length < 1) return result;
    const std::int32_t rangeEnd = start + length;
    float y = 0;
    for (const auto& line : m_textLines) {
        const std::int32_t lineEnd = line->FirstTextSourceIndex() + line->Length();
        const float advance =
            line->LineHeight() +
            (!line->LogicalTextRuns().empty() && !line->TextLineBreak() ? ParagraphSpacingAfter(*line) : 0.0f);
        if (lineEnd <= start) {
            y += advance;
            continue;
        }
        const float top = (line->LineHeight() - line->Height()) * 0.5f + y;
        for (const TextBounds& bounds : line->GetTextBounds(start, length)) {
            const gfx::SKRect rect{bounds.Rectangle.left, top, bounds.Rectangle.right,
                                   top + (bounds.Rectangle.bottom - bounds.Rectangle.top)};
            if (!result.empty() && std::fabs(result.back().right - rect.left) < 0.1f &&
                std::fabs(result.back().top - rect.top) < 0.1f) {
                result.back().right += rect.right - rect.left;
            } else {
                result.push_back(rect);
            }
            for (const TextRunBounds& runBounds : bounds.TextRunBounds) {
                start += runBounds.Length;
                length -= runBounds.Length;
            }
        }
        if (lineEnd >= rangeEnd || length <= 0) return result;
        y += advance;
    }
    return result;
}

void TextLayout::Dispose() {
    for (const auto& line : m_textLines) line->Dispose();
    m_textLines.clear();
    m_paragraphs.reset();
}

} // namespace Ostrel::Text
