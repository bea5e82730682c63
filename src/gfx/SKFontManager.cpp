#include "gfx/SKFontManager.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

#include <fontconfig/fontconfig.h>

namespace gfx {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

int WidthClassOf(int fcWidth) {
    static constexpr int percents[] = {50, 62, 75, 87, 100, 112, 125, 150, 200};
    int best = 5, bestDiff = 1 << 30;
    for (int i = 0; i < 9; ++i) {
        const int diff = std::abs(percents[i] - fcWidth);
        if (diff < bestDiff) {
            bestDiff = diff;
            best = i + 1;
        }
    }
    return best;
}

int FcWidthOf(int widthClass) {
    static constexpr int percents[] = {50, 62, 75, 87, 100, 112, 125, 150, 200};
    return percents[std::clamp(widthClass, 1, 9) - 1];
}

SKFontStyle StyleOf(FcPattern* p) {
    SKFontStyle style;
    int v = 0;
    if (FcPatternGetInteger(p, FC_WEIGHT, 0, &v) == FcResultMatch) style.weight = FcWeightToOpenType(v);
    if (FcPatternGetInteger(p, FC_WIDTH, 0, &v) == FcResultMatch) style.width = WidthClassOf(v);
    if (FcPatternGetInteger(p, FC_SLANT, 0, &v) == FcResultMatch)
        style.slant = v >= FC_SLANT_OBLIQUE  ? SKFontStyleSlant::Oblique
                      : v >= FC_SLANT_ITALIC ? SKFontStyleSlant::Italic
                                             : SKFontStyleSlant::Upright;
    return style;
}

void AddStyle(FcPattern* p, SKFontStyle style) {
    FcPatternAddInteger(p, FC_WEIGHT, FcWeightFromOpenType(std::clamp(style.weight, 1, 1000)));
    FcPatternAddInteger(p, FC_WIDTH, FcWidthOf(style.width));
    FcPatternAddInteger(p, FC_SLANT,
                        style.slant == SKFontStyleSlant::Upright  ? FC_SLANT_ROMAN
                        : style.slant == SKFontStyleSlant::Italic ? FC_SLANT_ITALIC
                                                                  : FC_SLANT_OBLIQUE);
}

bool HasFamily(FcPattern* p, std::string_view family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (EqualsIgnoreCase(reinterpret_cast<const char*>(name), family)) return true;
    return false;
}

bool FileOf(FcPattern* p, std::filesystem::path& file, int& index) {
    FcChar8* f = nullptr;
    if (FcPatternGetString(p, FC_FILE, 0, &f) != FcResultMatch) return false;
    file = reinterpret_cast<const char*>(f);
    index = 0;
    FcPatternGetInteger(p, FC_INDEX, 0, &index);
    return true;
}

bool IsVariableContainer(FcPattern* p) {
    FcBool variable = FcFalse;
    return FcPatternGetBool(p, FC_VARIABLE, 0, &variable) == FcResultMatch && variable;
}

struct PatternPtr {
    FcPattern* p;
    explicit PatternPtr(FcPattern* pattern) : p(pattern) {}
    ~PatternPtr() {
        if (p) FcPatternDestroy(p);
    }
    PatternPtr(const PatternPtr&) = delete;
    PatternPtr& operator=(const PatternPtr&) = delete;
};

} // namespace

struct SKFontManager::State {
    std::mutex mutex;
    FcConfig* config = nullptr;
    std::filesystem::path configFile; // empty: the user's configuration
    std::map<std::pair<std::string, int>, std::weak_ptr<SKTypeface>> cache;

    FcConfig* Load() const {
        if (configFile.empty()) return FcInitLoadConfigAndFonts();
        FcConfig* c = FcConfigCreate();
        if (!c) return nullptr;
        if (!FcConfigParseAndLoad(c, reinterpret_cast<const FcChar8*>(configFile.c_str()), FcTrue) ||
            !FcConfigBuildFonts(c)) {
            FcConfigDestroy(c);
            return nullptr;
        }
        return c;
    }
};

SKFontManager::SKFontManager() : m_state(std::make_unique<State>()) { m_state->config = m_state->Load(); }

