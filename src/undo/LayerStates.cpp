#include "undo/LayerStates.h"

#include "model/DocumentLayer.h"
#include "model/FrameLayer.h"
#include "model/IComponentsService.h"
#include "model/ILayersCollection.h"
#include "model/Layer.h"
#include "model/ResizeReasons.h"
#include "model/TextLayer.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ComponentLink.h"
#include "model/components/InstanceLayer.h"
#include "model/components/NodeOverride.h"
#include "platform/ui/contracts/PropertyChangedEventArgs.h"
#include "undo/HandlerTable.h"
#include "undo/LayerLookup.h"
#include "undo/MakeState.h"
#include "undo/OperationBuilder.h"
#include "undo/OperationService.h"

namespace Ostrel::Undo {

using namespace UndoBase;
using Vaz::Layer;

namespace {

template <class T, class... Args>
StatePtr MakeRecord(Args&&... args) {
    return std::make_shared<const T>(std::forward<Args>(args)...);
}

bool IsInstance(const Layer& layer) { return layer.Kind() == Vaz::LayerKind::Instance; }

void NotifyMaskSiblings(Layer& layer) {
    static const PropertyChangedEventArgs args("HasAppliedMasks");
    auto* parent = layer.ParentLayer();
    if (!parent) return;
    for (const auto& child : parent->Layers()) child->RaisePropertyChanged(args);
}

} // namespace

// ---- Factories

StatePtr MakeState::Mask(Layer& layer, Op& op) {
    if (auto* parent = layer.ParentLayer()) parent->Affect(op.IsPerformed);
    return MakeRecord<MaskState>(layer.Id(), layer.IsMask());
}

StatePtr MakeState::IgnoreMask(Layer& layer, Op& op) {
    if (auto* parent = layer.ParentLayer()) parent->Affect(op.IsPerformed);
    return MakeRecord<IgnoreMaskState>(layer.Id(), layer.IgnoreMask());
}

StatePtr MakeState::MaskType(Layer& layer, Op& op) {
    layer.Affect(op.IsPerformed);
    return MakeRecord<MaskTypeState>(layer.Id(), layer.MaskType());
}

StatePtr MakeState::Size(Layer& layer, Op& op) {
    if (layer.Kind() == Vaz::LayerKind::Page) return nullptr;
    layer.Affect(op.IsPerformed);
    if (layer.InsideInstance()) return nullptr;
    if (IsInstance(layer)) return TopInstanceOverrides(layer, op);
    return MakeRecord<SizeState>(layer.Id(), layer.Width(), layer.Height());
}

StatePtr MakeState::RenderMatrix(Layer& layer, Op& op) {
    if (layer.Kind() == Vaz::LayerKind::Page) return nullptr;
    layer.Affect(op.IsPerformed);
    if (layer.InsideInstance()) return nullptr;
    return MakeRecord<RenderMatrixState>(layer.Id(), layer.GetRenderTransform());
}

StatePtr MakeState::LockAspect(Layer& layer, Op& op) {
    layer.Affect(op.IsPerformed);
    if (layer.InsideInstance()) return TopInstanceOverrides(layer, op);
    return MakeRecord<LockAspectState>(layer.Id(), layer.HasLayerFlag(Vaz::LayerFlags::LockAspect));
}

StatePtr MakeState::Constraint(Layer& layer, Op& op) {
    layer.Affect(op.IsPerformed);
    return MakeRecord<ConstraintState>(layer.Id(), layer.ResizingConstraint());
}

StatePtr MakeState::Nudge(Vaz::DocumentLayer& root) {
    return MakeRecord<NudgeState>(
        Vector2{static_cast<float>(root.SmallNudge()), static_cast<float>(root.LargeNudge())});
}

StatePtr MakeState::ComponentId(Vaz::InstanceLayer& instance, Op& op) {
    instance.Affect(op.IsPerformed);
    auto id = instance.ComponentLink() ? instance.ComponentLink()->ComponentId() : std::nullopt;
    return MakeRecord<ComponentIdState>(instance.Id(), id.value_or(Guid()));
}

StatePtr MakeState::Overrides(Vaz::InstanceLayer& instance, Op& op) {
    instance.Affect(op.IsPerformed);
    std::vector<std::shared_ptr<const Vaz::NodeOverride>> copies;
    for (const auto& item : instance.Overrides()) copies.push_back(item->Clone());
    return MakeRecord<OverridesState>(instance.Id(), std::move(copies));
}

StatePtr MakeState::TopInstanceOverrides(Layer& layer, Op& op) {
    Layer* owner = &layer;
    if (layer.InsideInstance()) {
        owner = nullptr;
        for (Layer* node = layer.ParentLayer(); node; node = node->ParentLayer())
            if (IsInstance(*node)) owner = node;
    }
    auto* instance = dynamic_cast<Vaz::InstanceLayer*>(owner);
    if (!instance) return nullptr;
    for (const auto& state : OperationBuilderExtensions::CurrentState(op))
        if (auto* overrides = dynamic_cast<const OverridesState*>(state.get());
            overrides && overrides->Id == instance->Id())
            return nullptr;
    return Overrides(*instance, op);
}

StatePtr MakeState::InstanceScale(Vaz::InstanceLayer& instance, Op& op) {
    instance.Affect(op.IsPerformed);
    return MakeRecord<InstanceScaleState>(instance.Id(), instance.Scale());
}

StatePtr MakeState::BackgroundInInstance(Layer& frame, Op& op) {
    frame.Affect(op.IsPerformed);
    auto* typed = dynamic_cast<Vaz::FrameLayer*>(&frame);
    bool value = typed && typed->HasFrameFlag(Vaz::FrameFlags::IncludeBackgroundColorInInstance);
    return MakeRecord<BackgroundInInstanceState>(frame.Id(), value);
}

StatePtr MakeState::ComponentType(Vaz::ComponentLayer& component) {
    return MakeRecord<ComponentTypeEnumState>(component.Id(), component.ComponentType());
}

StatePtr MakeState::BoolOp(Layer& layer, Op& op) {
    layer.Affect(op.IsPerformed);
    return MakeRecord<BoolOpState>(layer.Id(), layer.BooleanOperation());
}

StatePtr MakeState::Name(Layer& layer, Op& op) {
    layer.Affect(op.IsPerformed);
    return MakeRecord<NameState>(layer.Id(), layer.Name(), layer.HasLayerFlag(Vaz::LayerFlags::IsNameFixed));
}

// ---- Handlers

namespace {

template <class Record, class T, class Write>
class LayerHandler : public StateHandlerBase<Record> {
public:
    using StateHandlerBase<Record>::StateHandlerBase;
    void ApplyState(const Record& s) override { Write::Apply(*GetLayer<T>(this->Doc(), s.Id), s); }
};

void Refresh(Layer& layer) { StateHandlerCore::AffectAndRefresh(layer); }

struct WriteMask {
    static void Apply(Layer& l, const MaskState& s) {
        l.SetIsMask(s.HasMask);
        NotifyMaskSiblings(l);
        if (auto* parent = l.ParentLayer()) Refresh(*parent);
    }
};
struct WriteIgnoreMask {
    static void Apply(Layer& l, const IgnoreMaskState& s) {
        l.SetIgnoreMask(s.IgnoreMask);
        NotifyMaskSiblings(l);
        if (auto* parent = l.ParentLayer()) Refresh(*parent);
    }
};
struct WriteMaskType {
    static void Apply(Layer& l, const MaskTypeState& s) {
        l.SetMaskType(s.MaskType);
        l.SetDirty();
        Refresh(l);
    }
};
struct WriteSize {
    static void Apply(Layer& l, const SizeState& s) {
        if (auto* text = dynamic_cast<Vaz::TextLayer*>(&l)) {
            text->ResizeAndTryInvalidate(Vaz::ResizeReasons::StateRestore, s.Width, s.Height);
            (void)text->RefreshAsync(false);
        } else {
            l.Resize(Vaz::ResizeReasons::StateRestore, s.Width, s.Height);
        }
        Refresh(l);
    }
};
struct WriteRenderMatrix {
    static void Apply(Layer& l, const RenderMatrixState& s) {
        l.SetRenderTransform(s.RenderTransform);
        Refresh(l);
    }
};
struct WriteLockAspect {
    static void Apply(Layer& l, const LockAspectState& s) {
        l.SetLayerFlag(Vaz::LayerFlags::LockAspect, s.IsLockAspect);
    }
};
struct WriteConstraint {
    static void Apply(Layer& l, const ConstraintState& s) {
        l.SetResizingConstraint(s.Constraint);
        Layer* root = nullptr;
        for (Layer* node = l.ParentLayer(); node; node = node->ParentLayer())
            if (dynamic_cast<Vaz::FrameLayer*>(node) && node->ParentLayer() &&
                node->ParentLayer()->Kind() == Vaz::LayerKind::Page)
                root = node;
        if (root) Refresh(*root);
        Refresh(l);
    }
};
struct WriteComponentId {
    static void Apply(Vaz::InstanceLayer& l, const ComponentIdState& s) {
        std::shared_ptr<Vaz::ComponentLayer> component;
        if (auto* service = l.Document() ? l.Document()->ComponentsService() : nullptr)
            component = service->GetComponent(s.ComponentId);
        if (component)
            l.SetComponentLink(component);
        else
            l.SetComponentLink(std::make_shared<Vaz::UnresolvedComponentLink>(s.ComponentId));
        Refresh(l);
    }
};
struct WriteOverrides {
    static void Apply(Vaz::InstanceLayer& l, const OverridesState& s) {
        std::vector<std::shared_ptr<Vaz::NodeOverride>> fresh;
        for (const auto& item : s.Overrides) fresh.push_back(item->Clone());
        l.SetOverrides(fresh);
        Refresh(l);
    }
};
struct WriteInstanceScale {
    static void Apply(Vaz::InstanceLayer& l, const InstanceScaleState& s) {
        l.SetScale(s.Scale);
        Refresh(l);
    }
};
struct WriteBackgroundInInstance {
    static void Apply(Vaz::FrameLayer& l, const BackgroundInInstanceState& s) {
        l.SetFrameFlag(Vaz::FrameFlags::IncludeBackgroundColorInInstance, s.BackgroundInInstance);
        Refresh(l);
    }
};
struct WriteBoolOp {
    static void Apply(Layer& l, const BoolOpState& s) {
        l.SetBooleanOperation(s.BoolOp);
        if (auto* parent = l.ParentLayer()) parent->SetDirty();
        Refresh(l);
    }
};
struct WriteName {
    static void Apply(Layer& l, const NameState& s) {
        l.SetName(s.Name);
        l.SetLayerFlag(Vaz::LayerFlags::IsNameFixed, s.IsFixed);
    }
};

class NodeRenderTransformHandler : public StateHandlerBase<NodeRenderTransformState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const NodeRenderTransformState& s) override {
        auto layer = GetLayer(Doc(), s.NodeId);
        const auto& m = s.RenderTransform;
        layer->SetRenderTransform(Maths::Matrix(m[0], m[1], m[2], m[3], m[4], m[5]));
        if (s.IsFlippedHorizontal) layer->FlipHorizontal();
        if (s.IsFlippedVertical) layer->FlipVertical();
        Refresh(*layer);
    }
};

