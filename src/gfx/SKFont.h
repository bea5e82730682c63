#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "gfx/SKFontMetrics.h"
#include "gfx/SKMatrix.h"
#include "gfx/SKPath.h"
#include "gfx/SKPoint.h"
#include "gfx/SKRect.h"
#include "gfx/SKTypeface.h"

namespace gfx {

enum class SKFontEdging : uint8_t { Alias, Antialias, SubpixelAntialias };
enum class SKFontHinting : uint8_t { None, Slight, Normal, Full };

// A typeface at a size, with a horizontal scale, a skew and synthetic bold: everything needed to place
// and outline glyphs. A plain value, cheap to copy (it shares its typeface).
//
// Measurements are in pixels with y pointing down and are linear: they scale exactly with the size,
// whatever the hinting and edging flags say (those only tell rasterizers how to draw). A font without a
// typeface (none given and no system default) has no glyphs and zero metrics.
class SKFont {
public:
    // The default typeface at size 12.
    SKFont();
    // A null typeface is replaced by the default one.
    explicit SKFont(SKTypeface::Ptr typeface, float size = 12, float scaleX = 1, float skewX = 0);

    const SKTypeface::Ptr& Typeface() const { return m_typeface; }
    void SetTypeface(SKTypeface::Ptr typeface);
    float Size() const { return m_size; }
    // Negative sizes are ignored.
    void SetSize(float size) {
        if (size >= 0) m_size = size;
    }
    float ScaleX() const { return m_scaleX; }
    void SetScaleX(float scaleX) { m_scaleX = scaleX; }
    // Horizontal shear per unit of height: -0.2 leans the glyphs to the right.
    float SkewX() const { return m_skewX; }
    void SetSkewX(float skewX) { m_skewX = skewX; }
    SKFontEdging Edging() const { return m_edging; }
    void SetEdging(SKFontEdging edging) { m_edging = edging; }
    SKFontHinting Hinting() const { return m_hinting; }
    void SetHinting(SKFontHinting hinting) { m_hinting = hinting; }
    bool LinearMetrics() const { return m_linearMetrics; }
    void SetLinearMetrics(bool on) { m_linearMetrics = on; }
    bool Subpixel() const { return m_subpixel; }
    void SetSubpixel(bool on) { m_subpixel = on; }
    bool ForceAutoHinting() const { return m_forceAutoHinting; }
    void SetForceAutoHinting(bool on) { m_forceAutoHinting = on; }
    bool BaselineSnap() const { return m_baselineSnap; }
    void SetBaselineSnap(bool on) { m_baselineSnap = on; }
    // Synthetic bold: outlines are widened by a twenty-fourth of the size; advances are unchanged.
    bool Embolden() const { return m_embolden; }
    void SetEmbolden(bool on) { m_embolden = on; }

    // ---- Metrics
    SKFontMetrics Metrics() const;
    // Fills metrics and returns the line spacing.
    float GetFontMetrics(SKFontMetrics& metrics) const;
    // The recommended distance between baselines: descent - ascent + leading.
    float Spacing() const { return Metrics().LineSpacing(); }

    // ---- Glyphs
    uint16_t GetGlyph(char32_t codepoint) const;
    std::vector<uint16_t> GetGlyphs(std::string_view utf8) const;
    bool ContainsGlyphs(std::string_view utf8) const;
    // The advance width of a glyph (0 for an unknown id).
    float GetGlyphWidth(uint16_t glyph) const;
    // Advances and outline bounds, one per glyph; either span may be empty (or shorter) when not wanted.
    void GetGlyphWidths(std::span<const uint16_t> glyphs, std::span<float> widths, std::span<SKRect> bounds) const;
    std::vector<float> GetGlyphWidths(std::span<const uint16_t> glyphs) const;
    // The tight bounds of a glyph's outline relative to its origin; Empty() for a glyph without outline.
    SKRect GetGlyphBounds(uint16_t glyph) const;
    // Where glyphs set one after the other from origin start.
    std::vector<SKPoint> GetGlyphPositions(std::span<const uint16_t> glyphs, SKPoint origin = {}) const;
    // The summed advances; bounds, when asked, receives the union of the outlines' bounds so placed.
    float MeasureText(std::span<const uint16_t> glyphs, SKRect* bounds = nullptr) const;
    float MeasureText(std::string_view utf8, SKRect* bounds = nullptr) const;

    // ---- Outlines
    // The outline of a glyph with its origin at (0, 0), y pointing down: quadratic segments for
    // TrueType outlines, cubic ones for CFF, each contour closed. Empty for a glyph without outline (a
    // space, a bitmap-only glyph or an unknown id).
    SKPath GetGlyphPath(uint16_t glyph) const;
    // The outlines of glyphs at positions (one per glyph; missing positions count as the origin).
    SKPath GetTextPath(std::span<const uint16_t> glyphs, std::span<const SKPoint> positions) const;
    // The outlines of UTF-8 text set from origin by the glyph advances (no shaping: one glyph per code point).
    SKPath GetTextPath(std::string_view utf8, SKPoint origin = {}) const;

    // Design units to pixels for this font (size / units per em, scale and skew applied).
    SKMatrix GlyphMatrix() const;

private:
    float Scale() const;

    SKTypeface::Ptr m_typeface;
    float m_size = 12;
    float m_scaleX = 1;
    float m_skewX = 0;
    SKFontEdging m_edging = SKFontEdging::Antialias;
    SKFontHinting m_hinting = SKFontHinting::Normal;
    bool m_linearMetrics = false;
    bool m_subpixel = false;
    bool m_forceAutoHinting = false;
    bool m_baselineSnap = true;
    bool m_embolden = false;
};

} // namespace gfx
