// Shaped buffers and runs with chosen glyphs, for the tests of the engine's run geometry.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "style/TextStyle.h"
#include "text/CharacterHit.h"
#include "text/ShapedBuffer.h"
#include "text/ShapedTextRun.h"

namespace Ostrel::Text {
inline void PrintTo(const CharacterHit& hit, std::ostream* os) {
    *os << "(" << hit.FirstCharacterIndex << ", " << hit.TrailingLength << (hit.IsRightToLeft ? ", rtl)" : ")");
}
} // namespace Ostrel::Text

namespace Ostrel::Text::Testing {

// A face with 1000 design units per em, ascent -800, descent 200 and line gap 100.
inline FontDesignMetrics TestFaceMetrics() {
    FontDesignMetrics metrics;
    metrics.DesignEmHeight = 1000;
    metrics.Ascent = -800;
    metrics.Descent = 200;
    metrics.LineGap = 100;
    metrics.UnderlinePosition = 100;
    metrics.UnderlineThickness = 50;
    metrics.StrikethroughPosition = -300;
    metrics.StrikethroughThickness = 50;
    return metrics;
}

struct Glyph {
    std::int32_t Cluster;
    float Advance;
};

// A buffer over text[start, start + length) with the given glyphs, in the order given, at size 12.
inline std::shared_ptr<ShapedBuffer> MakeBuffer(const std::shared_ptr<const std::u16string>& text, std::int32_t start,
                                                std::int32_t length, const std::vector<Glyph>& glyphs,
                                                std::int8_t bidiLevel = 0) {
    auto buffer =
        std::make_shared<ShapedBuffer>(TextMemory(text, start, length), static_cast<std::int32_t>(glyphs.size()),
                                       nullptr, TestFaceMetrics(), 12.0f, bidiLevel);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        GlyphInfo& info = buffer->GlyphInfos()[i];
        info.GlyphIndex = static_cast<std::uint16_t>(i + 1);
        info.GlyphCluster = glyphs[i].Cluster;
        info.GlyphAdvance = glyphs[i].Advance;
    }
    return buffer;
}

// One glyph of the given advance per character of text[start, start + length), clusters ascending.
inline std::shared_ptr<ShapedBuffer> MakeSimpleBuffer(const std::shared_ptr<const std::u16string>& text,
                                                      std::int32_t start, std::int32_t length, float advance = 10,
                                                      std::int8_t bidiLevel = 0) {
    std::vector<Glyph> glyphs;
    for (std::int32_t i = 0; i < length; ++i) glyphs.push_back({start + i, advance});
    return MakeBuffer(text, start, length, glyphs, bidiLevel);
}

inline std::shared_ptr<ShapedTextRun> MakeRun(std::shared_ptr<ShapedBuffer> buffer) {
    return std::make_shared<ShapedTextRun>(std::move(buffer), std::make_shared<TextStyle>());
}

inline std::shared_ptr<const std::u16string> Shared(std::u16string text) {
    return std::make_shared<const std::u16string>(std::move(text));
}

} // namespace Ostrel::Text::Testing
