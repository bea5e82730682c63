#pragma once

#include <memory>

#include "commands/CommandHelpers.h"
#include "commands/OpCommandBase.h"

namespace Ostrel::Vaz {
class GroupLayer;
}

namespace Ostrel::OpCommands {

// Wraps the selection into a new group whose bottom layer is the mask.
class MaskCommand : public OpCommandBase {
public:
    bool CanExecute() override;
    void Execute() override;
    // The mask (the last selected layer without an image fill, else the last one), then the others
    // bottom-most first.
    static LayerList SortNodesForMask(const LayerList& layers);
    static void Mask(const LayerList& layers);
};

// Releases a group's mask and dissolves the group.
class UnmaskCommand : public OpCommandBase {
public:
    bool CanExecute() override;
    void Execute() override;
    static void UnmaskAndUngroup(const std::shared_ptr<Vaz::GroupLayer>& group);
};

// Toggles whether the selected layer is a mask.
class UseAsMaskCommand : public OpCommandBase {
public:
    bool CanExecute() override;
    void Execute() override;
    static void ChangeMask(const std::shared_ptr<Vaz::Layer>& layer, bool value);
};

// Toggles whether the selected layer ignores the masks below it.
class IgnoreMaskCommand : public OpCommandBase {
public:
    bool CanExecute() override;
    void Execute() override;
    static void ChangeIgnoreMask(const std::shared_ptr<Vaz::Layer>& layer, bool value);
};

} // namespace Ostrel::OpCommands