class FlipHorizontalHandler : public StateHandlerBase<FlipHorizontalState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const FlipHorizontalState& s) override {
        auto layer = GetLayer(Doc(), s.NodeId);
        if (layer->IsFlippedHorizontal() != s.IsFlipped) layer->FlipHorizontal();
        Refresh(*layer);
    }
};

class FlipVerticalHandler : public StateHandlerBase<FlipVerticalState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const FlipVerticalState& s) override {
        auto layer = GetLayer(Doc(), s.NodeId);
        if (layer->IsFlippedVertical() != s.IsFlipped) layer->FlipVertical();
        Refresh(*layer);
    }
};

template <class Record>
class RetiredHandler : public StateHandlerBase<Record> {
public:
    using StateHandlerBase<Record>::StateHandlerBase;
    void ApplyState(const Record&) override {}
};

// Looks the component up without failing: another kind or a missing id changes nothing.
class ComponentTypeEnumHandler : public StateHandlerBase<ComponentTypeEnumState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const ComponentTypeEnumState& s) override {
        auto component = std::dynamic_pointer_cast<Vaz::ComponentLayer>(FindLayer(Doc(), s.Id));
        if (!component) return;
        component->SetComponentType(s.Type);
        static const PropertyChangedEventArgs icon("Icon");
        for (const auto& instance : component->Instances()) instance->RaisePropertyChanged(icon);
    }
};

