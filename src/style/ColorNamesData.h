// The generated source list of the colour-name table (ColorNamesData.cpp, made by generate_color_names.py).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Ostrel::ColorNamesData {

struct Source {
    std::uint32_t Argb;
    const char* Name;
};

inline constexpr std::size_t Count = 1566;

extern const std::array<Source, Count> Sources;

} // namespace Ostrel::ColorNamesData
