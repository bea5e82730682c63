#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <unordered_map>

#include "fonts/FontFolders.h"
#include "fonts/GoogleFontsProvider.h"
#include "fonts/IFontSettings.h"
#include "fonts/IFontsService.h"
#include "fonts/IWebFontCatalogue.h"
#include "fonts/SystemFontsProvider.h"
#include "gfx/SKFontManager.h"

namespace Ostrel::Fonts {

// The font catalogue (see IFontsService). Made with the program's UI family, the system's fonts (with
// their cache file in the cache folder) and the web-font catalogue registered in that order.
class FontsService final : public IFontsService {
public:
    struct Options {
        // Null: in-memory defaults.
        std::shared_ptr<IFontSettings> Settings;
        FontFolders Folders = FontFolders::Default();
        // The system's font manager; null: the process-wide one.
        gfx::SKFontManager::Ptr FontManager;
        // The web-font catalogue; null: none (UnavailableWebFontCatalogue).
        std::shared_ptr<IWebFontCatalogue> WebFonts;
        // The version the system-font cache is checked against; empty: this build's.
        std::string ProgramVersion;
        // The current UI culture ("en-US") for character fallback; null: "en-US".
        std::function<std::string()> CurrentCulture;
        // The provider of the UI family; null: EmbeddedUiFontsProvider::Shared().
        std::shared_ptr<IFontProvider> UiFonts;
    };

    // The catalogue over the settings service's values, with the default folders and managers.
    explicit FontsService(std::shared_ptr<IFontSettings> settings);
    explicit FontsService(Options options);
    ~FontsService() override;
    FontsService(const FontsService&) = delete;
    FontsService& operator=(const FontsService&) = delete;

    const std::shared_ptr<SystemFontsProvider>& SystemFonts() const { return m_systemFonts; }
    const std::shared_ptr<GoogleFontsProvider>& WebFonts() const { return m_webFonts; }
    const gfx::SKFontManager::Ptr& FontManager() const { return m_systemFonts->Manager(); }

    void RegisterProvider(std::shared_ptr<IFontProvider> provider, bool first = false) override;
    void UnregisterProvider(const std::shared_ptr<IFontProvider>& provider) override;
    std::vector<std::shared_ptr<IFontProvider>> Providers() const override;
    Task<> LoadingTask() const override;

    FontFace::Ptr DefaultFace() const override;
    FontFace::Ptr FindFace(std::string_view name, IMissingFontsService* missingFonts) override;
    FontFace::Ptr FindFace(std::string_view key, const std::shared_ptr<IFontProvider>& provider) override;
    FontFace::Ptr FindFace(std::string_view family, int weight, bool italic, int width) override;
    FontFamily::Ptr FindFamily(std::string_view name) const override;
    std::vector<FontFace::Ptr> GetFaces(std::string_view family) const override;
    bool IsAvailable(std::string_view family) const override;
    std::vector<FontFamily::Ptr> GetFamilies(FontFilterType filter) const override;
    std::vector<std::shared_ptr<IFontFamilyItem>> AllFonts() const override;

    std::shared_ptr<GlyphTypeface> GetGlyphTypeface(const FontFace::Ptr& face) override;
    Task<std::shared_ptr<GlyphTypeface>> GetGlyphTypefaceAsync(FontFace::Ptr face) override;
    gfx::SKTypeface::Ptr GetTypeFace(const FontFace::Ptr& face) override;
    Task<> WaitLoading(FontFace::Ptr face) override;

    bool TryMatchCharacter(char32_t codepoint, const FontFace& face, const std::optional<std::string>& culture,
                           FontFace::Ptr& result) override;
    FontFace::Ptr GetEmojiFace() override;
    FontFace::Ptr GetBoldOrRegularFace(const FontFace::Ptr& face, bool allBold) override;
    FontFace::Ptr GetItalicFace(const FontFace::Ptr& face, bool allItalic) override;

    OstrelEvent<std::string>& FontsChanged() override { return m_fontsChanged; }
    OstrelEvent<void>& FontListChanged() override { return m_fontListChanged; }
    OstrelEvent<FontFace::Ptr>& FontChanged() override { return m_fontChanged; }

    // The family an emoji setting names ("Noto Color Emoji" for Noto).
    static const char* EmojiFamilyName(EmojiType type);

private:
    using ProviderList = std::vector<std::shared_ptr<IFontProvider>>;
    struct MatchKey {
        char32_t codepoint;
        std::uint16_t weight;
        std::uint8_t width;
        std::uint8_t slant;
        std::string language;
        bool operator==(const MatchKey&) const = default;
    };
    struct MatchKeyHash {
        std::size_t operator()(const MatchKey& k) const;
    };

    std::shared_ptr<const ProviderList> Snapshot() const;
    void OnFamiliesChanged();
    void OnFaceChanged(const FontFace::Ptr& face);
    void OnSettingsChanged();
    void ForgetMatches();
    FontFace::Ptr FaceForTypeface(const gfx::SKTypeface::Ptr& typeface);
    FontFace::Ptr MatchWithSystem(char32_t codepoint, const FontFace& face, const std::string& language);
    void LogLoadFailure(const FontFace& face, const std::exception& error);

    Options m_options;
    std::shared_ptr<IFontSettings> m_settings;
    std::shared_ptr<SystemFontsProvider> m_systemFonts;
    std::shared_ptr<GoogleFontsProvider> m_webFonts;

    mutable std::mutex m_providersMutex;
    std::shared_ptr<const ProviderList> m_providers;
    std::map<const IFontProvider*, std::pair<Subscription, Subscription>> m_providerSubscriptions;
    std::set<std::string> m_knownFamilies; // folded names, for FontsChanged
    Subscription m_settingsSubscription;

    mutable std::shared_mutex m_matchMutex;
    std::unordered_map<MatchKey, FontFace::Ptr, MatchKeyHash> m_matches;
    std::unordered_map<std::string, FontFace::Ptr> m_typefaceFaces; // by file and index
    FontFace::Ptr m_emojiFace;

    std::mutex m_failureMutex;
    std::set<std::string> m_reportedFailures; // faces already logged

    OstrelEvent<std::string> m_fontsChanged;
    OstrelEvent<void> m_fontListChanged;
    OstrelEvent<FontFace::Ptr> m_fontChanged;
};

} // namespace Ostrel::Fonts