class NudgeHandler : public StateHandlerBase<NudgeState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const NudgeState& s) override {
        Doc().DocumentRoot().SetSmallNudge(static_cast<std::int16_t>(s.Value.X));
        Doc().DocumentRoot().SetLargeNudge(static_cast<std::int16_t>(s.Value.Y));
    }
};

} // namespace

void AddMaskHandlers(HandlerTable& table, IUndoDoc& doc) {
    AddHandler<LayerHandler<MaskState, Layer, WriteMask>, MaskState>(table, doc);
    AddHandler<LayerHandler<IgnoreMaskState, Layer, WriteIgnoreMask>, IgnoreMaskState>(table, doc);
    AddHandler<LayerHandler<MaskTypeState, Layer, WriteMaskType>, MaskTypeState>(table, doc);
}

void AddGeometryHandlers(HandlerTable& table, IUndoDoc& doc) {
    AddHandler<LayerHandler<SizeState, Layer, WriteSize>, SizeState>(table, doc);
    AddHandler<LayerHandler<RenderMatrixState, Layer, WriteRenderMatrix>, RenderMatrixState>(table, doc);
    AddHandler<LayerHandler<LockAspectState, Layer, WriteLockAspect>, LockAspectState>(table, doc);
    AddHandler<LayerHandler<ConstraintState, Layer, WriteConstraint>, ConstraintState>(table, doc);
    AddHandler<NudgeHandler, NudgeState>(table, doc);
    AddHandler<NodeRenderTransformHandler, NodeRenderTransformState>(table, doc);
    AddHandler<FlipHorizontalHandler, FlipHorizontalState>(table, doc);
    AddHandler<FlipVerticalHandler, FlipVerticalState>(table, doc);
    AddHandler<RetiredHandler<TransformOperationState>, TransformOperationState>(table, doc);
    AddHandler<RetiredHandler<ResizeStrategyState>, ResizeStrategyState>(table, doc);
}

