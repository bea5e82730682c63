// The small enumerations of the font catalogue.
#pragma once

#include <cstdint>

namespace Ostrel::Fonts {

// Style bits of a face as stored in documents. Bits 8 and 16 carry no meaning here; they are kept as
// read and take part in equality (bit 8) as stored faces expect.
enum class FontStyleFlags : std::uint8_t {
    None = 0,
    Italic = 1,
    Oblique = 2,
    Embolden = 4,
    Extra8 = 8,
    Extra16 = 16,
};

constexpr FontStyleFlags operator|(FontStyleFlags a, FontStyleFlags b) {
    return FontStyleFlags(std::uint8_t(a) | std::uint8_t(b));
}
constexpr FontStyleFlags operator&(FontStyleFlags a, FontStyleFlags b) {
    return FontStyleFlags(std::uint8_t(a) & std::uint8_t(b));
}
constexpr bool HasFlag(FontStyleFlags value, FontStyleFlags flag) { return (value & flag) == flag; }

// What a glyph typeface must fake because the font file does not have it.
enum class FontSimulations : std::uint8_t {
    None = 0,
    Bold = 1,
    Oblique = 2,
};

constexpr FontSimulations operator|(FontSimulations a, FontSimulations b) {
    return FontSimulations(std::uint8_t(a) | std::uint8_t(b));
}
constexpr bool HasFlag(FontSimulations value, FontSimulations flag) {
    return (std::uint8_t(value) & std::uint8_t(flag)) == std::uint8_t(flag);
}

// Where a family comes from.
enum class FontProviderType : std::uint8_t {
    System = 0,
    Google = 1,
    Embedded = 2,
    Unknown = 3,
};

// Which families a list shows.
enum class FontFilterType : std::uint8_t {
    All = 0,
    System = 1,
    Google = 2,
};

// The emoji font set the user chose.
enum class EmojiType : std::int32_t {
    Microsoft = 0,
    Apple = 1,
    Noto = 2,
};

// The kind of a face: how its font data is found.
enum class FontFaceKind : std::uint8_t {
    System,   // a font file of the system or of the program
    Embedded, // bytes carried by a document
    Web,      // the downloadable web-font catalogue
    Missing,  // a placeholder for a font no provider has
};

// The settings of the font catalogue, as stored by the settings service.
struct FontSetting {
    static constexpr const char* EmojiTypeKey = "EmojiType";
    static constexpr EmojiType EmojiTypeDefault = EmojiType::Microsoft;
};

} // namespace Ostrel::Fonts
