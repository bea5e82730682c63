#include "text/TextServices.h"

#include <mutex>

#include "app/container/IoC.h"
#include "app/localization/LocalizationService.h"
#include "fonts/DefaultFont.h"
#include "fonts/FontsService.h"
#include "fonts/GlyphTypeface.h"

namespace Ostrel::Text {

namespace {

struct TextServicesState {
    std::mutex mutex;
    std::shared_ptr<Fonts::IFontsService> fonts;
    bool fontsSet = false;
    std::string culture;
};

TextServicesState& ServicesState() {
    static TextServicesState state;
    return state;
}

std::shared_ptr<Fonts::IFontsService> FromContainer() {
    try {
        return IoC::TryGet<Fonts::FontsService>();
    } catch (const std::exception&) {
        return nullptr; // no container yet (tools, tests)
    }
}

} // namespace

std::shared_ptr<Fonts::IFontsService> TextServices::FontsService() {
    auto& state = ServicesState();
    {
        std::lock_guard lock(state.mutex);
        if (state.fonts || state.fontsSet) return state.fonts;
    }
    auto found = FromContainer();
    std::lock_guard lock(state.mutex);
    if (!state.fonts && !state.fontsSet) state.fonts = found;
    return state.fonts;
}

void TextServices::SetFontsService(std::shared_ptr<Fonts::IFontsService> service) {
    auto& state = ServicesState();
    std::lock_guard lock(state.mutex);
    state.fontsSet = service != nullptr;
    state.fonts = std::move(service);
}

std::string TextServices::CurrentCulture() {
    auto& state = ServicesState();
    {
        std::lock_guard lock(state.mutex);
        if (!state.culture.empty()) return state.culture;
    }
    std::string culture = LocalizationService::SystemCultureName();
    if (culture.empty() || culture == "C" || culture == "POSIX") culture = "en";
    std::lock_guard lock(state.mutex);
    if (state.culture.empty()) state.culture = culture;
    return state.culture;
}

void TextServices::SetCurrentCulture(std::string culture) {
    auto& state = ServicesState();
    std::lock_guard lock(state.mutex);
    state.culture = std::move(culture);
}

std::shared_ptr<Fonts::GlyphTypeface> TextServices::GlyphTypefaceOf(const IFontFace* face) {
    if (const auto* fontFace = dynamic_cast<const Fonts::FontFace*>(face)) {
        if (auto typeface = fontFace->GlyphTypeface()) return typeface;
    }
    return Fonts::DefaultFont::GlyphTypeface();
}

std::shared_ptr<Fonts::GlyphTypeface> TextServices::LoadGlyphTypeface(const std::shared_ptr<IFontFace>& face) {
    auto fontFace = std::dynamic_pointer_cast<Fonts::FontFace>(face);
    if (!fontFace) return Fonts::DefaultFont::GlyphTypeface();
    if (auto typeface = fontFace->GlyphTypeface()) return typeface;
    if (auto service = FontsService()) return service->GetGlyphTypeface(fontFace);
    try {
        return fontFace->EnsureGlyphTypeface();
    } catch (const std::exception&) {
        return Fonts::DefaultFont::GlyphTypeface();
    }
}

} // namespace Ostrel::Text
