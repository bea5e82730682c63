#pragma once

#include "commands/CommandHelpers.h"
#include "commands/OpCommandBase.h"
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
};

} // namespace Ostrel::OpCommands
