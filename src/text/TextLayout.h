#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/SKRect.h"
#include "text/TextHitTestResult.h"

namespace Ostrel {
class TextStyle;
}

namespace Ostrel::Text {

class ITextSource;
class TextCollapsingProperties;
class TextLine;
class TextTrimming;

// The lines of one paragraph of a layout.
class TextParagraph {
public:
    TextParagraph(std::vector<std::shared_ptr<TextLine>> lines, std::shared_ptr<TextStyle> paragraphProperties);

    const std::vector<std::shared_ptr<TextLine>>& Lines() const { return m_lines; }
    const std::shared_ptr<TextStyle>& ParagraphProperties() const { return m_paragraphProperties; }
    std::int32_t FirstTextSourceIndex() const { return m_firstTextSourceIndex; }
    std::int32_t Length() const { return m_length; }
    // The characters of its lines' runs, a blank between two runs of a line that is not the last, a line feed at
    // the end.
    std::string ToString() const;

private:
    std::vector<std::shared_ptr<TextLine>> m_lines;
    std::shared_ptr<TextStyle> m_paragraphProperties;
    std::int32_t m_firstTextSourceIndex = 0;
    std::int32_t m_length = 0;
};

// A whole text laid out in a box: the formatter's lines, one after the other, within the maximum width (wrapping),
// height and line count; lines cut off are collapsed with an ellipsis when trimming is on; lines of a justified
// paragraph but its last are justified. Keeps the metrics of the whole text and answers hit tests. Built
// completely by the constructor, on the calling thread; afterwards used by one thread at a time.
class TextLayout {
public:
    struct CachedMetrics {
        float Height = 0;   // line heights and paragraph spacing
        float Baseline = 0; // the first line's
        float Width = 0;
        float WidthIncludingTrailingWhitespace = 0;
        float Extent = 0;
        float OverhangAfter = 0;
        float OverhangLeading = 0;
        float OverhangTrailing = 0;
    };

    // Lays the text out. maxLines of 0 or less means no limit; an infinite maxWidth or maxHeight means none. A
    // font size of 0 or less (or not a number) in the paragraph style is taken as the nearest valid size. Errors of
    // the source propagate.
    TextLayout(std::shared_ptr<ITextSource> textSource, std::shared_ptr<TextStyle> paragraphStyle, bool textTrimming,
               std::int32_t maxLines, float minWidth, float maxWidth, float maxHeight);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    const std::shared_ptr<ITextSource>& TextSource() const { return m_textSource; }
    const std::shared_ptr<TextStyle>& ParagraphStyle() const { return m_paragraphStyle; }
    const std::shared_ptr<Text::TextTrimming>& TextTrimming() const { return m_textTrimming; }
    float MinWidth() const { return m_minWidth; }
    float MaxWidth() const { return m_maxWidth; }
    float MaxHeight() const { return m_maxHeight; }
    std::int32_t MaxLines() const { return m_maxLines; }
    const std::vector<std::shared_ptr<TextLine>>& TextLines() const { return m_textLines; }
    std::int32_t TextSourceLength() const { return m_textSourceLength; }
    bool HasRightToLeftRuns() const { return m_hasRightToLeftRuns; }
    const CachedMetrics& Metrics() const { return m_metrics; }
    // Made on first use.
    const std::vector<std::shared_ptr<TextParagraph>>& TextParagraphs();

    // The line that holds the character: a caret index at a line boundary belongs to the later line unless
    // trailing. 0 below the text, the last line beyond it.
    std::int32_t GetLineIndexFromCharacterIndex(std::int32_t charIndex, bool trailingEdge) const;
    std::int32_t GetParagraphIndexFromCharacterIndex(std::int32_t charIndex, bool trailingEdge);
    // None without trimming.
    std::shared_ptr<TextCollapsingProperties> GetCollapsingProperties(float width) const;

    // Where the point (layout coordinates) falls in the text.
    TextHitTestResult HitTestPoint(float x, float y) const;
    // The selection rectangles of the range in layout coordinates, pieces that meet joined.
    std::vector<gfx::SKRect> HitTestTextRange(std::int32_t start, std::int32_t length) const;

    // The paragraphs of lines (a line without line break closes one); the text editor calls it directly.
    static std::vector<std::shared_ptr<TextParagraph>> CreateParagraphs(
        const std::vector<std::shared_ptr<TextLine>>& lines, const std::shared_ptr<TextStyle>& paragraphStyle);

    // Lets go of every line.
    void Dispose();

private:
    struct MetricsState;
    void CreateTextLines();
    void UpdateMetrics(const TextLine& line, bool emptyLine, MetricsState& state);
    float ParagraphSpacingAfter(const TextLine& line) const;

    std::shared_ptr<ITextSource> m_textSource;
    std::shared_ptr<TextStyle> m_paragraphStyle;
    std::shared_ptr<Text::TextTrimming> m_textTrimming;
    float m_minWidth;
    float m_maxWidth;
    float m_maxHeight;
    std::int32_t m_maxLines;
    std::vector<std::shared_ptr<TextLine>> m_textLines;
    std::int32_t m_textSourceLength = 0;
    bool m_hasRightToLeftRuns = false;
    CachedMetrics m_metrics;
    std::optional<std::vector<std::shared_ptr<TextParagraph>>> m_paragraphs;
};

} // namespace Ostrel::Text
