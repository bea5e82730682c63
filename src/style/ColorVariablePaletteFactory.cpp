#include "style/ColorVariablePaletteFactory.h"

#include <array>
#include <cstdint>

namespace Ostrel {

namespace {

// The six colours that differ between palettes; the last four roles share theirs.
constexpr std::array<std::array<std::uint32_t, 6>, 8> Colors = {{
    {0xFF3F51B5u, 0xFF303F9Fu, 0xFF2C3A8Du, 0xFF1E2B6Fu, 0xFFC5CAE9u, 0xFFFF5722u},
    {0xFFF44336u, 0xFFD32F2Fu, 0xFFB32A27u, 0xFF80201Du, 0xFFFFCDD2u, 0xFF448AFFu},
    {0xFF673AB7u, 0xFF512DA8u, 0xFF4D2D8Du, 0xFF371F6Eu, 0xFFD1C4E9u, 0xFFE040FBu},
    {0xFF4CAF50u, 0xFF388E3Cu, 0xFF3A6B3Cu, 0xFF285329u, 0xFFC8E6C9u, 0xFFFFC107u},
    {0xFF009688u, 0xFF00796Bu, 0xFF006E59u, 0xFF004D3Eu, 0xFFB2DFDBu, 0xFFFF5252u},
    {0xFF2196F3u, 0xFF1976D2u, 0xFF1759A8u, 0xFF113D7Eu, 0xFFBBDEFBu, 0xFF536DFEu},
    {0xFF00BCD4u, 0xFF0097A7u, 0xFF007A89u, 0xFF005A5Fu, 0xFFB2EBF2u, 0xFFFF9800u},
    {0xFFFFC107u, 0xFFFFA000u, 0xFFB37A00u, 0xFF805700u, 0xFFFFECB3u, 0xFF536DFEu},
}};

struct Role {
    const char* Name;
    ColorVariableType Type;
};

constexpr std::array<Role, 10> Roles = {{
    {"Primary", ColorVariableType::Primary},
    {"Dark Primary", ColorVariableType::DarkPrimary},
    {"Secondary", ColorVariableType::Secondary},
    {"Dark Secondary", ColorVariableType::DarkSecondary},
    {"Light Primary", ColorVariableType::LightPrimary},
    {"Accent", ColorVariableType::Accent},
    {"Background", ColorVariableType::Background},
    {"Primary Text", ColorVariableType::PrimaryText},
    {"Secondary Text", ColorVariableType::SecondaryText},
    {"Divider", ColorVariableType::Divider},
}};

constexpr std::array<std::uint32_t, 4> SharedColors = {0xFFFFFFFFu, 0xFF000000u, 0xFF757575u, 0xFFBDBDBDu};

} // namespace

std::vector<ColorVariableData> ColorVariablePaletteFactory::Make(gfx::SKColor primary, gfx::SKColor darkPrimary,
                                                                 gfx::SKColor secondary, gfx::SKColor darkSecondary,
                                                                 gfx::SKColor lightPrimary, gfx::SKColor accent) {
    const std::array<gfx::SKColor, 10> colors = {primary,
                                                 darkPrimary,
                                                 secondary,
                                                 darkSecondary,
                                                 lightPrimary,
                                                 accent,
                                                 gfx::SKColor(SharedColors[0]),
                                                 gfx::SKColor(SharedColors[1]),
                                                 gfx::SKColor(SharedColors[2]),
                                                 gfx::SKColor(SharedColors[3])};
    std::vector<ColorVariableData> palette;
    palette.reserve(Roles.size());
    for (std::size_t i = 0; i < Roles.size(); ++i)
        palette.push_back({Guid::NewGuid(), Roles[i].Name, colors[i], Roles[i].Type, 0});
    return palette;
}

const std::array<std::vector<ColorVariableData>, ColorVariablePaletteFactory::PaletteCount>&
ColorVariablePaletteFactory::Palettes() {
    static const auto palettes = [] {
        std::array<std::vector<ColorVariableData>, PaletteCount> all;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const auto& c = Colors[i];
            all[i] = Make(gfx::SKColor(c[0]), gfx::SKColor(c[1]), gfx::SKColor(c[2]), gfx::SKColor(c[3]),
                          gfx::SKColor(c[4]), gfx::SKColor(c[5]));
        }
        return all;
    }();
    return palettes;
}

} // namespace Ostrel
