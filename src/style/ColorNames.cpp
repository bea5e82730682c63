#include "style/ColorNames.h"

#include <cstring>
#include <unordered_map>

#include "style/ColorNamesData.h"
#include "style/SkColorExtensions.h"
#include "style/StyleHash.h"

namespace Ostrel {

namespace {

struct LabHash {
    std::size_t operator()(const LabColor& k) const noexcept {
        std::size_t h = StyleHash::Float(k.L);
        StyleHash::Combine(h, StyleHash::Float(k.A));
        StyleHash::Combine(h, StyleHash::Float(k.B));
        return h;
    }
};

// Rows whose stored keys are not the rounded Lab value of any colour; kept as they stand so that the
// table's nearest-name answers stay the same.
struct FixedKey {
    const char* Name;
    LabColor Key;
};
constexpr FixedKey FixedKeys[] = {
    {"Gravel", {29.66f, -6.16f, -35.28f}},        {"Victoria", {0.0f, 13.88f, -98.56f}},
    {"Cioccolato", {0.0f, 9.42f, 9.15f}},         {"Rosewood", {19.19f, 31.09f, -97.3f}},
    {"Rose of Sharon", {48.97f, 22.94f, 39.81f}}, {"Pink Salmon", {72.36f, 13.7f, -57.39f}},
    {"Neon Carrot", {72.42f, 13.7f, 26.1f}},      {"Mona Lisa", {75.38f, 11.72f, 43.21f}},
};

struct Table {
    std::vector<ColorNames::Entry> Entries;
    std::unordered_map<LabColor, std::size_t, LabHash> Index;

    Table() {
        Entries.reserve(ColorNamesData::Count);
        for (const auto& source : ColorNamesData::Sources) {
            LabColor key = SkColorExtensions::RoundLab(SkColorExtensions::ToLab(gfx::SKColor(source.Argb)));
            for (const auto& fixed : FixedKeys) {
                if (std::strcmp(fixed.Name, source.Name) == 0) key = fixed.Key;
            }
            Index.emplace(key, Entries.size());
            Entries.push_back({key, source.Name});
        }
    }
};

const Table& GetTable() {
    static const Table table;
    return table;
}

} // namespace

const std::vector<ColorNames::Entry>& ColorNames::Entries() { return GetTable().Entries; }

std::optional<std::string_view> ColorNames::TryGet(LabColor key) {
    const auto& table = GetTable();
    auto it = table.Index.find(key);
    if (it == table.Index.end()) return std::nullopt;
    return table.Entries[it->second].Name;
}

std::string_view ColorNames::Nearest(LabColor key) {
    std::string_view best;
    float bestDistance = 0;
    bool any = false;
    for (const auto& entry : GetTable().Entries) {
        float dl = key.L - entry.Key.L;
        float da = key.A - entry.Key.A;
        float db = key.B - entry.Key.B;
        float distance = std::sqrt(dl * dl + da * da + db * db);
        if (!any || distance < bestDistance) {
            any = true;
            bestDistance = distance;
            best = entry.Name;
        }
    }
    return best;
}

} // namespace Ostrel
