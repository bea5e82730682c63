#include "style/LegacyPaletteSupport.h"

#include <unordered_map>

namespace Ostrel {

namespace {
const std::unordered_map<Guid, ColorVariableType>& Table() {
    static const std::unordered_map<Guid, ColorVariableType> table = [] {
        std::unordered_map<Guid, ColorVariableType> t;
        t.emplace(Guid::Parse("691199D5-73BD-4F04-A6DC-B4DE8580E73D"), ColorVariableType::Primary);
        t.emplace(Guid::Parse("67921245-599F-4F01-921E-B88515EE2EB3"), ColorVariableType::DarkPrimary);
        t.emplace(Guid::Parse("BBB39034-0DBE-451C-AB45-2939368C8ADD"), ColorVariableType::Secondary);
        t.emplace(Guid::Parse("7B48CAA2-6BFF-4EBF-9C60-922F1FF3A586"), ColorVariableType::DarkSecondary);
        t.emplace(Guid::Parse("A380D39C-BCC0-435F-A9A7-7035F983DCC0"), ColorVariableType::LightPrimary);
        t.emplace(Guid::Parse("7551A9EE-FBFD-4B8A-9A5D-64BD9EE35876"), ColorVariableType::Accent);
        t.emplace(Guid::Parse("AE9DE791-06EC-48D7-9CCB-FB9E7CEE529B"), ColorVariableType::Background);
        t.emplace(Guid::Parse("6601A789-F222-40C6-B9E0-FDE741266393"), ColorVariableType::PrimaryText);
        t.emplace(Guid::Parse("AAE12DBA-D800-4F4B-A289-B133CD897387"), ColorVariableType::SecondaryText);
        t.emplace(Guid::Parse("AFA9C7EC-BA2E-412F-A2AD-D4BEE1A2C75F"), ColorVariableType::Divider);
        return t;
    }();
    return table;
}
} // namespace

ColorVariableType LegacyPaletteSupport::GetType(const Guid& id) {
    auto it = Table().find(id);
    return it == Table().end() ? ColorVariableType::Custom : it->second;
}

ColorVariableType LegacyPaletteSupport::ResolveStoredType(const Guid& id, std::optional<ColorVariableType> stored) {
    if (stored && *stored != ColorVariableType::Custom) return *stored;
    return GetType(id);
}

} // namespace Ostrel
