#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Guid.h"

namespace Ostrel::Vaz {

enum class FramePresetCategory : std::uint8_t {
    Custom = 0,
    Desktop = 1,
    Phone = 2,
    Tablet = 3,
    Paper = 4,
    Watch = 5,
    Social = 6,
    Banner = 7,
    Icon = 8,
};

// The orientation of a frame size.
enum class FrameOrientation : std::uint8_t { Portrait = 0, Landscape = 1 };

// A named frame size: the built-in device sizes and the user's own presets. Compared by identity.
class FramePreset {
public:
    static constexpr std::string_view DefaultName = "Custom Preset";
    // What a side below 1 is stored as.
    static constexpr std::int32_t DefaultSide = 100;

    // A new id; the name is stored as given, a side below 1 as 100.
    FramePreset(FramePresetCategory category, std::string name, std::int32_t width, std::int32_t height);

    const Guid& Id() const { return m_id; }
    void SetId(const Guid& value) { m_id = value; }
    FramePresetCategory Category() const { return m_category; }
    void SetCategory(FramePresetCategory value) { m_category = value; }
    const std::string& Name() const { return m_name; }
    // An empty or white-space name stores "Custom Preset".
    void SetName(std::string value);
    std::int32_t Width() const { return m_width; }
    // A value below 1 stores 100.
    void SetWidth(std::int32_t value) { m_width = Side(value); }
    std::int32_t Height() const { return m_height; }
    void SetHeight(std::int32_t value) { m_height = Side(value); }

private:
    static std::int32_t Side(std::int32_t value) { return value < 1 ? DefaultSide : value; }

    std::string m_name;
    std::int32_t m_width;
    std::int32_t m_height;
    FramePresetCategory m_category;
    Guid m_id;
};

} // namespace Ostrel::Vaz
