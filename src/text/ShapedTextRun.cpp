#include "text/ShapedTextRun.h"

#include "platform/base/Exceptions.h"
#include "style/TextStyle.h"
#include "text/Codepoint.h"

namespace Ostrel::Text {

namespace {

float ResultFontSize(const std::shared_ptr<TextStyle>& style, const Text::ShapedBuffer& buffer) {
    return style ? style->ResultFontSize() : buffer.FontRenderingEmSize();
}

} // namespace

ShapedTextRun::ShapedTextRun(std::shared_ptr<Text::ShapedBuffer> buffer, std::shared_ptr<TextStyle> properties)
    : DrawableTextRun(buffer->Text(), std::move(properties), TextRunKind::Shaped),
      m_buffer(std::move(buffer)),
      m_textMetrics(m_buffer->DesignMetrics(), ResultFontSize(Properties(), *m_buffer)) {}

ShapedTextRun::~ShapedTextRun() = default;

Text::GlyphRun& ShapedTextRun::GlyphRun() {
    if (!m_glyphRun) m_glyphRun.emplace(m_buffer);
    return *m_glyphRun;
}

void ShapedTextRun::Reverse() {
    m_glyphRun.reset();
    m_buffer->Reverse();
    m_isReversed = !m_isReversed;
}

ShapedTextRun::SplitResult ShapedTextRun::Split(std::int32_t length) {
    if (length <= 0 || length >= Length()) throw ArgumentOutOfRangeException("length");
    const bool wasReversed = m_isReversed;
    if (wasReversed) {
        Reverse();
        length = Length() - length;
    }
    const Text::ShapedBuffer::SplitResult parts = m_buffer->Split(length);
    SplitResult result{std::make_shared<ShapedTextRun>(parts.First, Properties()),
                       std::make_shared<ShapedTextRun>(parts.Second, Properties())};
    if (wasReversed) std::swap(result.First, result.Second);
    return result;
}

ShapedTextRun::SplitResult ShapedTextRun::SplitInTextOrder(std::int32_t length) {
    if (!m_isReversed) return Split(length);
    SplitResult parts = Split(Length() - length);
    std::swap(parts.First, parts.Second);
    return parts;
}

bool ShapedTextRun::TryMeasureCharacters(float availableWidth, std::int32_t& length) const {
    length = 0;
    const auto glyphs = m_buffer->GlyphInfos();
    const std::u16string_view text = m_buffer->Text().Span();
    float width = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        width += glyphs[i].GlyphAdvance;
        if (width > availableWidth) break;
        if (i + 1 < glyphs.size()) {
            length += glyphs[i + 1].GlyphCluster - glyphs[i].GlyphCluster;
        } else {
            std::int32_t count;
            Codepoint::ReadAt(text, length, count);
            length += count;
        }
    }
    return length > 0;
}

bool ShapedTextRun::TryMeasureCharactersBackwards(float availableWidth, std::int32_t& length, float& width) const {
    length = 0;
    width = 0;
    const auto glyphs = m_buffer->GlyphInfos();
    const std::u16string_view text = m_buffer->Text().Span();
    for (std::size_t i = glyphs.size(); i-- > 0;) {
        if (width + glyphs[i].GlyphAdvance > availableWidth) break;
        width += glyphs[i].GlyphAdvance;
        std::int32_t count;
        Codepoint::ReadAt(text, length, count);
        length += count;
    }
    return length > 0;
}

StrikethroughData ShapedTextRun::GetStrikethroughData() {
    StrikethroughData data;
    data.Thickness = m_textMetrics.StrikethroughThickness > 0 ? m_textMetrics.StrikethroughThickness
                                                              : m_textMetrics.UnderlineThickness;
    const float y = m_textMetrics.StrikethroughPosition > 0 ? m_textMetrics.StrikethroughPosition
                                                            : (m_textMetrics.LineHeight + data.Thickness) / 2;
    data.Start = gfx::SKPoint{GlyphRun().BaselineOrigin().x, y};
    data.End = gfx::SKPoint{data.Start.x + GlyphRun().Metrics().Width, y};
    return data;
}

void ShapedTextRun::Dispose() {
    m_glyphRun.reset();
    if (m_buffer) m_buffer->Dispose();
}

} // namespace Ostrel::Text
