#include "fonts/FontsService.h"

#include <algorithm>

#include "app/logging/Logger.h"
#include "fonts/DefaultFont.h"
#include "fonts/EmbeddedUiFontsProvider.h"
#include "fonts/FontLoadException.h"
#include "fonts/FontPreviews.h"
#include "fonts/GlyphTypeface.h"
#include "fonts/IMissingFontsService.h"
#include "fonts/SystemFontFace.h"
#include "fonts/SystemFontsCache.h"
#include "platform/base/HashCombine.h"
#include "platform/base/WorkerPool.h"

namespace Ostrel::Fonts {

namespace {

constexpr const char* FontsLogTag = "Fonts      ";

bool ContainsEmoji(const std::string& family) { return family.find("Emoji") != std::string::npos; }

// Code points shown as emoji by default (the pictograph planes), which the emoji face answers before any
// text font that happens to draw them in black and white.
bool IsEmojiPresentation(char32_t c) { return c >= 0x1F000 && c <= 0x1FAFF; }

std::string LanguageOf(const std::string& culture) {
    std::string tag = FontCatalogue::Fold(culture);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

} // namespace

std::size_t FontsService::MatchKeyHash::operator()(const MatchKey& k) const {
    return HashOf(std::uint32_t(k.codepoint), k.weight, k.width, k.slant, k.language);
}

namespace {
FontsService::Options OptionsWith(std::shared_ptr<IFontSettings> settings) {
    FontsService::Options options;
    options.Settings = std::move(settings);
    return options;
}
} // namespace

FontsService::FontsService(std::shared_ptr<IFontSettings> settings) : FontsService(OptionsWith(std::move(settings))) {}

FontsService::FontsService(Options options) : m_options(std::move(options)) {
    m_settings = m_options.Settings ? m_options.Settings : std::make_shared<FontSettings>();
    m_providers = std::make_shared<const ProviderList>();
    DefaultFont::Install();
    if (FontPreviews::Folder().empty()) FontPreviews::SetFolder(m_options.Folders.Previews);

    RegisterProvider(m_options.UiFonts ? m_options.UiFonts : EmbeddedUiFontsProvider::Shared());
    m_systemFonts = std::make_shared<SystemFontsProvider>(SystemFontsProvider::Options{
        m_options.FontManager,
        m_options.Folders.Cache.empty() ? std::filesystem::path()
                                        : m_options.Folders.Cache / SystemFontsCache::FileName,
        m_options.ProgramVersion});
    RegisterProvider(m_systemFonts);
    m_webFonts = std::make_shared<GoogleFontsProvider>(m_options.WebFonts, m_options.Folders.Fonts,
                                                       m_settings->IsWebFontsAllowed());
    RegisterProvider(m_webFonts);
    m_settingsSubscription = m_settings->Changed().Subscribe([this] { OnSettingsChanged(); });
}

FontsService::~FontsService() {
    // Provider work that may still raise into this object ends first.
    m_systemFonts->LoadingTask().Wait();
    m_webFonts->LoadingTask().Wait();
    m_settingsSubscription.Reset();
    std::lock_guard lock(m_providersMutex);
    m_providerSubscriptions.clear();
}

// ---- Providers

std::shared_ptr<const FontsService::ProviderList> FontsService::Snapshot() const {
    std::lock_guard lock(m_providersMutex);
    return m_providers;
}

void FontsService::RegisterProvider(std::shared_ptr<IFontProvider> provider, bool first) {
    if (!provider) throw ArgumentNullException("provider");
    {
        std::lock_guard lock(m_providersMutex);
        auto list = std::make_shared<ProviderList>(*m_providers);
        std::erase(*list, provider);
        list->insert(first ? list->begin() : list->end(), provider);
        m_providers = std::move(list);
        auto& subscriptions = m_providerSubscriptions[provider.get()];
        if (!subscriptions.first.IsActive()) {
            subscriptions.first = provider->FamiliesChanged().Subscribe([this] { OnFamiliesChanged(); });
            subscriptions.second =
                provider->FaceChanged().Subscribe([this](const FontFace::Ptr& face) { OnFaceChanged(face); });
        }
    }
    OnFamiliesChanged();
}

void FontsService::UnregisterProvider(const std::shared_ptr<IFontProvider>& provider) {
    std::pair<Subscription, Subscription> subscriptions;
    {
        std::lock_guard lock(m_providersMutex);
        auto it = std::find(m_providers->begin(), m_providers->end(), provider);
        if (it == m_providers->end()) return;
        auto list = std::make_shared<ProviderList>(*m_providers);
        std::erase(*list, provider);
        m_providers = std::move(list);
        if (auto s = m_providerSubscriptions.find(provider.get()); s != m_providerSubscriptions.end()) {
            subscriptions = std::move(s->second);
            m_providerSubscriptions.erase(s);
        }
    }
    OnFamiliesChanged();
}

std::vector<std::shared_ptr<IFontProvider>> FontsService::Providers() const { return *Snapshot(); }

Task<> FontsService::LoadingTask() const {
    std::vector<Task<>> tasks;
    for (const auto& provider : *Snapshot())
        if (auto task = provider->LoadingTask(); !task.IsCompleted()) tasks.push_back(std::move(task));
    return tasks.empty() ? Task<>::CompletedTask() : WhenAll(std::move(tasks));
}

void FontsService::OnFamiliesChanged() {
    ForgetMatches();
    std::vector<std::string> added;
    {
        std::set<std::string> names;
        std::vector<std::string> display;
        for (const auto& provider : *Snapshot())
            for (const auto& family : provider->Families()) {
                const auto name = family->Name();
                if (names.insert(FontCatalogue::Fold(name)).second) display.push_back(name);
            }
        std::lock_guard lock(m_providersMutex);
        for (const auto& name : display)
            if (!m_knownFamilies.contains(FontCatalogue::Fold(name))) added.push_back(name);
        m_knownFamilies = std::move(names);
    }
    m_fontListChanged.InvokeForAllTabs();
    for (const auto& name : added) m_fontsChanged.InvokeGlobal(name);
}

void FontsService::OnFaceChanged(const FontFace::Ptr& face) {
    ForgetMatches();
    m_fontChanged.InvokeGlobal(face);
    if (face) m_fontsChanged.InvokeGlobal(face->FamilyName());
}

void FontsService::OnSettingsChanged() {
    m_webFonts->SetEnabled(m_settings->IsWebFontsAllowed());
    std::unique_lock lock(m_matchMutex);
    m_emojiFace = nullptr;
    m_matches.clear();
}

void FontsService::ForgetMatches() {
    std::unique_lock lock(m_matchMutex);
    m_matches.clear();
    m_emojiFace = nullptr;
}

// ---- Lookups

FontFace::Ptr FontsService::DefaultFace() const { return DefaultFont::Face(); }

FontFace::Ptr FontsService::FindFace(std::string_view name, IMissingFontsService* missingFonts) {
    if (name.empty()) return DefaultFace();
    for (const auto& provider : *Snapshot())
        if (auto face = provider->FindFace(name)) return face;
    if (missingFonts) return missingFonts->GetOrCreateMissingFace(name);
    return DefaultFace();
}

FontFace::Ptr FontsService::FindFace(std::string_view key, const std::shared_ptr<IFontProvider>& provider) {
    if (provider)
        if (auto face = provider->FindFace(key)) return face;
    for (const auto& registered : *Snapshot())
        if (auto face = registered->FindFace(key)) return face;
    return nullptr;
}

FontFace::Ptr FontsService::FindFace(std::string_view family, int weight, bool italic, int width) {
    auto found = FindFamily(family);
    return found ? found->FindFace(weight, italic, width) : nullptr;
}

FontFamily::Ptr FontsService::FindFamily(std::string_view name) const {
    for (const auto& provider : *Snapshot())
        if (auto family = provider->FindFamily(name)) return family;
    return nullptr;
}

std::vector<FontFace::Ptr> FontsService::GetFaces(std::string_view family) const {
    auto found = FindFamily(family);
    return found ? found->Faces() : std::vector<FontFace::Ptr>{};
}

bool FontsService::IsAvailable(std::string_view family) const { return FindFamily(family) != nullptr; }

std::vector<FontFamily::Ptr> FontsService::GetFamilies(FontFilterType filter) const {
    std::vector<FontFamily::Ptr> families;
    std::set<std::string> seen;
    for (const auto& provider : *Snapshot()) {
        const auto type = provider->ProviderType();
        if (filter == FontFilterType::System && type != FontProviderType::System) continue;
        if (filter == FontFilterType::Google && type != FontProviderType::Google) continue;
        for (auto& family : provider->Families())
            if (seen.insert(FontCatalogue::Fold(family->Name())).second) families.push_back(std::move(family));
    }
    return families;
}

std::vector<std::shared_ptr<IFontFamilyItem>> FontsService::AllFonts() const {
    auto families = GetFamilies(FontFilterType::All);
    return {families.begin(), families.end()};
}

// ---- Loading

void FontsService::LogLoadFailure(const FontFace& face, const std::exception& error) {
    {
        std::lock_guard lock(m_failureMutex);
        if (!m_reportedFailures.insert(face.ToString()).second) return;
    }
    Logger::Log(error, FontsLogTag);
}

std::shared_ptr<GlyphTypeface> FontsService::GetGlyphTypeface(const FontFace::Ptr& face) {
    if (!face) return DefaultFont::GlyphTypeface();
    if (auto glyphs = face->GlyphTypeface()) return glyphs;
    try {
        return face->EnsureGlyphTypeface();
    } catch (const std::exception& e) {
        LogLoadFailure(*face, e);
        return DefaultFont::GlyphTypeface();
    }
}

Task<std::shared_ptr<GlyphTypeface>> FontsService::GetGlyphTypefaceAsync(FontFace::Ptr face) {
    if (face)
        if (auto glyphs = face->GlyphTypeface()) return Task<std::shared_ptr<GlyphTypeface>>::FromResult(glyphs);
    return RunAsync(WorkerPool::Shared(), [this, face] { return GetGlyphTypeface(face); });
}

gfx::SKTypeface::Ptr FontsService::GetTypeFace(const FontFace::Ptr& face) {
    if (!face) return DefaultFont::Typeface();
    if (auto typeface = face->Typeface()) return typeface;
    try {
        return face->EnsureTypeface();
    } catch (const std::exception& e) {
        LogLoadFailure(*face, e);
        return DefaultFont::Typeface();
    }
}

Task<> FontsService::WaitLoading(FontFace::Ptr face) {
    if (!face) return Task<>::CompletedTask();
    if (face->Kind() == FontFaceKind::Web && !face->IsDataAvailable()) {
        auto web = std::dynamic_pointer_cast<GoogleFontFace>(face);
        if (web) return m_webFonts->WaitLoading(web);
    }
    if (face->Typeface()) return Task<>::CompletedTask();
    return RunAsync(WorkerPool::Shared(), [face] { face->EnsureTypeface(); });
}

// ---- Fallback

FontFace::Ptr FontsService::FaceForTypeface(const gfx::SKTypeface::Ptr& typeface) {
    const std::string key = typeface->FilePath().string() + "#" + std::to_string(typeface->TtcIndex());
    std::unique_lock lock(m_matchMutex);
    auto& face = m_typefaceFaces[key];
    if (!face) face = SystemFontFace::FromTypeface(typeface);
    return face;
}

bool FontsService::TryMatchCharacter(char32_t codepoint, const FontFace& face,
                                     const std::optional<std::string>& culture, FontFace::Ptr& result) {
    result = nullptr;
    MatchKey key{codepoint, face.Weight(), face.Width(), std::uint8_t(face.GetStyleSlant()),
                 LanguageOf(culture                    ? *culture
                            : m_options.CurrentCulture ? m_options.CurrentCulture()
                                                       : "en-US")};
    {
        std::shared_lock lock(m_matchMutex);
        if (auto it = m_matches.find(key); it != m_matches.end()) {
            result = it->second;
            return result != nullptr;
        }
    }
    FontFace::Ptr found;
    if (IsEmojiPresentation(codepoint)) {
        auto emoji = GetEmojiFace();
        if (GetGlyphTypeface(emoji)->GetGlyph(codepoint) != 0) found = emoji;
    }
    if (!found) found = MatchWithSystem(codepoint, face, key.language);
    std::unique_lock lock(m_matchMutex);
    m_matches.emplace(std::move(key), found);
    result = found;
    return result != nullptr;
}

FontFace::Ptr FontsService::MatchWithSystem(char32_t codepoint, const FontFace& face, const std::string& language) {
    const std::string languages[] = {language};
    auto typeface = FontManager()->MatchCharacter({}, face.FontStyle(), languages, codepoint);
    if (!typeface) return nullptr;
    FontFace::Ptr found;
    if (ContainsEmoji(typeface->FamilyName())) {
        found = GetEmojiFace();
    } else if (auto family = FindFamily(typeface->FamilyName())) {
        found = family->FindFace(face.Weight(), face.IsItalic(), face.Width());
        if (!found && !family->Faces().empty()) found = family->Faces().front();
    }
    if (!found) found = FaceForTypeface(typeface);
    try {
        found->EnsureGlyphTypeface();
    } catch (const std::exception& e) {
        LogLoadFailure(*found, e);
        return nullptr;
    }
    return found;
}

const char* FontsService::EmojiFamilyName(EmojiType type) {
    switch (type) {
        case EmojiType::Apple: return "Apple Color Emoji";
        case EmojiType::Noto: return "Noto Color Emoji";
        default: return "Segoe UI Emoji";
    }
}

FontFace::Ptr FontsService::GetEmojiFace() {
    {
        std::shared_lock lock(m_matchMutex);
        if (m_emojiFace) return m_emojiFace;
    }
    FontFace::Ptr face;
    if (auto family = FindFamily(EmojiFamilyName(m_settings->GetEmojiType()))) face = family->RegularFace();
    // The chosen set is not installed: Noto's, else any emoji family, else the default face.
    if (auto family = face ? nullptr : FindFamily(EmojiFamilyName(EmojiType::Noto))) face = family->RegularFace();
    if (!face)
        for (const auto& family : GetFamilies(FontFilterType::All))
            if (ContainsEmoji(family->Name()) && (face = family->RegularFace())) break;
    if (!face) face = DefaultFace();
    std::unique_lock lock(m_matchMutex);
    if (!m_emojiFace) m_emojiFace = face;
    return m_emojiFace;
}

FontFace::Ptr FontsService::GetBoldOrRegularFace(const FontFace::Ptr& face, bool allBold) {
    if (!face) return face;
    const auto faces = GetFaces(face->Family());
    auto sameSlant = [&face](const FontFace::Ptr& f) {
        return f->IsItalic() == face->IsItalic() && f->IsOblique() == face->IsOblique() && f->Width() == face->Width();
    };
    if (allBold && face->IsBold()) {
        for (const auto& f : faces)
            if (f->Weight() == 400 && !f->IsEmbolden() && sameSlant(f)) return f;
        for (const auto& f : faces)
            if (f->IsRegular()) return f;
        return face;
    }
    for (const auto& f : faces)
        if (f->Weight() == 700 && sameSlant(f)) return f;
    for (const auto& f : faces)
        if (f->Weight() == 700) return f;
    return face;
}

FontFace::Ptr FontsService::GetItalicFace(const FontFace::Ptr& face, bool allItalic) {
    if (!face) return face;
    const auto faces = GetFaces(face->Family());
    auto sameWeight = [&face](const FontFace::Ptr& f) {
        return f->Weight() == face->Weight() && f->Width() == face->Width();
    };
    if (allItalic && (face->IsItalic() || face->IsOblique())) {
        for (const auto& f : faces)
            if (!f->IsItalic() && !f->IsOblique() && sameWeight(f)) return f;
        for (const auto& f : faces)
            if (f->IsRegular()) return f;
        return face;
    }
    for (const auto& f : faces)
        if (f->IsItalic() && sameWeight(f)) return f;
    for (const auto& f : faces)
        if (f->IsItalic()) return f;
    return face;
}

} // namespace Ostrel::Fonts
