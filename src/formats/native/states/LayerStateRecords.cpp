// The records of one layer's own properties: masks, geometry, name and boolean operation.
#include "formats/native/records/RecordParts.h"
#include "formats/native/states/StateRecordKinds.h"
#include "undo/LayerStates.h"

namespace Ostrel::Formats {

namespace {

using N = EncodedName;
using UndoBase::StatePtr;
using namespace Undo;

OSTREL_ONE_VALUE_STATE(MaskState, HasMask, Mask, WriteBool, r.GetBoolean(), false)
OSTREL_ONE_VALUE_STATE(IgnoreMaskState, IgnoreMask, BreakMask, WriteBool, r.GetBoolean(), false)
OSTREL_ONE_VALUE_STATE(LockAspectState, IsLockAspect, LockAspect, WriteBool, r.GetBoolean(), false)
OSTREL_ONE_VALUE_STATE(ResizeStrategyState, SizeChangeStrategy, ResizeStrategy, WriteInt, r.GetInt32(), 0)
OSTREL_ONE_VALUE_STATE(BoolOpState, BoolOp, BoolOp, WriteEnum, static_cast<Vaz::BoolOp>(r.GetByteEnum()),
                       static_cast<Vaz::BoolOp>(0))
OSTREL_ONE_VALUE_STATE(RenderMatrixState, RenderTransform, Transform, WriteMatrix, r.ReadMatrix(),
                       Maths::Matrix::Identity())

// "maskType" is an unsigned byte: a value outside 0..255 is an error, not wrapped.
void WriteMaskTypeState(VuruWriter& w, const MaskTypeState& s) {
    w.WriteId(N::Id, s.Id);
    w.WriteEnum(N::MaskType, s.MaskType);
}
StatePtr ReadMaskTypeState(StateReadContext& c) {
    auto& r = c.R;
    Guid id;
    auto type = Vaz::MaskType::Vector;
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id") {
            id = r.ReadGuid();
        } else if (name == "maskType") {
            auto value = r.GetInt32();
            if (value < 0 || value > 255) throw FormatException("maskType is not an unsigned byte");
            type = static_cast<Vaz::MaskType>(value);
        } else {
            return false;
        }
        return true;
    });
    return std::make_shared<const MaskTypeState>(id, type);
}

void WriteConstraintState(VuruWriter& w, const ConstraintState& s) {
    w.WriteId(N::Id, s.Id);
    w.WriteString(N::Constraints, Records::ConstraintLetters(s.Constraint));
}
StatePtr ReadConstraintState(StateReadContext& c) {
    auto& r = c.R;
    Guid id;
    std::uint8_t constraint = 0;
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id")
            id = r.ReadGuid();
        else if (name == "constraints")
            constraint = Records::ParseConstraintLetters(r.GetString());
        else
            return false;
        return true;
    });
    return std::make_shared<const ConstraintState>(id, constraint);
}

void WriteSizeState(VuruWriter& w, const SizeState& s) {
    w.WriteId(N::Id, s.Id);
    w.WriteFloat(N::Width, s.Width);
    w.WriteFloat(N::Height, s.Height);
}
StatePtr ReadSizeState(StateReadContext& c) {
    auto& r = c.R;
    Guid id;
    float width = 0, height = 0;
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id")
            id = r.ReadGuid();
        else if (name == "width")
            width = r.GetSingle();
        else if (name == "height")
            height = r.GetSingle();
        else
            return false;
        return true;
    });
    return std::make_shared<const SizeState>(id, width, height);
}

// The name is never null in the model: a missing "name" is the empty one.
void WriteNameState(VuruWriter& w, const NameState& s) {
    w.WriteId(N::Id, s.Id);
    w.WriteString(N::Name, s.Name);
    w.WriteBool(N::NameFixed, s.IsFixed);
}
StatePtr ReadNameState(StateReadContext& c) {
    auto& r = c.R;
    Guid id;
    std::string text;
    bool fixed = false;
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id")
            id = r.ReadGuid();
        else if (name == "name")
            text = r.GetString();
        else if (name == "nameFixed")
            fixed = r.GetBoolean();
        else
            return false;
        return true;
    });
    return std::make_shared<const NameState>(id, std::move(text), fixed);
}

void WriteNudgeState(VuruWriter& w, const NudgeState& s) { w.WritePoint(N::Value, s.Value); }
StatePtr ReadNudgeState(StateReadContext& c) {
    auto& r = c.R;
    Vector2 value{0, 0};
    ReadStateFields(r, [&](std::string_view name) {
        if (name != "value") return false;
        value = r.ReadVector2();
        return true;
    });
    return std::make_shared<const NudgeState>(value);
}

// Retired: written as "_t" alone; "type" is still taken from older records.
void WriteTransformOperationState(VuruWriter&, const TransformOperationState&) {}
StatePtr ReadTransformOperationState(StateReadContext& c) {
    auto& r = c.R;
    auto type = static_cast<UndoBase::TransformOperationType>(0);
    ReadStateFields(r, [&](std::string_view name) {
        if (name != "type") return false;
        type = static_cast<UndoBase::TransformOperationType>(r.GetByteEnum());
        return true;
    });
    return std::make_shared<const TransformOperationState>(type);
}

} // namespace

void AddLayerStateKinds(StateKindTable& table) {
    table.push_back(Kind<MaskState, WriteMaskState, ReadMaskState>(StateName::Mask));
    table.push_back(Kind<IgnoreMaskState, WriteIgnoreMaskState, ReadIgnoreMaskState>(StateName::IgnoreMask));
    table.push_back(Kind<MaskTypeState, WriteMaskTypeState, ReadMaskTypeState>(StateName::MaskType));
    table.push_back(Kind<LockAspectState, WriteLockAspectState, ReadLockAspectState>(StateName::LockAspect));
    table.push_back(
        Kind<ResizeStrategyState, WriteResizeStrategyState, ReadResizeStrategyState>(StateName::ResizeStrategy));
    table.push_back(Kind<BoolOpState, WriteBoolOpState, ReadBoolOpState>(StateName::BoolOp));
    table.push_back(Kind<RenderMatrixState, WriteRenderMatrixState, ReadRenderMatrixState>(StateName::RenderMatrix));
    table.push_back(Kind<ConstraintState, WriteConstraintState, ReadConstraintState>(StateName::Constraint));
    table.push_back(Kind<SizeState, WriteSizeState, ReadSizeState>(StateName::Size));
    table.push_back(Kind<NameState, WriteNameState, ReadNameState>(StateName::Name));
    table.push_back(Kind<NudgeState, WriteNudgeState, ReadNudgeState>(StateName::Nudge));
    table.push_back(Kind<TransformOperationState, WriteTransformOperationState, ReadTransformOperationState>(
        StateName::TransformOperation));
    table.push_back(Kind<FlipHorizontalState, WriteNothing<FlipHorizontalState>, nullptr>(StateName::FlipHorizontal));
    table.push_back(Kind<FlipVerticalState, WriteNothing<FlipVerticalState>, nullptr>(StateName::FlipVertical));
    table.push_back(Kind<NodeRenderTransformState, WriteNothing<NodeRenderTransformState>, nullptr>(
        StateName::NodeRenderTransform));
}

} // namespace Ostrel::Formats
