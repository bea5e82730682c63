#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "geometry/Matrix.h"
#include "geometry/Vector2.h"
#include "model/BoolOp.h"
#include "model/LayerFlags.h"
#include "model/components/OverrideType.h"
#include "platform/base/Guid.h"
#include "undo/base/IState.h"
#include "undo/base/OperationType.h"

namespace Ostrel::Vaz {
class NodeOverride;
}

namespace Ostrel::Undo {

// Records of one property of one layer, named by id.
#define OSTREL_LAYER_STATE(Name, Type, Field)                          \
    struct Name : UndoBase::StateRecord<Name> {                        \
        Name(Guid id, Type value) : Id(id), Field(std::move(value)) {} \
        Guid Id;                                                       \
        Type Field;                                                    \
        bool operator==(const Name&) const = default;                  \
    };

// ---- Masks: a mask clips the siblings above it, so the handlers notify the siblings.
OSTREL_LAYER_STATE(MaskState, bool, HasMask)
OSTREL_LAYER_STATE(IgnoreMaskState, bool, IgnoreMask)
OSTREL_LAYER_STATE(MaskTypeState, Vaz::MaskType, MaskType)

// ---- Geometry: absolute values, never differences.
// The absolute transform: restored into whatever parent the layer has when it is applied.
OSTREL_LAYER_STATE(RenderMatrixState, Maths::Matrix, RenderTransform)
OSTREL_LAYER_STATE(LockAspectState, bool, IsLockAspect)
OSTREL_LAYER_STATE(ConstraintState, std::uint8_t, Constraint)

struct SizeState : UndoBase::StateRecord<SizeState> {
    SizeState(Guid id, float width, float height) : Id(id), Width(width), Height(height) {}
    Guid Id;
    float Width;
    float Height;
    bool operator==(const SizeState&) const = default;
};

// The document's nudge steps: X the small one, Y the large one.
struct NudgeState : UndoBase::StateRecord<NudgeState> {
    explicit NudgeState(Vector2 value) : Value(value) {}
    Vector2 Value;
    bool operator==(const NudgeState&) const = default;
};

// Older stored form: an absolute transform and two mirror flags applied after it.
struct NodeRenderTransformState : UndoBase::StateRecord<NodeRenderTransformState> {
    NodeRenderTransformState(Guid nodeId, std::array<float, 9> renderTransform, bool flippedH, bool flippedV)
        : NodeId(nodeId),
          RenderTransform(renderTransform),
          IsFlippedHorizontal(flippedH),
          IsFlippedVertical(flippedV) {}
    Guid NodeId;
    std::array<float, 9> RenderTransform;
    bool IsFlippedHorizontal;
    bool IsFlippedVertical;
    bool operator==(const NodeRenderTransformState&) const = default;
};

// Older stored forms of the mirror flags: applied only when the layer's flag differs.
struct FlipHorizontalState : UndoBase::StateRecord<FlipHorizontalState> {
    FlipHorizontalState(Guid nodeId, bool isFlipped) : NodeId(nodeId), IsFlipped(isFlipped) {}
    Guid NodeId;
    bool IsFlipped;
    bool operator==(const FlipHorizontalState&) const = default;
};
struct FlipVerticalState : UndoBase::StateRecord<FlipVerticalState> {
    FlipVerticalState(Guid nodeId, bool isFlipped) : NodeId(nodeId), IsFlipped(isFlipped) {}
    Guid NodeId;
    bool IsFlipped;
    bool operator==(const FlipVerticalState&) const = default;
};

// Retired records still read from stored histories; they apply as nothing.
struct TransformOperationState : UndoBase::StateRecord<TransformOperationState> {
    explicit TransformOperationState(UndoBase::TransformOperationType type) : Type(type) {}
    UndoBase::TransformOperationType Type;
    bool operator==(const TransformOperationState&) const = default;
};
OSTREL_LAYER_STATE(ResizeStrategyState, std::int32_t, SizeChangeStrategy)

// ---- Components
OSTREL_LAYER_STATE(ComponentTypeEnumState, Vaz::ComponentType, Type)
OSTREL_LAYER_STATE(ComponentIdState, Guid, ComponentId)
// The instance's complete override list, as the record's own copies.
OSTREL_LAYER_STATE(OverridesState, std::vector<std::shared_ptr<const Vaz::NodeOverride>>, Overrides)
OSTREL_LAYER_STATE(InstanceScaleState, float, Scale)
OSTREL_LAYER_STATE(BackgroundInInstanceState, bool, BackgroundInInstance)

// ---- Layer properties
OSTREL_LAYER_STATE(BoolOpState, Vaz::BoolOp, BoolOp)
// The name and whether it is fixed (a renamed text layer no longer follows its text).
struct NameState : UndoBase::StateRecord<NameState> {
    NameState(Guid id, std::string name, bool isFixed = false) : Id(id), Name(std::move(name)), IsFixed(isFixed) {}
    Guid Id;
    std::string Name;
    bool IsFixed;
    bool operator==(const NameState&) const = default;
};

#undef OSTREL_LAYER_STATE

} // namespace Ostrel::Undo
