#include "text/TextShaper.h"

#include <hb.h>

#include <algorithm>
#include <cctype>

#include "fonts/GlyphTypeface.h"
#include "platform/base/Exceptions.h"
#include "text/Codepoint.h"
#include "text/ShapedBuffer.h"
#include "text/TextServices.h"

namespace Ostrel::Text {

namespace {

constexpr hb_codepoint_t ZeroWidthNonJoiner = 0x200C;

// One HarfBuzz buffer per thread, emptied before each use.
struct ShaperBuffer {
    hb_buffer_t* buffer = hb_buffer_create();
    ~ShaperBuffer() { hb_buffer_destroy(buffer); }
};

hb_buffer_t* ThreadBuffer() {
    thread_local ShaperBuffer holder;
    hb_buffer_clear_contents(holder.buffer);
    return holder.buffer;
}

// The two-letter language of a culture name ("he-IL" -> "he"), as HarfBuzz reads it.
hb_language_t LanguageOf(const std::string& culture) {
    thread_local std::string lastCulture;
    thread_local hb_language_t lastLanguage = HB_LANGUAGE_INVALID;
    if (lastLanguage != HB_LANGUAGE_INVALID && culture == lastCulture) return lastLanguage;
    std::string language;
    for (char c : culture) {
        if (c == '-' || c == '_' || c == '.') break;
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    lastCulture = culture;
    lastLanguage = hb_language_from_string(language.c_str(), static_cast<int>(language.size()));
    return lastLanguage;
}

// A line break at the end of the item shapes as an empty glyph: the break character becomes a zero width
// non-joiner; a CR LF pair becomes two of them in the cluster of the CR.
void MergeBreakPair(hb_buffer_t* buffer) {
    unsigned length = 0;
    hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &length);
    if (length == 0) return;
    hb_glyph_info_t& last = infos[length - 1];
    if (!Codepoint(last.codepoint).IsBreakChar()) return;
    if (last.codepoint == 0x0A && length > 1 && infos[length - 2].codepoint == 0x0D) {
        infos[length - 2].codepoint = ZeroWidthNonJoiner;
        last.cluster = infos[length - 2].cluster;
    }
    last.codepoint = ZeroWidthNonJoiner;
}

} // namespace

std::shared_ptr<ShapedBuffer> TextShaper::ShapeText(const TextMemory& text, const TextShaperOptions& options) {
    if (!text.Owner()) throw InvalidOperationException("Memory not backed by string, array or manager");
    if (!options.Typeface) throw ArgumentNullException("Typeface");
    const Fonts::GlyphTypeface& typeface = *options.Typeface;
    const std::u16string& containing = *text.Owner();
    const bool rightToLeft = (options.BidiLevel & 1) != 0;

    hb_buffer_t* buffer = ThreadBuffer();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const std::uint16_t*>(containing.data()),
                        static_cast<int>(containing.size()), static_cast<unsigned>(text.Start()), text.Length());
    MergeBreakPair(buffer);
    hb_buffer_guess_segment_properties(buffer);
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, LanguageOf(options.Culture ? *options.Culture : TextServices::CurrentCulture()));
    static const hb_feature_t features[] = {
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('k', 'e', 'r', 'n'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    hb_shape(typeface.HbFont(), buffer, features, 2);
    // HarfBuzz gives right-to-left glyphs in visual order; the engine keeps them in logical order until the line
    // is reordered, so that clusters ascend in every buffer.
    if (rightToLeft) hb_buffer_reverse(buffer);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const float scale = options.FontRenderingEmSize / static_cast<float>(typeface.HorizontalScale());

    auto shaped = std::make_shared<ShapedBuffer>(text, static_cast<std::int32_t>(count), options.Typeface,
                                                 FontDesignMetrics::From(typeface.Metrics()),
                                                 options.FontRenderingEmSize, options.BidiLevel);
    const auto glyphs = shaped->GlyphInfos();
    std::uint16_t spaceGlyph = 0;
    bool haveSpace = false;
    for (unsigned i = 0; i < count; ++i) {
        GlyphInfo& glyph = glyphs[i];
        glyph.GlyphIndex = static_cast<std::uint16_t>(infos[i].codepoint & 0xFFFF);
        glyph.GlyphCluster = static_cast<std::int32_t>(infos[i].cluster);
        glyph.GlyphAdvance = static_cast<float>(positions[i].x_advance) * scale + options.LetterSpacing;
        glyph.GlyphOffset = {static_cast<float>(positions[i].x_offset) * scale,
                             -static_cast<float>(positions[i].y_offset) * scale};
        if (infos[i].cluster < containing.size() && containing[infos[i].cluster] == u'\t') {
            if (!haveSpace) {
                spaceGlyph = typeface.GetGlyph(U' ');
                haveSpace = true;
            }
            glyph.GlyphIndex = spaceGlyph;
            glyph.GlyphAdvance = options.IncrementalTabWidth > 0
                                     ? options.IncrementalTabWidth
                                     : 4.0f * static_cast<float>(typeface.GetGlyphAdvance(spaceGlyph)) * scale;
        }
    }
    return shaped;
}

} // namespace Ostrel::Text
