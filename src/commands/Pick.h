#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/EnumFlags.h"

namespace Ostrel::Vaz {
class Layer;
}

namespace Ostrel::OpCommands {

// What the current selection holds; every can-execute test is written over it.
enum class Pick : std::uint64_t {
    None = 0,
    Empty = 0x1,
    Single = 0x2,
    Multi = 0x4,
    Huge = 0x8,
    ComponentGenerated = 0x20,
    Locked = 0x40,
    Visible = 0x80,
    ParentLocked = 0x100,
    Hotspot = 0x200,
    Text = 0x400,
    Image = 0x800,
    Frame = 0x1000,
    NestedFrame = 0x2000,
    RootFrame = 0x4000,
    Instance = 0x8000,
    Path = 0x10000,
    Group = 0x20000,
    Component = 0x40000,
    Shape = 0x80000,
    Slice = 0x100000,
    Crop = 0x200000,
    Flow = 0x400000,
    Avatar = 0x800000,
    Icon = 0x1000000,
    Photo = 0x2000000,
    Illustration = 0x4000000,
    ForeignComponent = 0x8000000,
    Initialized = 0x10000000,
    ExportOnly = 0x20000000,
    ViewOnly = 0x40000000,
    DataGeneration = 0x80000000,
    AllInGroup = 0x100000000,
    CanLayoutNotGroup = 0x200000000,
    AutoLayoutContainer = 0x400000000,
};
OSTREL_ENUM_FLAGS(Pick)

constexpr bool HasAny(Pick pick, Pick flags) { return (pick & flags) != Pick::None; }
constexpr bool HasAll(Pick pick, Pick flags) { return (pick & flags) == flags; }

class PickExtensions {
public:
    PickExtensions() = delete;
    // The flags of the layers in selection order, with the document's view-only and export-only states.
    static Pick Compute(const std::vector<std::shared_ptr<Vaz::Layer>>& layers, bool viewOnly, bool exportOnly);
};

} // namespace Ostrel::OpCommands
