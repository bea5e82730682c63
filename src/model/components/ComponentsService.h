#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/IComponentsService.h"
#include "model/components/ComponentsTree.h"
#include "model/components/ForeignComponent.h"
#include "platform/base/Event.h"

namespace Ostrel::Vaz {

class IDoc;
class InstanceLayer;
class LayoutService;
class PageLayer;

// The read side of a document's components: the registry of components by component id (local ones and
// the copies of library components), the registry of those copies, and the slash-named tree of the local
// ones. Render thread only.
class ComponentsStorage : public IComponentsService {
public:
    ComponentsStorage();
    ~ComponentsStorage() override;

    // ---- Registry
    // Registers an attached component under its id; an id already held keeps its first component.
    void RegisterComponent(ComponentLayer& component) override;
    void UnregisterComponent(ComponentLayer& component) override;
    std::shared_ptr<ComponentLayer> GetComponent(const std::optional<Guid>& id) override;
    bool IsComponentRegistered(const std::optional<Guid>& id) const;
    // The local components (not copies of library ones), in registration order.
    std::vector<std::shared_ptr<ComponentLayer>> DocumentComponents() const;
    // The components grouped with this one (its states), its own included.
    std::vector<std::shared_ptr<ComponentLayer>> GetStates(const std::shared_ptr<ComponentLayer>& component);

    // ---- Copies of library components
    // Registers each copy unless its id is already held as a copy (then it is kept aside as a duplicate).
    void RegisterForeignComponents(std::span<const std::shared_ptr<ForeignComponent>> components);
    std::shared_ptr<ForeignComponent> GetForeignComponent(const Guid& id) const;
    std::vector<std::shared_ptr<ForeignComponent>> ForeignComponents() const;

    // Raised for local components only.
    Event<ComponentLayer&>& ComponentRegistered() { return m_registered; }
    Event<ComponentLayer&>& ComponentUnregistered() { return m_unregistered; }

    ComponentsTree& Tree() { return m_tree; }

    void Dispose();

private:
    struct Entry {
        Guid Id;
        std::weak_ptr<ComponentLayer> Component;
    };
    std::vector<Entry> m_order;
    std::unordered_map<Guid, std::weak_ptr<ComponentLayer>> m_components;
    std::vector<Guid> m_foreignOrder;
    std::unordered_map<Guid, std::shared_ptr<ForeignComponent>> m_foreign;
    std::vector<std::shared_ptr<ForeignComponent>> m_duplicates;
    Event<ComponentLayer&> m_registered;
    Event<ComponentLayer&> m_unregistered;
    Subscription m_treeRegistered;
    Subscription m_treeUnregistered;
    ComponentsTree m_tree;
};

// A document's components service: records which components changed, rebuilds their instances at the
// next settling point (after a layout pass, an undo or redo, a received change), walks the change up
// through the components that contain those instances and redraws once; builds each page's instances the
// first time the page is shown. Render thread only.
class ComponentsService final : public ComponentsStorage {
public:
    explicit ComponentsService(std::weak_ptr<IDoc> document);
    ~ComponentsService() override;

    // Flushes after every pass of the layout service.
    void AttachLayoutService(LayoutService& layout);

    void TryPushAsComponentChange(Layer& layer) override;
    // Rebuilds the instances of every component changed since the last flush, then retries the instances
    // and pages whose rebuild failed before.
    void UpdatePendingInstances();
    // Rebuilds the instances of the component (and, recursively, of the components holding them); true
    // when there were instances to rebuild.
    bool UpdateInstances(ComponentLayer& component, bool recursive);
    // Builds the page's instances that are not built yet, once per page. An instance that fails is logged
    // and retried with its page on the next flush.
    void RebuildAllInstancesOnPage(Layer& page);
    bool AreInstancesBuilt(const Layer& page) const;

    // Hooks of the document: after undo, redo, restore or a received change (`layoutPassQueued`: a layout
    // pass is coming and will flush), and after the selected page changed.
    void OnOperationPerformed(bool layoutPassQueued);
    void OnSelectedPageChanged(Layer* page, bool documentBuilt);

    // The first page flagged as components page, else the first named exactly "Components"; null when none.
    std::shared_ptr<PageLayer> GetComponentsPage() const;
    // The components page, or a new one named "Components" and flagged as such, appended to the document's
    // pages (created set). Null, with nothing created, when the document has no root to hold pages.
    std::shared_ptr<PageLayer> GetOrCreateComponentPage(bool& created);

    Event<ComponentsService&, std::span<const std::shared_ptr<InstanceLayer>>>& InstancesChanged() {
        return m_instancesChanged;
    }
    void OnInstancesChanged(std::span<const std::shared_ptr<InstanceLayer>> instances) {
        m_instancesChanged.Raise(*this, instances);
    }

    std::size_t PendingCount() const { return m_pending.size(); }

private:
    bool RebuildOne(InstanceLayer& instance);

    std::weak_ptr<IDoc> m_document;
    std::vector<Guid> m_pending;
    std::unordered_set<Guid> m_pendingSet;
    std::unordered_set<Guid> m_builtPages;
    std::vector<std::weak_ptr<Layer>> m_failedPages;
    std::vector<std::weak_ptr<InstanceLayer>> m_failedInstances;
    std::vector<const ComponentLayer*> m_updating;
    Subscription m_layoutSubscription;
    Event<ComponentsService&, std::span<const std::shared_ptr<InstanceLayer>>> m_instancesChanged;
};

} // namespace Ostrel::Vaz
