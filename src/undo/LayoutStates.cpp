#include "undo/LayoutStates.h"

#include <cmath>
#include <limits>

#include "model/FrameLayer.h"
#include "model/Layer.h"
#include "model/LayerFlags.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "model/layout/LayoutHelper.h"
#include "undo/HandlerTable.h"
#include "undo/LayerLookup.h"
#include "undo/MakeState.h"

namespace Ostrel::Undo {

using namespace UndoBase;
using Vaz::Layer;

namespace {

bool SameGuides(const std::shared_ptr<const Vaz::Rulers::GuideArray>& a,
                const std::shared_ptr<const Vaz::Rulers::GuideArray>& b) {
    if (a == b) return true;
    return a && b && *a == *b;
}

// A limit as stored (0 for none) and back.
float StoredLimit(float value) { return std::isinf(value) ? 0 : value; }
float MaximumOf(float stored) { return stored == 0 ? std::numeric_limits<float>::infinity() : stored; }

Vaz::AutoLayoutStrategy* AutoLayoutOf(const Layer& layer) {
    return dynamic_cast<Vaz::AutoLayoutStrategy*>(layer.LayoutStrategy());
}

// The layer is measured again with its parent.
void RelayoutInParent(Layer& layer) {
    layer.SetLayoutFlag(Vaz::LayoutFlags::MeasureValid, false);
    layer.InvalidateMeasure();
    if (auto* parent = layer.ParentLayer()) parent->InvalidateMeasure();
}

} // namespace

bool RulersState::operator==(const RulersState& other) const {
    return Id == other.Id && Rulers.Origin() == other.Rulers.Origin() &&
           SameGuides(Rulers.Guides(), other.Rulers.Guides()) && SameGuides(Rulers.VGuides(), other.Rulers.VGuides());
}

GridLayoutState::GridLayoutState(Guid id, std::shared_ptr<const Vaz::LayoutGrid::List> layouts)
    : Id(id), Layouts(layouts ? std::move(layouts) : Vaz::LayoutGrid::EmptyList()) {}

// ---- Snapshots

StatePtr MakeState::LayoutStrategy(Layer& container, Op& op) {
    container.Affect(op.IsPerformed);
    auto type = Vaz::LayoutStrategyType::None;
    if (auto* strategy = container.LayoutStrategy())
        type = strategy->StrategyType() == Vaz::LayoutStrategyType::AutoLayout ? Vaz::LayoutStrategyType::AutoLayout
                                                                               : Vaz::LayoutStrategyType::Group;
    return std::make_shared<const LayoutStrategyState>(container.Id(), type);
}

StateList MakeState::AutoLayoutSettings(Layer& container, Op& op) {
    auto* layout = AutoLayoutOf(container);
    if (!layout) return {};
    container.Affect(op.IsPerformed);
    auto id = container.Id();
    return {
        std::make_shared<const AutoLayoutOrientationState>(id, layout->Orientation()),
        std::make_shared<const AutoLayoutSpacingState>(id, layout->Spacing()),
        std::make_shared<const AutoLayoutPaddingState>(id, layout->Padding()),
        std::make_shared<const AutoLayoutAlignmentState>(id, layout->HorizontalAlignment(),
                                                         layout->VerticalAlignment()),
        std::make_shared<const AutoLayoutHorizontalSizingState>(id, layout->HorizontalSizing()),
        std::make_shared<const AutoLayoutVerticalSizingState>(id, layout->VerticalSizing()),
        std::make_shared<const AutoLayoutIncludeStrokesState>(id, layout->IncludeBorders()),
        std::make_shared<const AutoLayoutReverseZIndexState>(id, layout->IsItemReverseZIndex()),
        std::make_shared<const AutoLayoutTextBaselineState>(id, layout->IsTextBaselineAlignment()),
        std::make_shared<const AutoLayoutWrapState>(id, layout->IsWrap()),
        std::make_shared<const AutoLayoutWrapDistributeState>(id, layout->IsWrapDistribute()),
        std::make_shared<const AutoLayoutWrapSpacingState>(id, layout->WrapSpacing()),
    };
}

StatePtr MakeState::LayoutStretch(Layer& layer, Op& op) {
    layer.Affect(op.IsPerformed);
    return std::make_shared<const LayoutStretchState>(layer.Id(), layer.HasLayerFlag(Vaz::LayerFlags::LayoutStretch),
                                                      layer.HasLayerFlag(Vaz::LayerFlags::LayoutGrowStretch));
}

StatePtr MakeState::LayoutPosition(Layer& layer, Op& op) {
    layer.Affect(op.IsPerformed);
    return std::make_shared<const LayoutPositionState>(layer.Id(), layer.HasLayerFlag(Vaz::LayerFlags::LayoutFixPos));
}

StatePtr MakeState::LayoutMinMax(Layer& layer, Op& op) {
    layer.Affect(op.IsPerformed);
    const auto& p = layer.LayoutProperties();
    return std::make_shared<const LayoutMinMaxState>(layer.Id(), p.MinWidth, p.MinHeight, StoredLimit(p.MaxWidth),
                                                     StoredLimit(p.MaxHeight));
}

StatePtr MakeState::Rulers(Vaz::FrameLayer& frame) {
    return std::make_shared<const RulersState>(frame.Id(), frame.Rulers());
}

StatePtr MakeState::GridLayout(Vaz::FrameLayer& frame) {
    return std::make_shared<const GridLayoutState>(frame.Id(), Vaz::LayoutGrid::CloneList(*frame.Layouts()));
}

// ---- Handlers

namespace {

class LayoutStrategyHandler : public StateHandlerBase<LayoutStrategyState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const LayoutStrategyState& s) override {
        auto layer = GetLayer(Doc(), s.Id);
        auto* current = layer->LayoutStrategy();
        auto type = current ? current->StrategyType() : Vaz::LayoutStrategyType::None;
        // The same kind keeps its settings, which their own records restore.
        if (type == s.StrategyType) return;
        Vaz::LayoutHelper::ChangeLayoutStrategy(*layer, s.StrategyType);
        AffectAndRefresh(*layer);
    }
};

