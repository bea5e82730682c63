#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "fonts/FontEnums.h"
#include "gfx/SKFontStyle.h"
#include "gfx/SKTypeface.h"
#include "platform/base/Task.h"
#include "style/IFontFace.h"

namespace Ostrel::Fonts {

class GlyphTypeface;

// One face of a font family: its family name, its key (the internal name it was made with and that
// documents store: the PostScript name of a real font, the requested name of a missing one), its face
// name within the family ("Bold Italic"), weight (1..1000; 400 regular, 700 bold), width (1..9, 5
// normal) and style bits. Once loaded it keeps its typeface and glyph typeface.
//
// Identity and properties never change after construction. Loading is thread-safe: one load at a time
// per face (under the face's own lock); once published, the typeface and glyph typeface are read
// without locking from any thread and never replaced.
class FontFace : public IFontFace, public std::enable_shared_from_this<FontFace> {
public:
    using Ptr = std::shared_ptr<FontFace>;

    ~FontFace() override;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    virtual FontFaceKind Kind() const = 0;

    std::string FamilyName() const override { return m_familyName; }
    const std::string& Family() const { return m_familyName; }
    const std::string& Key() const { return m_key; }
    const std::string& Name() const { return m_name; }
    // Family and face name: "Inter Bold Italic" (the family alone for a face called "Regular").
    virtual std::string DisplayName() const;
    std::uint16_t Weight() const { return m_weight; }
    std::uint8_t Width() const { return m_width; }
    FontStyleFlags Style() const { return m_style; }

    bool IsItalic() const override { return HasFlag(m_style, FontStyleFlags::Italic); }
    bool IsOblique() const { return HasFlag(m_style, FontStyleFlags::Oblique); }
    bool IsEmbolden() const { return HasFlag(m_style, FontStyleFlags::Embolden); }
    // The embolden bit or weight 700.
    bool IsBold() const { return IsEmbolden() || m_weight == 700; }
    // Weight 400, width 5, neither italic nor oblique.
    bool IsRegular() const { return m_weight == 400 && m_width == 5 && !IsItalic() && !IsOblique(); }
    // Bold when the embolden bit is set, oblique when the oblique bit is.
    FontSimulations Simulations() const;
    // The slant for the drawing library: italic wins over oblique.
    gfx::SKFontStyleSlant GetStyleSlant() const;
    gfx::SKFontStyle FontStyle() const { return {int32_t(m_weight), int32_t(m_width), GetStyleSlant()}; }

    // Equal faces have the same key and family (ordinal), weight, width, italic, oblique and bit 8.
    // Faces of any kind compare by these properties alone.
    bool Equals(const IFontFace& other) const override;
    bool Equals(const FontFace& other) const;
    // Key, weight, width, italic and oblique; agrees with Equals.
    std::size_t GetHashCode() const override;
    // Same weight, width, italic and oblique, whatever the family.
    bool EqualsByProperties(const FontFace& other) const;
    // The key, then the weight unless 400, the width's name unless normal, " Italic" and " Oblique":
    // "Inter-Bold 700 Italic".
    virtual std::string ToString() const;

    // The typeface once loaded; null before.
    gfx::SKTypeface::Ptr Typeface() const;
    // The glyph typeface once made; null before.
    std::shared_ptr<Fonts::GlyphTypeface> GlyphTypeface() const;
    // Loads the typeface when not yet loaded (blocking, under the face's lock) and returns it.
    // FontLoadException when the face's data cannot be had.
    gfx::SKTypeface::Ptr EnsureTypeface();
    // Loads the typeface when needed, makes the glyph typeface with the face's simulations when not
    // yet made, and returns it. FontLoadException on failure; a later call tries again.
    std::shared_ptr<Fonts::GlyphTypeface> EnsureGlyphTypeface();
    // Whether the face's font data can be loaded now without waiting (a web face may need a download).
    virtual bool IsDataAvailable() const { return true; }

    // IFontFace
    std::optional<float> LineSpacingPerSize() const override;
    Task<float> LoadLineSpacingPerSizeAsync() override;

    // The name of a width class ("Condensed"); "Normal" for 5.
    static const char* WidthName(std::uint8_t width);

protected:
    // Weight is clamped to 1..1000 and width to 1..9.
    FontFace(std::string familyName, std::string key, std::string name, std::uint16_t weight, std::uint8_t width,
             FontStyleFlags style);

    // The face's font data; FontLoadException when it cannot be had. Called under the face's lock.
    virtual gfx::SKTypeface::Ptr LoadTypeface() = 0;
    // Publishes a typeface made elsewhere (a face made from a typeface); ignored once one is loaded.
    void SetTypeface(gfx::SKTypeface::Ptr typeface);

private:
    gfx::SKTypeface::Ptr EnsureTypefaceLocked();

    const std::string m_familyName;
    const std::string m_key;
    const std::string m_name;
    const std::uint16_t m_weight;
    const std::uint8_t m_width;
    const FontStyleFlags m_style;

    std::mutex m_loadMutex;
    std::atomic<bool> m_hasTypeface{false};
    std::atomic<bool> m_hasGlyphTypeface{false};
    gfx::SKTypeface::Ptr m_typeface;                       // written once, before m_hasTypeface
    std::shared_ptr<Fonts::GlyphTypeface> m_glyphTypeface; // written once, before m_hasGlyphTypeface
};

} // namespace Ostrel::Fonts
