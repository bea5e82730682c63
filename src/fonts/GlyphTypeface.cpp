#include "fonts/GlyphTypeface.h"

#include <limits>

#include <hb-ot.h>
#include <hb.h>

#include "fonts/FontLoadException.h"

namespace Ostrel::Fonts {

namespace {

// Keeps font bytes alive for as long as HarfBuzz reads them.
hb_blob_t* BlobOf(const gfx::SKData::Ptr& data) {
    auto* holder = new gfx::SKData::Ptr(data);
    return hb_blob_create(reinterpret_cast<const char*>(data->Data()), unsigned(data->Size()), HB_MEMORY_MODE_READONLY,
                          holder, [](void* p) { delete static_cast<gfx::SKData::Ptr*>(p); });
}

hb_blob_t* BlobOf(const gfx::SKTypeface& typeface) {
    if (!typeface.FilePath().empty()) {
        if (hb_blob_t* blob = hb_blob_create_from_file_or_fail(typeface.FilePath().c_str())) return blob;
        return nullptr;
    }
    auto data = typeface.OpenStream();
    return data && !data->IsEmpty() ? BlobOf(data) : nullptr;
}

std::int32_t Position(hb_font_t* font, hb_ot_metrics_tag_t tag) {
    hb_position_t value = 0;
    hb_ot_metrics_get_position_with_fallback(font, tag, &value);
    return value;
}

std::string NameOf(hb_face_t* face, hb_ot_name_id_t id) {
    unsigned length = 0;
    length = hb_ot_name_get_utf8(face, id, HB_LANGUAGE_INVALID, &length, nullptr);
    if (length == 0) return {};
    std::string text(length + 1, '\0');
    unsigned size = length + 1;
    hb_ot_name_get_utf8(face, id, HB_LANGUAGE_INVALID, &size, text.data());
    text.resize(size);
    return text;
}

std::string Describe(const gfx::SKTypeface& typeface) {
    if (!typeface.FilePath().empty()) return "\"" + typeface.FilePath().string() + "\"";
    return "\"" + typeface.FamilyName() + "\" (from memory)";
}

} // namespace

GlyphTypeface::Ptr GlyphTypeface::Create(gfx::SKTypeface::Ptr typeface, FontSimulations simulations) {
    if (!typeface) throw FontLoadException("Cannot make a glyph typeface without a typeface.");
    hb_blob_t* blob = BlobOf(*typeface);
    if (!blob) throw FontLoadException("Cannot read the font data of " + Describe(*typeface) + ".");
    const int index = typeface->TtcIndex();
    hb_face_t* face = hb_face_create(blob, unsigned(index & 0xFFFF));
    hb_blob_destroy(blob);
    if (hb_face_get_glyph_count(face) == 0) {
        hb_face_destroy(face);
        throw FontLoadException("The font data of " + Describe(*typeface) + " holds no glyphs.");
    }
    hb_face_set_upem(face, unsigned(typeface->UnitsPerEm()));
    hb_face_make_immutable(face);

    Ptr result(new GlyphTypeface());
    result->m_hbFace = face;
    hb_font_t* font = hb_font_create(face);
    hb_ot_font_set_funcs(font);
    const int upem = typeface->UnitsPerEm();
    hb_font_set_scale(font, upem, upem);
    if (const int instance = index >> 16; instance > 0) hb_font_set_var_named_instance(font, unsigned(instance - 1));
    hb_font_make_immutable(font);
    result->m_hbFont = font;

    result->m_typeface = typeface;
    result->m_font = gfx::SKFont(typeface, 12, 1, 0);
    result->m_simulations = simulations;
    result->m_lineSpacingPerSize = result->m_font.Spacing() / 12;
    result->m_glyphCount = int(hb_face_get_glyph_count(face));

    FontMetrics& m = result->m_metrics;
    m.DesignEmHeight = std::int16_t(std::min(upem, int(std::numeric_limits<std::int16_t>::max())));
    m.IsFixedPitch = typeface->IsFixedPitch();
    m.Ascent = -Position(font, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER);
    m.Descent = -Position(font, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER);
    m.LineGap = Position(font, HB_OT_METRICS_TAG_HORIZONTAL_LINE_GAP);
    m.UnderlinePosition = -Position(font, HB_OT_METRICS_TAG_UNDERLINE_OFFSET);
    m.UnderlineThickness = Position(font, HB_OT_METRICS_TAG_UNDERLINE_SIZE);
    m.StrikethroughPosition = -Position(font, HB_OT_METRICS_TAG_STRIKEOUT_OFFSET);
    m.StrikethroughThickness = Position(font, HB_OT_METRICS_TAG_STRIKEOUT_SIZE);
    return result;
}

GlyphTypeface::~GlyphTypeface() {
    if (m_hbFont) hb_font_destroy(m_hbFont);
    if (m_hbFace) hb_face_destroy(m_hbFace);
}

std::int32_t GlyphTypeface::HorizontalScale() const {
    int x = 0, y = 0;
    hb_font_get_scale(m_hbFont, &x, &y);
    return x;
}

std::uint16_t GlyphTypeface::GetGlyph(char32_t codepoint) const {
    std::uint16_t glyph = 0;
    TryGetGlyph(codepoint, glyph);
    return glyph;
}

bool GlyphTypeface::TryGetGlyph(char32_t codepoint, std::uint16_t& glyph) const {
    hb_codepoint_t g = 0;
    if (!hb_font_get_nominal_glyph(m_hbFont, hb_codepoint_t(codepoint), &g) || g > 0xFFFF) {
        glyph = 0;
        return false;
    }
    glyph = std::uint16_t(g);
    return true;
}

std::int32_t GlyphTypeface::GetGlyphAdvance(std::uint16_t glyph) const {
    if (glyph >= m_glyphCount) return 0;
    return hb_font_get_glyph_h_advance(m_hbFont, glyph);
}

std::vector<std::int32_t> GlyphTypeface::GetGlyphAdvances(std::span<const std::uint16_t> glyphs) const {
    std::vector<std::int32_t> advances(glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i) advances[i] = GetGlyphAdvance(glyphs[i]);
    return advances;
}

gfx::SKPath GlyphTypeface::GetGlyphOutline(std::uint16_t glyph, float size) const {
    gfx::SKFont font(m_typeface, size);
    font.SetEmbolden(HasFlag(m_simulations, FontSimulations::Bold));
    if (HasFlag(m_simulations, FontSimulations::Oblique)) font.SetSkewX(-0.2f);
    return font.GetGlyphPath(glyph);
}

std::vector<FontVariationAxis> GlyphTypeface::VariationAxes() const {
    std::vector<FontVariationAxis> axes;
    const unsigned count = hb_ot_var_get_axis_count(m_hbFace);
    if (count == 0) return axes;
    std::vector<hb_ot_var_axis_info_t> infos(count);
    unsigned n = count;
    hb_ot_var_get_axis_infos(m_hbFace, 0, &n, infos.data());
    for (unsigned i = 0; i < n; ++i)
        axes.push_back({infos[i].tag, NameOf(m_hbFace, infos[i].name_id), infos[i].min_value, infos[i].default_value,
                        infos[i].max_value});
    return axes;
}

std::vector<FontNamedInstance> GlyphTypeface::NamedInstances() const {
    std::vector<FontNamedInstance> instances;
    const unsigned axes = hb_ot_var_get_axis_count(m_hbFace);
    const unsigned count = hb_ot_var_get_named_instance_count(m_hbFace);
    for (unsigned i = 0; i < count; ++i) {
        FontNamedInstance instance;
        instance.Name = NameOf(m_hbFace, hb_ot_var_named_instance_get_subfamily_name_id(m_hbFace, i));
        instance.Coordinates.resize(axes);
        unsigned n = axes;
        hb_ot_var_named_instance_get_design_coords(m_hbFace, i, &n, instance.Coordinates.data());
        instance.Coordinates.resize(n);
        instances.push_back(std::move(instance));
    }
    return instances;
}

} // namespace Ostrel::Fonts
