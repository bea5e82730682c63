#include "undo/PrototypeStates.h"

#include "model/DocumentLayer.h"
#include "model/Flow.h"
#include "model/FrameLayer.h"
#include "model/IDoc.h"
#include "model/IPrototypingService.h"
#include "model/Layer.h"
#include "model/LayerFlags.h"
#include "undo/HandlerTable.h"
#include "undo/LayerLookup.h"
#include "undo/MakeState.h"

namespace Ostrel::Undo {

using namespace UndoBase;
using Vaz::Layer;

StatePtr MakeState::Link(Layer& layer, Op& op) {
    layer.Affect(op.IsPerformed);
    const auto& flows = *layer.Flows();
    std::optional<std::string> link;
    if (flows.size() == 1) link = Vaz::FlowLink::ToStoredText(flows.front());
    return std::make_shared<const LinkState>(layer.Id(), std::move(link));
}

StatePtr MakeState::FlowHome(Vaz::FrameLayer& frame) {
    return std::make_shared<const FlowHomeState>(frame.Id(), frame.FlowHome());
}

StatePtr MakeState::PrototypingFixPosition(Layer& layer) {
    return std::make_shared<const FixPositionState>(layer.Id(), layer.HasLayerFlag(Vaz::LayerFlags::FixPosition));
}

StatePtr MakeState::MaintainScrollPosition(Layer& layer) {
    return std::make_shared<const KeepScrollState>(layer.Id(), layer.HasLayerFlag(Vaz::LayerFlags::KeepScroll));
}

namespace {

// Gives the layer its links and lets the prototyping service know them again (a layer outside the tree is
// registered when it is attached).
void SetLinks(IUndoDoc& doc, Layer& layer, std::shared_ptr<const Vaz::FlowArray> flows) {
    layer.SetFlows(std::move(flows));
    auto* service = doc.DocumentRoot().PrototypingService();
    if (!service || !layer.ParentLayer()) return;
    service->UnregisterConnection(layer);
    service->TryRegisterConnection(layer);
}

class LinkHandler : public StateHandlerBase<LinkState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const LinkState& s) override {
        auto layer = GetLayer(Doc(), s.Id);
        std::optional<std::string_view> text;
        if (s.Link) text = *s.Link;
        SetLinks(Doc(), *layer, Vaz::FlowLink::Parse(text));
        AffectAndRefreshRender(*layer);
    }
};

class CreatePrototypingLinkHandler : public StateHandlerBase<CreatePrototypingLinkState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const CreatePrototypingLinkState& s) override {
        auto layer = GetLayer(Doc(), s.NodeId);
        SetLinks(Doc(), *layer, Vaz::FlowLink::Parse(std::string_view(s.FlowConnection.Destination)));
        AffectAndRefreshRender(*layer);
    }
};

class DeletePrototypingLinkHandler : public StateHandlerBase<DeletePrototypingLinkState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const DeletePrototypingLinkState& s) override {
        auto layer = GetLayer(Doc(), s.NodeId);
        SetLinks(Doc(), *layer, Vaz::FlowLink::Empty());
        AffectAndRefreshRender(*layer);
    }
};

class FlowHomeHandler : public StateHandlerBase<FlowHomeState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const FlowHomeState& s) override {
        GetLayer<Vaz::FrameLayer>(Doc(), s.Id)->SetFlowHome(s.IsFlowHome);
    }
};

class FixPositionHandler : public StateHandlerBase<FixPositionState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const FixPositionState& s) override {
        GetLayer(Doc(), s.Id)->SetLayerFlag(Vaz::LayerFlags::FixPosition, s.IsPositionFixed);
    }
};

class KeepScrollHandler : public StateHandlerBase<KeepScrollState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const KeepScrollState& s) override {
        GetLayer(Doc(), s.Id)->SetLayerFlag(Vaz::LayerFlags::KeepScroll, s.KeepScroll);
    }
};

} // namespace

void AddPrototypeHandlers(HandlerTable& table, IUndoDoc& doc) {
    AddHandler<LinkHandler, LinkState>(table, doc);
    AddHandler<CreatePrototypingLinkHandler, CreatePrototypingLinkState>(table, doc);
    AddHandler<DeletePrototypingLinkHandler, DeletePrototypingLinkState>(table, doc);
    AddHandler<FlowHomeHandler, FlowHomeState>(table, doc);
    AddHandler<FixPositionHandler, FixPositionState>(table, doc);
    AddHandler<KeepScrollHandler, KeepScrollState>(table, doc);
}

} // namespace Ostrel::Undo
