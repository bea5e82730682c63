#include "model/FramePreset.h"

#include <algorithm>
#include <cctype>

namespace Ostrel::Vaz {

FramePreset::FramePreset(FramePresetCategory category, std::string name, std::int32_t width, std::int32_t height)
    : m_name(std::move(name)),
      m_width(Side(width)),
      m_height(Side(height)),
      m_category(category),
      m_id(Guid::NewGuid()) {}

void FramePreset::SetName(std::string value) {
    bool blank = std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    m_name = blank ? std::string(DefaultName) : std::move(value);
}

} // namespace Ostrel::Vaz
