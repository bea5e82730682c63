#include "gfx/SKFont.h"

#include "gfx/text/TypefaceImpl.h"

namespace gfx {

SKFont::SKFont() : m_typeface(SKTypeface::Default()) {}

SKFont::SKFont(SKTypeface::Ptr typeface, float size, float scaleX, float skewX)
    : m_typeface(typeface ? std::move(typeface) : SKTypeface::Default()), m_scaleX(scaleX), m_skewX(skewX) {
    SetSize(size);
}

void SKFont::SetTypeface(SKTypeface::Ptr typeface) {
    m_typeface = typeface ? std::move(typeface) : SKTypeface::Default();
}

float SKFont::Scale() const { return m_typeface ? m_size / float(m_typeface->UnitsPerEm()) : 0.0f; }

SKMatrix SKFont::GlyphMatrix() const {
    const float s = Scale();
    return SKMatrix(s * m_scaleX, s * m_skewX, 0, 0, s, 0);
}

SKFontMetrics SKFont::Metrics() const {
    SKFontMetrics m;
    if (!m_typeface) return m;
    const text::DesignMetrics& d = m_typeface->Impl().metrics;
    const float s = Scale();
    const float sx = s * m_scaleX;
    m.top = -d.yMax * s;
    m.ascent = -d.ascender * s;
    m.descent = -d.descender * s;
    m.bottom = -d.yMin * s;
    m.leading = d.lineGap * s;
    m.averageCharacterWidth = d.averageWidth * sx;
    m.maxCharacterWidth = (d.xMax - d.xMin) * sx;
    m.xMin = d.xMin * sx;
    m.xMax = d.xMax * sx;
    m.xHeight = d.xHeight * s;
    m.capHeight = d.capHeight * s;
    if (d.hasUnderline) {
        m.underlineThickness = d.underlineThickness * s;
        m.underlinePosition = -d.underlineTop * s;
    }
    if (d.hasStrikeout) {
        m.strikeoutThickness = d.strikeoutThickness * s;
        m.strikeoutPosition = -d.strikeoutTop * s;
    }
    return m;
}

float SKFont::GetFontMetrics(SKFontMetrics& metrics) const {
    metrics = Metrics();
    return metrics.LineSpacing();
}

uint16_t SKFont::GetGlyph(char32_t codepoint) const { return m_typeface ? m_typeface->GetGlyph(codepoint) : 0; }

std::vector<uint16_t> SKFont::GetGlyphs(std::string_view utf8) const {
    return m_typeface ? m_typeface->GetGlyphs(utf8) : std::vector<uint16_t>();
}

bool SKFont::ContainsGlyphs(std::string_view utf8) const {
    return m_typeface ? m_typeface->ContainsGlyphs(utf8) : utf8.empty();
}

float SKFont::GetGlyphWidth(uint16_t glyph) const {
    return m_typeface ? m_typeface->Impl().Advance(glyph) * Scale() * m_scaleX : 0.0f;
}

SKPath SKFont::GetGlyphPath(uint16_t glyph) const {
    if (!m_typeface) return {};
    SKPath path = m_typeface->Impl().Outline(glyph, m_embolden);
    if (!path.IsEmpty()) path.Transform(GlyphMatrix());
    return path;
}

SKRect SKFont::GetGlyphBounds(uint16_t glyph) const {
    if (!m_typeface) return {};
    // Scaling keeps tight bounds tight; a skew does not, so then the outline is measured.
    if (m_skewX != 0) return GetGlyphPath(glyph).TightBounds();
    const SKRect b = m_typeface->Impl().Bounds(glyph, m_embolden);
    if (b.IsEmpty()) return b;
    const SKMatrix m = GlyphMatrix();
    return SKRect(b.left * m.scaleX, b.top * m.scaleY, b.right * m.scaleX, b.bottom * m.scaleY).Standardized();
}

void SKFont::GetGlyphWidths(std::span<const uint16_t> glyphs, std::span<float> widths, std::span<SKRect> bounds) const {
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (i < widths.size()) widths[i] = GetGlyphWidth(glyphs[i]);
        if (i < bounds.size()) bounds[i] = GetGlyphBounds(glyphs[i]);
    }
}

std::vector<float> SKFont::GetGlyphWidths(std::span<const uint16_t> glyphs) const {
    std::vector<float> widths(glyphs.size());
    GetGlyphWidths(glyphs, widths, {});
    return widths;
}

std::vector<SKPoint> SKFont::GetGlyphPositions(std::span<const uint16_t> glyphs, SKPoint origin) const {
    std::vector<SKPoint> positions;
    positions.reserve(glyphs.size());
    float x = origin.x;
    for (uint16_t g : glyphs) {
        positions.push_back({x, origin.y});
        x += GetGlyphWidth(g);
    }
    return positions;
}

float SKFont::MeasureText(std::span<const uint16_t> glyphs, SKRect* bounds) const {
    float x = 0;
    SKRect all;
    bool any = false;
    for (uint16_t g : glyphs) {
        if (bounds) {
            SKRect b = GetGlyphBounds(g);
            if (!b.IsEmpty()) {
                b.Offset(x, 0);
                all = any ? SKRect::Union(all, b) : b;
                any = true;
            }
        }
        x += GetGlyphWidth(g);
    }
    if (bounds) *bounds = all;
    return x;
}

float SKFont::MeasureText(std::string_view utf8, SKRect* bounds) const {
    const std::vector<uint16_t> glyphs = GetGlyphs(utf8);
    return MeasureText(glyphs, bounds);
}

SKPath SKFont::GetTextPath(std::span<const uint16_t> glyphs, std::span<const SKPoint> positions) const {
    SKPath result;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const SKPath glyph = GetGlyphPath(glyphs[i]);
        if (glyph.IsEmpty()) continue;
        const SKPoint p = i < positions.size() ? positions[i] : SKPoint{};
        result.AddPath(glyph, p.x, p.y);
    }
    return result;
}

SKPath SKFont::GetTextPath(std::string_view utf8, SKPoint origin) const {
    const std::vector<uint16_t> glyphs = GetGlyphs(utf8);
    const std::vector<SKPoint> positions = GetGlyphPositions(glyphs, origin);
    return GetTextPath(glyphs, positions);
}

} // namespace gfx
