// The components registry, change tracking and instance rebuilding of a document.
#include "model/components/ComponentsService.h"

#include <algorithm>

#include "app/logging/Logger.h"
#include "model/DocumentLayer.h"
#include "model/IDoc.h"
#include "model/ILayersCollection.h"
#include "model/IRenderServiceBase.h"
#include "model/LayersBag.h"
#include "model/PageLayer.h"
#include "model/components/ComponentLayer.h"
#include "model/components/InstanceLayer.h"
#include "model/layout/LayoutService.h"

namespace Ostrel::Vaz {

namespace {

std::shared_ptr<ComponentLayer> SharedComponent(ComponentLayer& component) {
    return std::static_pointer_cast<ComponentLayer>(std::static_pointer_cast<Layer>(component.shared_from_this()));
}

Layer* OutermostPage(Layer& layer) {
    Layer* page = nullptr;
    for (Layer* p = &layer; p; p = p->ParentLayer()) {
        if (p->Kind() == LayerKind::Page) page = p;
    }
    return page;
}

} // namespace

// ---- Storage

ComponentsStorage::ComponentsStorage() {
    m_treeRegistered = m_registered.Subscribe([this](ComponentLayer& c) { m_tree.Add(SharedComponent(c), false); });
    m_treeUnregistered = m_unregistered.Subscribe([this](ComponentLayer& c) { m_tree.Remove(SharedComponent(c)); });
}

ComponentsStorage::~ComponentsStorage() { Dispose(); }

void ComponentsStorage::Dispose() {
    m_treeRegistered.Reset();
    m_treeUnregistered.Reset();
    m_tree.Dispose();
    for (const auto& duplicate : m_duplicates) duplicate->Dispose();
    m_duplicates.clear();
}

void ComponentsStorage::RegisterComponent(ComponentLayer& component) {
    // Copies of library components enter the registry only through RegisterForeignComponents.
    if (component.IsForeignComponent()) return;
    const Guid& id = component.GetComponentId();
    if (auto it = m_components.find(id); it != m_components.end() && !it->second.expired()) return;
    m_components[id] = SharedComponent(component);
    std::erase_if(m_order, [&](const Entry& e) { return e.Id == id; });
    m_order.push_back({id, SharedComponent(component)});
    if (!m_foreign.contains(id)) m_registered.Raise(component);
}

void ComponentsStorage::UnregisterComponent(ComponentLayer& component) {
    const Guid& id = component.GetComponentId();
    auto it = m_components.find(id);
    if (it == m_components.end() || it->second.lock().get() != &component) return;
    m_components.erase(it);
    std::erase_if(m_order, [&](const Entry& e) { return e.Id == id; });
    if (!m_foreign.contains(id)) m_unregistered.Raise(component);
}

std::shared_ptr<ComponentLayer> ComponentsStorage::GetComponent(const std::optional<Guid>& id) {
    if (!id) return nullptr;
    auto it = m_components.find(*id);
    return it == m_components.end() ? nullptr : it->second.lock();
}

bool ComponentsStorage::IsComponentRegistered(const std::optional<Guid>& id) const {
    if (!id) return false;
    auto it = m_components.find(*id);
    return it != m_components.end() && !it->second.expired();
}

std::vector<std::shared_ptr<ComponentLayer>> ComponentsStorage::DocumentComponents() const {
    std::vector<std::shared_ptr<ComponentLayer>> result;
    for (const auto& entry : m_order) {
        if (m_foreign.contains(entry.Id)) continue;
        if (auto component = entry.Component.lock()) result.push_back(std::move(component));
    }
    return result;
}

std::vector<std::shared_ptr<ComponentLayer>> ComponentsStorage::GetStates(
    const std::shared_ptr<ComponentLayer>& component) {
    std::vector<std::shared_ptr<ComponentLayer>> result;
    for (const auto& node : m_tree.FindNeighbors(component)) result.push_back(node->Item());
    return result;
}

void ComponentsStorage::RegisterForeignComponents(std::span<const std::shared_ptr<ForeignComponent>> components) {
    for (const auto& foreign : components) {
        if (!foreign || !foreign->Component()) continue;
        const Guid& id = foreign->Component()->GetComponentId();
        if (m_foreign.contains(id)) {
            if (m_foreign[id] != foreign) m_duplicates.push_back(foreign);
            continue;
        }
        m_foreign.emplace(id, foreign);
        m_foreignOrder.push_back(id);
        // A copy enters the component registry without an announcement.
        if (auto held = m_components.find(id); held != m_components.end() && !held->second.expired()) continue;
        m_components[id] = foreign->Component();
        m_order.push_back({id, foreign->Component()});
    }
}

std::shared_ptr<ForeignComponent> ComponentsStorage::GetForeignComponent(const Guid& id) const {
    auto it = m_foreign.find(id);
    return it == m_foreign.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<ForeignComponent>> ComponentsStorage::ForeignComponents() const {
    std::vector<std::shared_ptr<ForeignComponent>> result;
    for (const Guid& id : m_foreignOrder) result.push_back(m_foreign.at(id));
    return result;
}

// ---- Service

ComponentsService::ComponentsService(std::weak_ptr<IDoc> document) : m_document(std::move(document)) {}

ComponentsService::~ComponentsService() = default;

void ComponentsService::AttachLayoutService(LayoutService& layout) {
    m_layoutSubscription = layout.LayoutUpdated().Subscribe([this](LayoutService&) { UpdatePendingInstances(); });
}

void ComponentsService::TryPushAsComponentChange(Layer& layer) {
    for (Layer* p = &layer; p; p = p->ParentLayer()) {
        if (p->Kind() == LayerKind::Page) return;
        if (auto* component = dynamic_cast<ComponentLayer*>(p)) {
            if (m_pendingSet.insert(component->Id()).second) {
                m_pending.push_back(component->Id());
                component->SetVersion(component->Version() + 1);
            }
            return;
        }
    }
}

bool ComponentsService::RebuildOne(InstanceLayer& instance) {
    try {
        instance.Rebuild();
        return true;
    } catch (const std::exception& e) {
        Logger::Log(e);
        m_failedInstances.push_back(
            std::static_pointer_cast<InstanceLayer>(std::static_pointer_cast<Layer>(instance.shared_from_this())));
        return false;
    }
}

void ComponentsService::UpdatePendingInstances() {
    bool changed = false;
    if (!m_pending.empty()) {
        auto doc = m_document.lock();
        std::vector<Guid> pending;
        pending.swap(m_pending);
        m_pendingSet.clear();
        for (const Guid& id : pending) {
            auto layer = doc ? doc->LayersBag().Get(id) : nullptr;
            auto* component = dynamic_cast<ComponentLayer*>(layer.get());
            if (!component) continue;
            if (UpdateInstances(*component, true)) changed = true;
            component->NotifyComponentChanged();
        }
    }
    // Rebuilds that failed on an earlier pass are tried again, once per pass.
    auto failed = std::move(m_failedInstances);
    m_failedInstances.clear();
    for (const auto& weak : failed) {
        if (auto instance = weak.lock(); instance && !instance->IsDisposed()) changed |= RebuildOne(*instance);
    }
    auto pages = std::move(m_failedPages);
    m_failedPages.clear();
    for (const auto& weak : pages) {
        if (auto page = weak.lock()) {
            m_builtPages.erase(page->Id());
            RebuildAllInstancesOnPage(*page);
            changed = true;
        }
    }
    if (!changed) return;
    if (auto doc = m_document.lock(); doc && doc->RenderService()) doc->RenderService()->Refresh(10);
}

bool ComponentsService::UpdateInstances(ComponentLayer& component, bool recursive) {
    if (!IsComponentRegistered(component.GetComponentId())) return false;
    if (std::find(m_updating.begin(), m_updating.end(), &component) != m_updating.end()) {
        Logger::Log("Component \"" + component.Name() +
                        "\" contains an instance of itself; its instances are not "
                        "updated again.",
                    LogStatus::Fail, "Components ");
        return false;
    }
    std::vector<std::shared_ptr<InstanceLayer>> instances;
    for (auto& instance : component.Instances()) {
        if (!instance->IsComponentGenerated() ||
            dynamic_cast<const OverriddenComponentLink*>(instance->ComponentLink().get()))
            instances.push_back(std::move(instance));
    }
    if (instances.empty()) return false;
    m_updating.push_back(&component);
    for (const auto& instance : instances) {
        if (instance->IsDisposed()) continue;
        InstanceLayer* top = nullptr;
        for (Layer* p = instance->ParentLayer(); p; p = p->ParentLayer()) {
            if (auto* outer = dynamic_cast<InstanceLayer*>(p)) top = outer;
        }
        InstanceLayer* target = instance.get();
        if (auto master = instance->ClonedFrom(); top && master) {
            const Guid& masterId = master->Id();
            for (const auto& item : top->Overrides()) {
                const auto& path = item->TargetIds();
                if (std::find(path.begin(), path.end(), masterId) != path.end()) {
                    target = top;
                    break;
                }
            }
        }
        RebuildOne(*target);
        if (!recursive) continue;
        for (Layer* p = instance->ParentLayer(); p; p = p->ParentLayer()) {
            if (auto* holder = dynamic_cast<ComponentLayer*>(p)) {
                UpdateInstances(*holder, true);
                holder->NotifyComponentChanged();
                break;
            }
        }
    }
    m_updating.pop_back();
    return true;
}

bool ComponentsService::AreInstancesBuilt(const Layer& page) const { return m_builtPages.contains(page.Id()); }

void ComponentsService::RebuildAllInstancesOnPage(Layer& page) {
    if (!m_builtPages.insert(page.Id()).second) return;
    std::vector<std::shared_ptr<InstanceLayer>> instances;
    std::vector<Layer*> pending{&page};
    while (!pending.empty()) {
        Layer* layer = pending.back();
        pending.pop_back();
        if (layer->IsComponentGenerated()) continue;
        if (auto* instance = dynamic_cast<InstanceLayer*>(layer))
            instances.push_back(
                std::static_pointer_cast<InstanceLayer>(std::static_pointer_cast<Layer>(instance->shared_from_this())));
        const auto& children = layer->Layers();
        for (int i = children.Count() - 1; i >= 0; --i) pending.push_back(children.At(i).get());
    }
    bool failed = false;
    for (const auto& instance : instances) {
        if (instance->IsBuilt() || OutermostPage(*instance) == nullptr || OutermostPage(*instance)->Id() != page.Id())
            continue;
        try {
            instance->Rebuild();
        } catch (const std::exception& e) {
            Logger::Log(e);
            failed = true;
        }
    }
    if (failed) m_failedPages.push_back(std::static_pointer_cast<Layer>(page.shared_from_this()));
}

void ComponentsService::OnOperationPerformed(bool layoutPassQueued) {
    if (!layoutPassQueued) UpdatePendingInstances();
}

void ComponentsService::OnSelectedPageChanged(Layer* page, bool documentBuilt) {
    if (documentBuilt && page) RebuildAllInstancesOnPage(*page);
}

std::shared_ptr<PageLayer> ComponentsService::GetComponentsPage() const {
    auto doc = m_document.lock();
    DocumentLayer* root = doc ? doc->Root() : nullptr;
    if (!root) return nullptr;
    auto pages = root->Pages();
    for (const auto& page : pages) {
        if (page->IsComponentPage()) return page;
    }
    for (const auto& page : pages) {
        if (page->Name() == "Components") return page;
    }
    return nullptr;
}

std::shared_ptr<PageLayer> ComponentsService::GetOrCreateComponentPage(bool& created) {
    created = false;
    if (auto page = GetComponentsPage()) return page;
    auto doc = m_document.lock();
    DocumentLayer* root = doc ? doc->Root() : nullptr;
    if (!root) return nullptr;
    auto page = std::make_shared<PageLayer>(doc);
    page->SetName("Components");
    page->SetIsComponentPage(true);
    // Appended hidden and not selected, like every added page: showing a page is the navigation's work.
    root->AddPage(page);
    created = true;
    return page;
}

} // namespace Ostrel::Vaz
