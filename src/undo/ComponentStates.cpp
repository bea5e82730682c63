#include "undo/ComponentStates.h"

#include "model/DocumentLayer.h"
#include "model/ILayersCollection.h"
#include "model/IRenderServiceBase.h"
#include "model/PageLayer.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ComponentsService.h"
#include "model/components/ForeignComponent.h"
#include "model/components/OverrideType.h"
#include "undo/HandlerTable.h"
#include "undo/LayerLookup.h"
#include "undo/LayerStates.h"
#include "undo/OperationService.h"

namespace Ostrel::Undo {

namespace {

// The document's registry of components when it keeps one.
Vaz::ComponentsService* ComponentsOf(IUndoDoc& doc) {
    return dynamic_cast<Vaz::ComponentsService*>(doc.DocumentRoot().ComponentsService());
}

// Looks the component up without failing: another kind or a missing id changes nothing.
std::shared_ptr<Vaz::ComponentLayer> FindComponent(IUndoDoc& doc, const Guid& id) {
    return std::dynamic_pointer_cast<Vaz::ComponentLayer>(FindLayer(doc, id));
}

class ComponentTypeHandler : public StateHandlerBase<ComponentTypeState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const ComponentTypeState& s) override {
        Doc().OperationService().ApplyState(
            ComponentTypeEnumState(s.NodeId, Vaz::ComponentTypes::ToType(s.ComponentType)));
    }
};

class ComponentNameHandler : public StateHandlerBase<ComponentNameState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const ComponentNameState& s) override {
        if (auto component = FindComponent(Doc(), s.Id)) component->SetName(s.Name);
    }
};

class ImportComponentHandler : public StateHandlerBase<ImportComponentState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const ImportComponentState& s) override {
        auto* components = ComponentsOf(Doc());
        if (!components || !s.Component || components->IsComponentRegistered(s.Component->ComponentId())) return;
        auto page = components->GetComponentsPage();
        if (!page) return;
        auto clone = std::dynamic_pointer_cast<Vaz::ComponentLayer>(
            s.Component->Clone(Doc().DocumentRoot().Document(), true, false));
        if (!clone) throw InvalidCastException("The imported component did not copy as a component");
        auto position = page->GetDefaultObjectCreatePosition();
        clone->SetPos(position.x, position.y);
        page->Layers().Add(clone);
    }
};

class SyncComponentHandler : public StateHandlerBase<SyncComponentState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const SyncComponentState& s) override {
        auto* components = ComponentsOf(Doc());
        if (!components || !s.ForeignComponent || !s.ForeignComponent->Component()) return;
        const auto& source = s.ForeignComponent->Component();
        auto registered = components->GetForeignComponent(source->GetComponentId());
        if (!registered || !registered->Component()) return;
        auto& layer = *registered->Component();
        std::vector<std::shared_ptr<Vaz::Layer>> old;
        for (const auto& child : layer.Layers()) old.push_back(child);
        for (const auto& child : old) {
            layer.Layers().Remove(*child);
            child->Dispose();
        }
        source->CloneFill(layer, true, false);
        bool changed = components->UpdateInstances(layer, true);
        layer.NotifyComponentChanged();
        if (changed)
            if (auto* render = Doc().DocumentRoot().RenderService()) render->Refresh(10);
    }
};

} // namespace

void AddLibraryComponentHandlers(HandlerTable& table, IUndoDoc& doc) {
    AddHandler<ComponentTypeHandler, ComponentTypeState>(table, doc);
    AddHandler<ComponentNameHandler, ComponentNameState>(table, doc);
    AddHandler<ImportComponentHandler, ImportComponentState>(table, doc);
    AddHandler<SyncComponentHandler, SyncComponentState>(table, doc);
}

} // namespace Ostrel::Undo
