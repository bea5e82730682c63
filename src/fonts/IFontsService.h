#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/OstrelEvent.h"
#include "fonts/FontFace.h"
#include "fonts/FontFamily.h"
#include "fonts/IFontProvider.h"
#include "gfx/SKTypeface.h"
#include "platform/base/Task.h"

namespace Ostrel::Fonts {

class GlyphTypeface;
class IMissingFontsService;

// The application's font catalogue: an ordered list of font providers (a document's embedded fonts
// first, then the program's UI family, the system's fonts and the web-font catalogue), lookups over
// them, loading of faces, fallback faces for characters and the emoji face.
//
// Every member is safe to call from any thread at once; lookups never wait for a lock held while a
// font loads. Events run on the thread that raises them.
class IFontsService {
public:
    virtual ~IFontsService() = default;

    // ---- Providers
    // Adds a provider, at the front of the list when first is set. Registering one twice moves it.
    virtual void RegisterProvider(std::shared_ptr<IFontProvider> provider, bool first = false) = 0;
    // Removes a provider; nothing when it is not registered.
    virtual void UnregisterProvider(const std::shared_ptr<IFontProvider>& provider) = 0;
    virtual std::vector<std::shared_ptr<IFontProvider>> Providers() const = 0;
    // Completes when every registered provider's list has loaded; a completed task when none is
    // loading. Each call combines the providers registered now.
    virtual Task<> LoadingTask() const = 0;

    // ---- Lookups
    // The default font's regular face.
    virtual FontFace::Ptr DefaultFace() const = 0;
    // The face a document names: for an empty name the default face; else the face of the first provider
    // that knows the name (IFontProvider::FindFace); else the missing-fonts service's placeholder for the
    // name, or the default face when no missing-fonts service is given. Never null.
    virtual FontFace::Ptr FindFace(std::string_view name, IMissingFontsService* missingFonts) = 0;
    // The face of a key among the given provider (a target document's embedded fonts) and then the
    // registered providers; null when none knows it.
    virtual FontFace::Ptr FindFace(std::string_view key, const std::shared_ptr<IFontProvider>& provider) = 0;
    // The first face of the family whose weight, width and italic bit equal the given ones; null when
    // none does or no provider has the family.
    virtual FontFace::Ptr FindFace(std::string_view family, int weight, bool italic, int width) = 0;
    // The first family of that name (ASCII case ignored) in provider order; null when none.
    virtual FontFamily::Ptr FindFamily(std::string_view name) const = 0;
    // The faces of that family in its provider's order; empty when no provider has it.
    virtual std::vector<FontFace::Ptr> GetFaces(std::string_view family) const = 0;
    virtual bool IsAvailable(std::string_view family) const = 0;
    // The families of the providers the filter selects (All: every provider; System: system providers;
    // Google: the web-font catalogue), in provider order; a name listed by two providers appears once,
    // from the first.
    virtual std::vector<FontFamily::Ptr> GetFamilies(FontFilterType filter) const = 0;
    // Every family item of every provider (GetFamilies(All)).
    virtual std::vector<std::shared_ptr<IFontFamilyItem>> AllFonts() const = 0;

    // ---- Loading
    // The face's glyph typeface, loaded on first use under the face's lock (may block). A face whose
    // data cannot be loaded is logged once and answered with the default font's glyph typeface, so text
    // keeps drawing; FontFace::EnsureGlyphTypeface reports the error instead. Null face: the default's.
    virtual std::shared_ptr<GlyphTypeface> GetGlyphTypeface(const FontFace::Ptr& face) = 0;
    // The same on the worker pool.
    virtual Task<std::shared_ptr<GlyphTypeface>> GetGlyphTypefaceAsync(FontFace::Ptr face) = 0;
    // The face's typeface, loaded on first use (the default typeface when it cannot be loaded).
    virtual gfx::SKTypeface::Ptr GetTypeFace(const FontFace::Ptr& face) = 0;
    // Completes when the face's font data is available (a web face is downloaded first); faults when it
    // cannot be had.
    virtual Task<> WaitLoading(FontFace::Ptr face) = 0;

    // ---- Fallback
    // A face that has a glyph for the code point, for text set in face: the system font manager is asked
    // for a typeface with the code point in the face's weight, width and slant and the culture's
    // language (the current UI culture when none is given). An emoji family gives the emoji face;
    // otherwise the matching face of that family among the registered families (the requested style,
    // else the family's first face), or a face made from the typeface, remembered. The result's glyph
    // typeface is made. False, and no face, when no installed font has the code point. Answers are
    // remembered per code point, style and language until the font list changes.
    virtual bool TryMatchCharacter(char32_t codepoint, const FontFace& face, const std::optional<std::string>& culture,
                                   FontFace::Ptr& result) = 0;
    // The face used for emoji: the family the emoji setting names when available, else the installed
    // emoji font, else the default face. Remembered until the setting or the font list changes.
    virtual FontFace::Ptr GetEmojiFace() = 0;
    // Among the faces of the face's family: with allBold set and a bold face, its regular variant;
    // otherwise the bold variant with the same slant, else the family's first bold face, else the face.
    virtual FontFace::Ptr GetBoldOrRegularFace(const FontFace::Ptr& face, bool allBold) = 0;
    // With allItalic set and an italic or oblique face, its upright variant; otherwise the italic
    // variant of the same weight, else the family's first italic face, else the face.
    virtual FontFace::Ptr GetItalicFace(const FontFace::Ptr& face, bool allItalic) = 0;

    // ---- Events
    // A family's fonts became available or changed (argument: the family name).
    virtual OstrelEvent<std::string>& FontsChanged() = 0;
    // A provider's family list changed; raised for all tabs.
    virtual OstrelEvent<void>& FontListChanged() = 0;
    // A face's data became available or changed (a downloaded web face).
    virtual OstrelEvent<FontFace::Ptr>& FontChanged() = 0;
};

} // namespace Ostrel::Fonts
