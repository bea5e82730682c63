#pragma once

#include <memory>

#include "commands/CommandHelpers.h"
#include "commands/OpCommandBase.h"

namespace Ostrel::Vaz {
class FrameLayer;
class GroupLayer;
} // namespace Ostrel::Vaz

namespace Ostrel::OpCommands {

// Wraps the selection into a new group placed where its bottom-most layer was.
class GroupCommand : public OpCommandBase {
public:
    bool CanExecute() override;
    void Execute() override;
    // Nothing for no layers.
    static void Group(const LayerList& layers);
};

// Dissolves the selected groups and frames into their parents, keeping the children's placement.
class UngroupCommand : public OpCommandBase {
public:
    bool CanExecute() override;
    void Execute() override;
    // Pushes nothing when there is nothing to ungroup.
    static void Ungroup(const LayerList& groups);
};

// Replaces a group by a frame with the same children.
class ConvertGroupToFrameCommand {
public:
    static std::shared_ptr<Vaz::FrameLayer> InternalConvertGroupToFrame(const std::shared_ptr<Vaz::GroupLayer>& group,
                                                                        bool select);
};

} // namespace Ostrel::OpCommands