void AddComponentHandlers(HandlerTable& table, IUndoDoc& doc) {
    AddHandler<LayerHandler<ComponentIdState, Vaz::InstanceLayer, WriteComponentId>, ComponentIdState>(table, doc);
    AddHandler<LayerHandler<OverridesState, Vaz::InstanceLayer, WriteOverrides>, OverridesState>(table, doc);
    AddHandler<LayerHandler<InstanceScaleState, Vaz::InstanceLayer, WriteInstanceScale>, InstanceScaleState>(table,
                                                                                                             doc);
    AddHandler<ComponentTypeEnumHandler, ComponentTypeEnumState>(table, doc);
    AddHandler<LayerHandler<BackgroundInInstanceState, Vaz::FrameLayer, WriteBackgroundInInstance>,
               BackgroundInInstanceState>(table, doc);
}

void AddLayerHandlers(HandlerTable& table, IUndoDoc& doc) {
    AddHandler<LayerHandler<BoolOpState, Layer, WriteBoolOp>, BoolOpState>(table, doc);
    AddHandler<LayerHandler<NameState, Layer, WriteName>, NameState>(table, doc);
}

std::unordered_map<std::type_index, std::unique_ptr<IStateHandler>> HandlersFactory::MakeHandlers(IUndoDoc& doc) {
    HandlerTable table;
    AddTreeHandlers(table, doc);
    AddPostActionHandlers(table, doc);
    AddStyleHandlers(table, doc);
    AddMaskHandlers(table, doc);
    AddGeometryHandlers(table, doc);
    AddComponentHandlers(table, doc);
    AddLayerHandlers(table, doc);
    AddPrototypeHandlers(table, doc);
    AddLibraryComponentHandlers(table, doc);
    AddLayoutHandlers(table, doc);
    AddTextHandlers(table, doc);
    return table;
}

} // namespace Ostrel::Undo
