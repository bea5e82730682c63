// Names of the override kinds and the component-type name table.
#include "model/components/OverrideType.h"

#include <array>
#include <utility>

namespace Ostrel::Vaz {

std::string_view ToString(OverrideType type) {
    static constexpr std::array<std::string_view, 48> names{"Unknown",
                                                            "Size",
                                                            "NestedComponent",
                                                            "StringValue",
                                                            "Style",
                                                            "",
                                                            "Image",
                                                            "Hotspot",
                                                            "Tint",
                                                            "Color",
                                                            "TextColor",
                                                            "TextWeight",
                                                            "CornerRadius",
                                                            "Fills",
                                                            "Borders",
                                                            "BorderOptions",
                                                            "Effects",
                                                            "Blending",
                                                            "Inlines",
                                                            "ExportOptions",
                                                            "Lock",
                                                            "Visibility",
                                                            "ClipContent",
                                                            "RadiusBehavior",
                                                            "StartArrowhead",
                                                            "EndArrowhead",
                                                            "LayoutOrientation",
                                                            "LayoutSpacing",
                                                            "LayoutPadding",
                                                            "LayoutAlign",
                                                            "LayoutSizing",
                                                            "LayoutTextBaseline",
                                                            "LayoutIncludeBorders",
                                                            "LayoutReverseZIndex",
                                                            "LayoutStretch",
                                                            "Arc",
                                                            "LayoutWrap",
                                                            "LayoutWrapDistribute",
                                                            "LayoutWrapSpacing",
                                                            "LockAspect",
                                                            "StarRatio",
                                                            "VertexCount",
                                                            "LayoutMinMax",
                                                            "ImageFilters",
                                                            "TextBehavior",
                                                            "GridLayouts",
                                                            "TextTruncate",
                                                            "TextMaxLines"};
    auto index = static_cast<std::size_t>(type);
    if (index >= names.size() || names[index].empty()) return "Unknown";
    return names[index];
}

std::string_view ToString(ColorOverrideType type) {
    switch (type) {
        case ColorOverrideType::Fill: return "Fill";
        case ColorOverrideType::Border: return "Border";
        case ColorOverrideType::Shadow: return "Shadow";
        case ColorOverrideType::InnerShadow: return "InnerShadow";
        default: return "Unknown";
    }
}

bool ComponentOverrideTypeExtensions::IsLayoutOverride(OverrideType type) {
    auto value = static_cast<int>(type);
    return (value >= 26 && value <= 34) || (value >= 36 && value <= 38) || value == 42;
}

ComponentType ComponentTypes::ToType(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, std::uint8_t>, 26> table{{
        {"Button", 10},         {"Radio Button", 11},  {"CheckBox", 12},        {"Toggle Button", 13},
        {"Spin Button", 15},    {"TextInput", 40},     {"DateTime Picker", 44}, {"Search Bar", 48},
        {"DropDown", 70},       {"Progress Bar", 71},  {"Slider", 72},          {"Scroll", 75},
        {"Navigation Bar", 80}, {"Status Bar", 81},    {"Tool Bar", 82},        {"Menu Bar", 90},
        {"Context Menu", 91},   {"List", 101},         {"Dialog", 121},         {"Popup \\ ToolTip", 122},
        {"Notification", 124},  {"Color Picker", 153}, {"Media Player", 154},   {"Keyboard", 200},
        {"Cursor", 201},        {"Device Frame", 202},
    }};
    for (const auto& [text, value] : table) {
        if (text == name) return static_cast<ComponentType>(value);
    }
    return ComponentType::None;
}

} // namespace Ostrel::Vaz
