#pragma once

#include <memory>
#include <string>

namespace Ostrel {
class IFontFace;
}

namespace Ostrel::Fonts {
class GlyphTypeface;
class IFontsService;
} // namespace Ostrel::Fonts

namespace Ostrel::Text {

// What the text engine takes from the rest of the program: the font catalogue (fallback faces for characters
// a face lacks) and the current culture (the language text is shaped for). Start-up, or a test, may set both;
// otherwise the catalogue is the global container's FontsService and the culture the system's. Thread-safe.
class TextServices {
public:
    // The catalogue set here, else the global container's FontsService (remembered once found), else none:
    // then no fallback face is looked for and missing glyphs show in the requested face.
    static std::shared_ptr<Fonts::IFontsService> FontsService();
    // None goes back to the global container's.
    static void SetFontsService(std::shared_ptr<Fonts::IFontsService> service);

    // A culture name ("en-US"); the system's when none was set ("en" when the system names none).
    static std::string CurrentCulture();
    static void SetCurrentCulture(std::string culture);

    // The glyph typeface the engine measures and shapes a face with: the face's own once loaded, otherwise
    // (not loaded yet, no face, or a face the font catalogue did not make) the default font's. Never waits.
    static std::shared_ptr<Fonts::GlyphTypeface> GlyphTypefaceOf(const IFontFace* face);
    // The face's glyph typeface, loading it when needed (through the catalogue, which answers a face that
    // cannot load with the default font's); the default font's for no face. May block while the face loads.
    static std::shared_ptr<Fonts::GlyphTypeface> LoadGlyphTypeface(const std::shared_ptr<IFontFace>& face);
};

} // namespace Ostrel::Text
