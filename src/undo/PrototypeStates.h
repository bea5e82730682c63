#pragma once

#include <optional>
#include <string>

#include "platform/base/Guid.h"
#include "undo/base/IState.h"

namespace Ostrel::Undo {

// The layer's single prototype link in its stored text form: a short id, "back", "automatic", or none for
// no link, an empty link or more than one link.
struct LinkState : UndoBase::StateRecord<LinkState> {
    LinkState(Guid id, std::optional<std::string> link) : Id(id), Link(std::move(link)) {}
    Guid Id;
    std::optional<std::string> Link;
    bool operator==(const LinkState&) const = default;
};

// The link of older stored histories; only its destination is used.
struct LegacyFlow {
    std::string Destination;
    std::int8_t AnimationType = -1;
    bool MaintainScrollPosition = false;
    bool operator==(const LegacyFlow&) const = default;
};

// Older stored records that set or remove a layer's link; no operation makes them any more.
struct CreatePrototypingLinkState : UndoBase::StateRecord<CreatePrototypingLinkState> {
    CreatePrototypingLinkState(Guid nodeId, LegacyFlow flow) : NodeId(nodeId), FlowConnection(std::move(flow)) {}
    Guid NodeId;
    LegacyFlow FlowConnection;
    bool operator==(const CreatePrototypingLinkState&) const = default;
};
struct DeletePrototypingLinkState : UndoBase::StateRecord<DeletePrototypingLinkState> {
    explicit DeletePrototypingLinkState(Guid nodeId) : NodeId(nodeId) {}
    Guid NodeId;
    bool operator==(const DeletePrototypingLinkState&) const = default;
};

// The frame where a prototype flow starts.
struct FlowHomeState : UndoBase::StateRecord<FlowHomeState> {
    FlowHomeState(Guid id, bool isFlowHome) : Id(id), IsFlowHome(isFlowHome) {}
    Guid Id;
    bool IsFlowHome;
    bool operator==(const FlowHomeState&) const = default;
};

// The layer keeps its place on the screen while the prototype frame scrolls.
struct FixPositionState : UndoBase::StateRecord<FixPositionState> {
    FixPositionState(Guid id, bool isPositionFixed) : Id(id), IsPositionFixed(isPositionFixed) {}
    Guid Id;
    bool IsPositionFixed;
    bool operator==(const FixPositionState&) const = default;
};

// The prototype keeps its scroll position when it follows the layer's link.
struct KeepScrollState : UndoBase::StateRecord<KeepScrollState> {
    KeepScrollState(Guid id, bool keepScroll) : Id(id), KeepScroll(keepScroll) {}
    Guid Id;
    bool KeepScroll;
    bool operator==(const KeepScrollState&) const = default;
};

} // namespace Ostrel::Undo
