#include "style/ColorVariableData.h"

#include "style/StyleHash.h"

namespace Ostrel {

std::string ToString(ColorVariableType type) {
    switch (type) {
        case ColorVariableType::Custom: return "Custom";
        case ColorVariableType::Primary: return "Primary";
        case ColorVariableType::LightPrimary: return "LightPrimary";
        case ColorVariableType::DarkPrimary: return "DarkPrimary";
        case ColorVariableType::Secondary: return "Secondary";
        case ColorVariableType::LightSecondary: return "LightSecondary";
        case ColorVariableType::DarkSecondary: return "DarkSecondary";
        case ColorVariableType::Accent: return "Accent";
        case ColorVariableType::LightAccent: return "LightAccent";
        case ColorVariableType::DarkAccent: return "DarkAccent";
        case ColorVariableType::Background: return "Background";
        case ColorVariableType::LightBackground: return "LightBackground";
        case ColorVariableType::DarkBackground: return "DarkBackground";
        case ColorVariableType::PrimaryText: return "PrimaryText";
        case ColorVariableType::SecondaryText: return "SecondaryText";
        case ColorVariableType::Divider: return "Divider";
    }
    return std::to_string(static_cast<int>(type));
}

std::size_t ColorVariableData::GetHashCode() const {
    std::size_t h = Id.Hash();
    StyleHash::Combine(h, std::hash<std::string>{}(Name));
    StyleHash::Combine(h, Value.value);
    StyleHash::Combine(h, static_cast<std::size_t>(Type));
    StyleHash::Combine(h, static_cast<std::size_t>(static_cast<std::uint32_t>(Version)));
    return h;
}

std::string ColorVariableData::ToString() const {
    return "ColorVariableData { Id = " + Id.ToString('D') + ", Name = " + Name + ", Value = " + Value.ToString() +
           ", Type = " + Ostrel::ToString(Type) + ", Version = " + std::to_string(Version) + " }";
}

} // namespace Ostrel
