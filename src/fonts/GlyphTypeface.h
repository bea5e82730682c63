#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fonts/FontEnums.h"
#include "fonts/FontMetrics.h"
#include "gfx/SKFont.h"
#include "gfx/SKPath.h"
#include "gfx/SKTypeface.h"

// HarfBuzz's own types, declared as HarfBuzz declares them (no HarfBuzz header here).
struct hb_face_t;
struct hb_font_t;

namespace Ostrel::Fonts {

// One axis of a variable font, from the font's axis table.
struct FontVariationAxis {
    std::uint32_t Tag = 0; // e.g. 'wght'
    std::string Name;      // the font's own name for it ("Weight")
    float Minimum = 0;
    float Default = 0;
    float Maximum = 0;

    bool operator==(const FontVariationAxis&) const = default;
};

// A named instance of a variable font: a name ("Bold") and one coordinate per axis, in axis order.
struct FontNamedInstance {
    std::string Name;
    std::vector<float> Coordinates;
};

// A typeface made ready for shaping: the drawing library's typeface and a size-12 font of it, the
// HarfBuzz face and font (OpenType functions, scale = design units per em, made once), the simulations
// the face needs, the line spacing per unit of size and the font metrics in design units.
//
// Immutable once made and safe to use from any thread at once (HarfBuzz fonts are read-only after
// creation; the typeface locks its own FreeType face). Shared by the face that made it.
class GlyphTypeface {
public:
    using Ptr = std::shared_ptr<GlyphTypeface>;

    // Reads the typeface's font data into HarfBuzz. FontLoadException for a null typeface or data that
    // HarfBuzz cannot read (named in the message). A typeface of a variable font's named instance
    // (face index with the instance in its upper 16 bits) gives a HarfBuzz font set to that instance.
    static Ptr Create(gfx::SKTypeface::Ptr typeface, FontSimulations simulations = FontSimulations::None);

    ~GlyphTypeface();
    GlyphTypeface(const GlyphTypeface&) = delete;
    GlyphTypeface& operator=(const GlyphTypeface&) = delete;

    const gfx::SKTypeface::Ptr& Typeface() const { return m_typeface; }
    // The typeface at size 12, scale 1, no skew.
    const gfx::SKFont& Font() const { return m_font; }
    // The HarfBuzz face (units per em taken from the typeface) and font; never null, owned by this
    // object. Read-only: callers may shape with them from any thread but must not change them.
    hb_face_t* HbFace() const { return m_hbFace; }
    hb_font_t* HbFont() const { return m_hbFont; }
    FontSimulations Simulations() const { return m_simulations; }
    // The size-12 font's line spacing divided by 12.
    float LineSpacingPerSize() const { return m_lineSpacingPerSize; }
    // Metrics in design units (see FontMetrics).
    const FontMetrics& Metrics() const { return m_metrics; }
    const std::string& FamilyName() const { return m_typeface->FamilyName(); }
    int GlyphCount() const { return m_glyphCount; }
    // The HarfBuzz font's horizontal scale: the design units per em.
    std::int32_t HorizontalScale() const;

    // The glyph the HarfBuzz font maps the code point to; 0 when it has none.
    std::uint16_t GetGlyph(char32_t codepoint) const;
    // True and the glyph when the font maps the code point.
    bool TryGetGlyph(char32_t codepoint, std::uint16_t& glyph) const;
    // The horizontal advance of a glyph in design units (0 for an unknown glyph).
    std::int32_t GetGlyphAdvance(std::uint16_t glyph) const;
    std::vector<std::int32_t> GetGlyphAdvances(std::span<const std::uint16_t> glyphs) const;
    // The outline of a glyph at size (pixels, y down, origin at the pen position), with the face's
    // simulations applied: synthetic bold widens it, synthetic oblique leans it right. Empty for a
    // glyph without outline (a space, a colour bitmap glyph, an unknown id).
    gfx::SKPath GetGlyphOutline(std::uint16_t glyph, float size) const;

    // The axes and named instances of a variable font; empty for other fonts.
    std::vector<FontVariationAxis> VariationAxes() const;
    std::vector<FontNamedInstance> NamedInstances() const;

private:
    GlyphTypeface() = default;

    gfx::SKTypeface::Ptr m_typeface;
    gfx::SKFont m_font;
    hb_face_t* m_hbFace = nullptr;
    hb_font_t* m_hbFont = nullptr;
    FontSimulations m_simulations = FontSimulations::None;
    float m_lineSpacingPerSize = 0;
    FontMetrics m_metrics;
    int m_glyphCount = 0;
};

} // namespace Ostrel::Fonts
