#pragma once

#include "commands/CommandHelpers.h"
#include "commands/OpCommandBase.h"
#include "gfx/Forward.h"
#include "model/BoolOp.h"

namespace Ostrel::OpCommands {

// Combines the selected layers into a new boolean group, or changes the operation of layers already in
// one. Union, Difference (shown as "Subtract"), Intersect and Xor (shown as "Difference").
class BoolOperationCommand : public OpCommandBaseCached<Vaz::BoolOp> {
public:
    using OpCommandBaseCached::CanExecute;
    using OpCommandBaseCached::Execute;
    bool CanExecute(Vaz::BoolOp op) override;
    void Execute(Vaz::BoolOp op) override;

    // The layer sits in a boolean group above its bottom-most child.
    static bool CanChangeBooleanOperation(const Vaz::Layer& layer);
    static bool HasShapeGroupParent(const Vaz::Layer& layer);
    static bool CanOperation(const LayerList& selection, Vaz::BoolOp op);
    static void ChangeBoolOperation(const LayerList& layers, Vaz::BoolOp op);
    // Layers bottom-most first.
    static void ExecuteBoolOperation(const LayerList& layers, Vaz::BoolOp op);
    // The localized name of the operation; ArgumentOutOfRangeException for a value outside the table.
    static std::string OperationName(Vaz::BoolOp op);

    // ---- Flatten: the layers become plain vector paths that draw the same outline.
    // Whether the selection can be flattened (after the general checks of CanExecute).
    static bool CanFlatten(Undo::IUndoDoc& doc, const LayerList& selection);
    // Replaces the layers (bottom-most first) by the path layers of their combined outline, in one
    // operation; layers whose outline is empty are only deleted.
    static void FlattenNodes(const LayerList& layers);
    // Puts several layers (bottom-most first, none in a boolean group) into a union group and flattens it;
    // the union group stays when its outline is empty.
    static void UnionAndFlattenNodes(const LayerList& layers);
    // The layers' combined outline, simplified when it is closed; an empty path when there is none.
    static gfx::SKPath GetFlattenPath(const LayerList& layers);
    // The flattened layer of the outline (a path layer, or a boolean group of numbered path layers), styled
    // from the layers; null for an empty outline.
    static std::shared_ptr<Vaz::Layer> GetFlattenedNode(const LayerList& layers, const Vaz::Layer& first);
    // A flatten is under way: a second one is not offered.
    bool IsFlattenRunning() const { return m_flattenRunning; }

private:
    void Flatten(LayerList layers);

    bool m_flattenRunning = false;
};

} // namespace Ostrel::OpCommands