SKFontManager::SKFontManager(const std::filesystem::path& configFile) : m_state(std::make_unique<State>()) {
    m_state->configFile = configFile;
    m_state->config = m_state->Load();
}

SKFontManager::~SKFontManager() {
    if (m_state->config) FcConfigDestroy(m_state->config);
}

SKFontManager::Ptr SKFontManager::Default() {
    static const Ptr manager = std::make_shared<SKFontManager>();
    return manager;
}

void SKFontManager::Rescan() {
    FcConfig* fresh = m_state->Load();
    std::lock_guard lock(m_state->mutex);
    if (!fresh) return;
    if (m_state->config) FcConfigDestroy(m_state->config);
    m_state->config = fresh;
}

std::vector<SKFontStyleSet::Entry> SKFontManager::ListFaces() const {
    std::vector<SKFontStyleSet::Entry> entries;
    {
        std::lock_guard lock(m_state->mutex);
        if (!m_state->config) return entries;
        PatternPtr pattern(FcPatternCreate());
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_POSTSCRIPT_NAME, FC_FILE, FC_INDEX, FC_WEIGHT,
                                                FC_WIDTH, FC_SLANT, FC_VARIABLE, FC_OUTLINE, FC_COLOR, nullptr);
        FcFontSet* set = FcFontList(m_state->config, pattern.p, objects);
        FcObjectSetDestroy(objects);
        for (int i = 0; set && i < set->nfont; ++i) {
            FcPattern* p = set->fonts[i];
            FcBool outline = FcFalse, color = FcFalse;
            FcPatternGetBool(p, FC_OUTLINE, 0, &outline);
            FcPatternGetBool(p, FC_COLOR, 0, &color);
            SKFontStyleSet::Entry e;
            if ((!outline && !color) || IsVariableContainer(p) || !FileOf(p, e.file, e.index)) continue;
            FcChar8* text = nullptr;
            if (FcPatternGetString(p, FC_FAMILY, 0, &text) != FcResultMatch) continue;
            e.family = reinterpret_cast<const char*>(text);
            if (FcPatternGetString(p, FC_STYLE, 0, &text) == FcResultMatch)
                e.styleName = reinterpret_cast<const char*>(text);
            if (FcPatternGetString(p, FC_POSTSCRIPT_NAME, 0, &text) == FcResultMatch)
                e.postScriptName = reinterpret_cast<const char*>(text);
            e.style = StyleOf(p);
            e.color = color;
            entries.push_back(std::move(e));
        }
        if (set) FcFontSetDestroy(set);
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return std::tuple(a.family, a.style.width, a.style.slant, a.style.weight, a.file, a.index) <
               std::tuple(b.family, b.style.width, b.style.slant, b.style.weight, b.file, b.index);
    });
    return entries;
}

std::vector<std::string> SKFontManager::GetFontFamilies() const {
    std::set<std::string> names;
    std::lock_guard lock(m_state->mutex);
    if (!m_state->config) return {};
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddBool(pattern.p, FC_OUTLINE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(m_state->config, pattern.p, objects);
    FcObjectSetDestroy(objects);
    if (!set) return {};
    for (int i = 0; i < set->nfont; ++i) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
            names.insert(reinterpret_cast<const char*>(name));
    }
    FcFontSetDestroy(set);
    return {names.begin(), names.end()};
}

std::shared_ptr<SKFontStyleSet> SKFontManager::GetFontStyles(std::string_view familyName) {
    std::vector<SKFontStyleSet::Entry> entries;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->config && !familyName.empty()) {
            const std::string family(familyName);
            PatternPtr pattern(FcPatternCreate());
            FcPatternAddString(pattern.p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
            FcPatternAddBool(pattern.p, FC_OUTLINE, FcTrue);
            FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, FC_WEIGHT, FC_WIDTH,
                                                    FC_SLANT, FC_VARIABLE, nullptr);
            FcFontSet* set = FcFontList(m_state->config, pattern.p, objects);
            FcObjectSetDestroy(objects);
            for (int i = 0; set && i < set->nfont; ++i) {
                FcPattern* p = set->fonts[i];
                SKFontStyleSet::Entry e;
                if (IsVariableContainer(p) || !FileOf(p, e.file, e.index)) continue;
                e.style = StyleOf(p);
                FcChar8* style = nullptr;
                if (FcPatternGetString(p, FC_STYLE, 0, &style) == FcResultMatch)
                    e.styleName = reinterpret_cast<const char*>(style);
                entries.push_back(std::move(e));
            }
            if (set) FcFontSetDestroy(set);
        }
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return std::tuple(a.style.width, a.style.slant, a.style.weight, a.file, a.index) <
               std::tuple(b.style.width, b.style.slant, b.style.weight, b.file, b.index);
    });
    return std::make_shared<SKFontStyleSet>(shared_from_this(), std::string(familyName), std::move(entries));
}

