#include "fonts/FontFace.h"

#include <algorithm>

#include "fonts/FontLoadException.h"
#include "fonts/GlyphTypeface.h"
#include "platform/base/HashCombine.h"
#include "platform/base/WorkerPool.h"

namespace Ostrel::Fonts {

FontFace::FontFace(std::string familyName, std::string key, std::string name, std::uint16_t weight, std::uint8_t width,
                   FontStyleFlags style)
    : m_familyName(std::move(familyName)),
      m_key(std::move(key)),
      m_name(std::move(name)),
      m_weight(std::clamp<std::uint16_t>(weight, 1, 1000)),
      m_width(std::clamp<std::uint8_t>(width, 1, 9)),
      m_style(style) {}

FontFace::~FontFace() = default;

std::string FontFace::DisplayName() const {
    if (m_name.empty() || m_name == "Regular") return m_familyName;
    return m_familyName + " " + m_name;
}

FontSimulations FontFace::Simulations() const {
    FontSimulations s = FontSimulations::None;
    if (IsEmbolden()) s = s | FontSimulations::Bold;
    if (IsOblique()) s = s | FontSimulations::Oblique;
    return s;
}

gfx::SKFontStyleSlant FontFace::GetStyleSlant() const {
    if (IsItalic()) return gfx::SKFontStyleSlant::Italic;
    if (IsOblique()) return gfx::SKFontStyleSlant::Oblique;
    return gfx::SKFontStyleSlant::Upright;
}

bool FontFace::Equals(const IFontFace& other) const {
    const auto* face = dynamic_cast<const FontFace*>(&other);
    return face && Equals(*face);
}

bool FontFace::Equals(const FontFace& other) const {
    if (this == &other) return true;
    return m_key == other.m_key && m_familyName == other.m_familyName &&
           HasFlag(m_style, FontStyleFlags::Extra8) == HasFlag(other.m_style, FontStyleFlags::Extra8) &&
           EqualsByProperties(other);
}

bool FontFace::EqualsByProperties(const FontFace& other) const {
    return m_weight == other.m_weight && m_width == other.m_width && IsItalic() == other.IsItalic() &&
           IsOblique() == other.IsOblique();
}

std::size_t FontFace::GetHashCode() const { return HashOf(m_key, m_weight, m_width, IsItalic(), IsOblique()); }

const char* FontFace::WidthName(std::uint8_t width) {
    static constexpr const char* names[] = {"UltraCondensed", "ExtraCondensed", "Condensed",
                                            "SemiCondensed",  "Normal",         "SemiExpanded",
                                            "Expanded",       "ExtraExpanded",  "UltraExpanded"};
    return names[std::clamp<int>(width, 1, 9) - 1];
}

std::string FontFace::ToString() const {
    std::string text = m_key;
    if (m_weight != 400) text += " " + std::to_string(m_weight);
    if (m_width != 5) text += std::string(" ") + WidthName(m_width);
    if (IsItalic()) text += " Italic";
    if (IsOblique()) text += " Oblique";
    return text;
}

gfx::SKTypeface::Ptr FontFace::Typeface() const {
    return m_hasTypeface.load(std::memory_order_acquire) ? m_typeface : nullptr;
}

std::shared_ptr<GlyphTypeface> FontFace::GlyphTypeface() const {
    return m_hasGlyphTypeface.load(std::memory_order_acquire) ? m_glyphTypeface : nullptr;
}

void FontFace::SetTypeface(gfx::SKTypeface::Ptr typeface) {
    if (!typeface) return;
    std::lock_guard lock(m_loadMutex);
    if (m_hasTypeface.load(std::memory_order_relaxed)) return;
    m_typeface = std::move(typeface);
    m_hasTypeface.store(true, std::memory_order_release);
}

gfx::SKTypeface::Ptr FontFace::EnsureTypefaceLocked() {
    if (m_hasTypeface.load(std::memory_order_relaxed)) return m_typeface;
    auto typeface = LoadTypeface();
    if (!typeface) throw FontLoadException("The font \"" + DisplayName() + "\" has no font data.");
    m_typeface = std::move(typeface);
    m_hasTypeface.store(true, std::memory_order_release);
    return m_typeface;
}

gfx::SKTypeface::Ptr FontFace::EnsureTypeface() {
    if (auto typeface = Typeface()) return typeface;
    std::lock_guard lock(m_loadMutex);
    return EnsureTypefaceLocked();
}

std::shared_ptr<GlyphTypeface> FontFace::EnsureGlyphTypeface() {
    if (auto glyphs = GlyphTypeface()) return glyphs;
    std::lock_guard lock(m_loadMutex);
    if (m_hasGlyphTypeface.load(std::memory_order_relaxed)) return m_glyphTypeface;
    auto typeface = EnsureTypefaceLocked();
    m_glyphTypeface = Fonts::GlyphTypeface::Create(std::move(typeface), Simulations());
    m_hasGlyphTypeface.store(true, std::memory_order_release);
    return m_glyphTypeface;
}

std::optional<float> FontFace::LineSpacingPerSize() const {
    if (auto glyphs = GlyphTypeface()) return glyphs->LineSpacingPerSize();
    return std::nullopt;
}

Task<float> FontFace::LoadLineSpacingPerSizeAsync() {
    if (auto glyphs = GlyphTypeface()) return Task<float>::FromResult(glyphs->LineSpacingPerSize());
    return RunAsync(WorkerPool::Shared(),
                    [self = shared_from_this()] { return self->EnsureGlyphTypeface()->LineSpacingPerSize(); });
}

} // namespace Ostrel::Fonts
