#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/EnumFlags.h"
#include "platform/base/Guid.h"

namespace Ostrel::Vaz {

class Layer;
class PageLayer;

// What a selection contains, computed once: for several layers each flag means that at least one layer has
// it, except AllInGroup, which means all have it.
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

// At least one of the flags is set.
constexpr bool HasAny(Pick pick, Pick flags) { return (pick & flags) != Pick::None; }
// Every one of the flags is set.
constexpr bool HasAll(Pick pick, Pick flags) { return (pick & flags) == flags; }

// The selected layers (in the order given, by tree position from the selection service) and what they are.
class Selection {
public:
    Selection(std::vector<std::shared_ptr<Layer>> nodes, bool exportOnly, bool viewOnly);
    // The shared empty selection.
    static const Selection& Empty();

    const std::vector<std::shared_ptr<Layer>>& Nodes() const { return m_nodes; }
    Pick Flags() const { return m_flags; }
    bool Has(Pick flag) const { return (m_flags & flag) == flag; }
    // std::out_of_range outside the nodes.
    const std::shared_ptr<Layer>& Item(std::size_t index) const { return m_nodes.at(index); }
    std::size_t Length() const { return m_nodes.size(); }
    // One frame, group or shape group whose parent is none of those: align its children.
    bool IsAlignChildNodes() const;

    // The same flags and the same layers in the same order.
    bool operator==(const Selection& other) const;
    std::size_t GetHashCode() const;

private:
    std::vector<std::shared_ptr<Layer>> m_nodes;
    Pick m_flags = Pick::None;
};

// The pages before and after a page switch.
class SelectedPageChangedArgs {
public:
    SelectedPageChangedArgs(std::shared_ptr<PageLayer> oldPage, std::shared_ptr<PageLayer> newPage)
        : OldPage(std::move(oldPage)), NewPage(std::move(newPage)) {}
    const std::shared_ptr<PageLayer> OldPage;
    const std::shared_ptr<PageLayer> NewPage;
};

enum class CanvasEditMode : std::uint8_t {
    None = 0,
    BoundingBox = 1,
    LineEditor = 2,
    Text = 3,
    Path = 4,
    Icon = 5,
    Gradient = 6,
    Crop = 7,
    LassoCrop = 9,
    AngularGradient = 10,
    Pattern = 11,
    CopyRotation = 12,
};

const char* ToString(CanvasEditMode mode);

struct EditModeChangedArgs {
    CanvasEditMode EditMode = CanvasEditMode::None;
    CanvasEditMode PreviousEditMode = CanvasEditMode::None;
    bool operator==(const EditModeChangedArgs&) const = default;
    // The new mode's name, a blank, the old mode's name.
    std::string ToString() const;
};

// One step of the navigation into a component.
struct EditComponentsInfo {
    std::shared_ptr<const std::vector<Guid>> EditedInstance;
    Guid EditedComponent;
    Guid PreviousPage;
    Guid DestinationPage;
    // The same id-path object (or both null) and the three ids equal.
    bool operator==(const EditComponentsInfo& other) const {
        return EditedInstance == other.EditedInstance && EditedComponent == other.EditedComponent &&
               PreviousPage == other.PreviousPage && DestinationPage == other.DestinationPage;
    }
    std::string ToString() const;
};

} // namespace Ostrel::Vaz