SKTypeface::Ptr SKFontManager::MatchFamily(std::string_view familyName, SKFontStyle style, bool allowSubstitute) {
    std::filesystem::path file;
    int index = 0;
    {
        std::lock_guard lock(m_state->mutex);
        if (!m_state->config) return nullptr;
        const std::string family(familyName);
        PatternPtr pattern(FcPatternCreate());
        if (!family.empty()) FcPatternAddString(pattern.p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        AddStyle(pattern.p, style);
        FcPatternAddBool(pattern.p, FC_OUTLINE, FcTrue);
        FcConfigSubstitute(m_state->config, pattern.p, FcMatchPattern);
        FcDefaultSubstitute(pattern.p);
        FcResult result;
        PatternPtr match(FcFontMatch(m_state->config, pattern.p, &result));
        if (!match.p) return nullptr;
        if (!allowSubstitute && !HasFamily(match.p, familyName)) return nullptr;
        if (!FileOf(match.p, file, index)) return nullptr;
    }
    return CreateTypeface(file, index);
}

SKTypeface::Ptr SKFontManager::MatchCharacter(std::string_view familyName, SKFontStyle style,
                                              std::span<const std::string> bcp47, char32_t codepoint) {
    std::vector<std::pair<std::filesystem::path, int>> candidates;
    {
        std::lock_guard lock(m_state->mutex);
        if (!m_state->config) return nullptr;
        const std::string family(familyName);
        PatternPtr pattern(FcPatternCreate());
        if (!family.empty()) FcPatternAddString(pattern.p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        AddStyle(pattern.p, style);
        for (const std::string& tag : bcp47)
            if (!tag.empty()) FcPatternAddString(pattern.p, FC_LANG, reinterpret_cast<const FcChar8*>(tag.c_str()));
        FcCharSet* chars = FcCharSetCreate();
        FcCharSetAddChar(chars, FcChar32(codepoint));
        FcPatternAddCharSet(pattern.p, FC_CHARSET, chars);
        FcCharSetDestroy(chars);
        FcConfigSubstitute(m_state->config, pattern.p, FcMatchPattern);
        FcDefaultSubstitute(pattern.p);
        FcResult result;
        FcFontSet* set = FcFontSort(m_state->config, pattern.p, FcFalse, nullptr, &result);
        for (int i = 0; set && i < set->nfont && candidates.size() < 8; ++i) {
            FcPattern* p = set->fonts[i];
            FcCharSet* has = nullptr;
            if (FcPatternGetCharSet(p, FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, codepoint))
                continue;
            std::filesystem::path file;
            int index = 0;
            if (FileOf(p, file, index)) candidates.emplace_back(file, index);
        }
        if (set) FcFontSetDestroy(set);
    }
    // The character map of the font itself has the last word.
    for (const auto& [file, index] : candidates)
        if (auto typeface = CreateTypeface(file, index); typeface && typeface->ContainsGlyph(codepoint))
            return typeface;
    return nullptr;
}

SKTypeface::Ptr SKFontManager::CreateTypeface(const std::filesystem::path& path, int index) {
    const auto key = std::make_pair(path.string(), index);
    {
        std::lock_guard lock(m_state->mutex);
        if (auto it = m_state->cache.find(key); it != m_state->cache.end())
            if (auto typeface = it->second.lock()) return typeface;
    }
    auto typeface = SKTypeface::FromFile(path, index);
    if (!typeface) return nullptr;
    std::lock_guard lock(m_state->mutex);
    auto& slot = m_state->cache[key];
    if (auto existing = slot.lock()) return existing;
    slot = typeface;
    return typeface;
}

} // namespace gfx