// One setting of the container's auto layout; a container without one is left alone.
template <class Record>
class AutoLayoutHandler : public StateHandlerBase<Record> {
public:
    using Set = void (*)(Vaz::AutoLayoutStrategy&, const Record&);
    AutoLayoutHandler(IUndoDoc& doc, Set set) : StateHandlerBase<Record>(doc), m_set(set) {}
    void ApplyState(const Record& s) override {
        auto layer = GetLayer(this->Doc(), s.Id);
        auto* layout = AutoLayoutOf(*layer);
        if (!layout) return;
        m_set(*layout, s);
        layer->InvalidateMeasure();
        StateHandlerCore::AffectAndRefresh(*layer);
    }

private:
    Set m_set;
};

template <class Record>
void AddAutoLayout(HandlerTable& table, IUndoDoc& doc, typename AutoLayoutHandler<Record>::Set set) {
    table.emplace(std::type_index(typeid(Record)), std::make_unique<AutoLayoutHandler<Record>>(doc, set));
}

class LayoutStretchHandler : public StateHandlerBase<LayoutStretchState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const LayoutStretchState& s) override {
        auto layer = GetLayer(Doc(), s.Id);
        layer->SetLayerFlag(Vaz::LayerFlags::LayoutStretch, s.IsStretch);
        layer->SetLayerFlag(Vaz::LayerFlags::LayoutGrowStretch, s.IsGrowStretch);
        RelayoutInParent(*layer);
        AffectAndRefresh(*layer);
    }
};

class LayoutPositionHandler : public StateHandlerBase<LayoutPositionState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const LayoutPositionState& s) override {
        auto layer = GetLayer(Doc(), s.Id);
        layer->SetLayerFlag(Vaz::LayerFlags::LayoutFixPos, s.IsPositionAbsolute);
        RelayoutInParent(*layer);
        AffectAndRefresh(*layer);
    }
};

