// Fonts for the typeface, font and text blob tests: Inter, installed by the setup script.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "gfx/SKData.h"
#include "gfx/SKTypeface.h"

namespace gfx::test {

inline std::filesystem::path InterFile(const char* style = "Regular") {
    return std::filesystem::path("/usr/share/fonts/opentype/inter") / (std::string("Inter-") + style + ".otf");
}

inline SKTypeface::Ptr Inter(const char* style = "Regular") {
    std::string error;
    auto typeface = SKTypeface::FromFile(InterFile(style), 0, &error);
    EXPECT_TRUE(typeface) << error << " (is fonts-inter installed?)";
    return typeface;
}

// Big-endian integers of a font table.
inline int ReadInt16(const SKData& table, size_t at) {
    return int16_t(uint16_t(table.Data()[at] << 8 | table.Data()[at + 1]));
}
inline int ReadUInt16(const SKData& table, size_t at) { return uint16_t(table.Data()[at] << 8 | table.Data()[at + 1]); }

} // namespace gfx::test