class LayoutMinMaxHandler : public StateHandlerBase<LayoutMinMaxState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const LayoutMinMaxState& s) override {
        auto layer = GetLayer(Doc(), s.Id);
        auto& p = layer->LayoutProperties();
        p.MinWidth = s.MinWidth;
        p.MinHeight = s.MinHeight;
        p.MaxWidth = MaximumOf(s.MaxWidth);
        p.MaxHeight = MaximumOf(s.MaxHeight);
        RelayoutInParent(*layer);
        AffectAndRefresh(*layer);
    }
};

class RulersHandler : public StateHandlerBase<RulersState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const RulersState& s) override {
        auto frame = GetLayer<Vaz::FrameLayer>(Doc(), s.Id);
        frame->Rulers().ApplyPropertiesFrom(s.Rulers);
        AffectAndRefresh(*frame);
    }
};

class GridLayoutHandler : public StateHandlerBase<GridLayoutState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const GridLayoutState& s) override {
        auto frame = GetLayer<Vaz::FrameLayer>(Doc(), s.Id);
        frame->SetLayouts(Vaz::LayoutGrid::CloneList(*s.Layouts));
        AffectAndRefresh(*frame);
    }
};

} // namespace

void AddLayoutHandlers(HandlerTable& table, IUndoDoc& doc) {
    using A = Vaz::AutoLayoutStrategy;
    AddHandler<LayoutStrategyHandler, LayoutStrategyState>(table, doc);
    AddAutoLayout<AutoLayoutOrientationState>(
        table, doc, [](A& l, const AutoLayoutOrientationState& s) { l.SetOrientation(s.Orientation); });
    AddAutoLayout<AutoLayoutSpacingState>(table, doc,
                                          [](A& l, const AutoLayoutSpacingState& s) { l.SetSpacing(s.Spacing); });
    AddAutoLayout<AutoLayoutPaddingState>(table, doc,
                                          [](A& l, const AutoLayoutPaddingState& s) { l.SetPadding(s.Padding); });
    AddAutoLayout<AutoLayoutAlignmentState>(table, doc, [](A& l, const AutoLayoutAlignmentState& s) {
        l.SetHorizontalAlignment(s.Horizontal);
        l.SetVerticalAlignment(s.Vertical);
    });
    AddAutoLayout<AutoLayoutHorizontalSizingState>(
        table, doc, [](A& l, const AutoLayoutHorizontalSizingState& s) { l.SetHorizontalSizing(s.Mode); });
    AddAutoLayout<AutoLayoutVerticalSizingState>(
        table, doc, [](A& l, const AutoLayoutVerticalSizingState& s) { l.SetVerticalSizing(s.Mode); });
    AddAutoLayout<AutoLayoutIncludeStrokesState>(
        table, doc, [](A& l, const AutoLayoutIncludeStrokesState& s) { l.SetIncludeBorders(s.IncludeStrokes); });
    AddAutoLayout<AutoLayoutReverseZIndexState>(
        table, doc, [](A& l, const AutoLayoutReverseZIndexState& s) { l.SetIsItemReverseZIndex(s.IsReverse); });
    AddAutoLayout<AutoLayoutTextBaselineState>(
        table, doc, [](A& l, const AutoLayoutTextBaselineState& s) { l.SetIsTextBaselineAlignment(s.IsBaseline); });
    AddAutoLayout<AutoLayoutWrapState>(table, doc, [](A& l, const AutoLayoutWrapState& s) { l.SetIsWrap(s.IsWrap); });
    AddAutoLayout<AutoLayoutWrapDistributeState>(
        table, doc, [](A& l, const AutoLayoutWrapDistributeState& s) { l.SetIsWrapDistribute(s.IsWrapDistribute); });
    AddAutoLayout<AutoLayoutWrapSpacingState>(
        table, doc, [](A& l, const AutoLayoutWrapSpacingState& s) { l.SetWrapSpacing(s.WrapSpacing); });
    AddHandler<LayoutStretchHandler, LayoutStretchState>(table, doc);
    AddHandler<LayoutPositionHandler, LayoutPositionState>(table, doc);
    AddHandler<LayoutMinMaxHandler, LayoutMinMaxState>(table, doc);
    AddHandler<RulersHandler, RulersState>(table, doc);
    AddHandler<GridLayoutHandler, GridLayoutState>(table, doc);
}

} // namespace Ostrel::Undo
