// Copies of library components and the components a set of instances needs.
#include "model/components/ForeignComponentsService.h"

#include "model/IDoc.h"
#include "model/ILayersCollection.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ComponentsService.h"
#include "model/components/InstanceLayer.h"

namespace Ostrel::Vaz {

namespace {

template <class Fn>
void ForEachLayer(Layer& root, Fn&& fn) {
    std::vector<Layer*> pending{&root};
    while (!pending.empty()) {
        Layer* layer = pending.back();
        pending.pop_back();
        fn(*layer);
        const auto& children = layer->Layers();
        for (int i = children.Count() - 1; i >= 0; --i) pending.push_back(children.At(i).get());
    }
}

ComponentsService* ServiceOf(const std::shared_ptr<IDoc>& doc) {
    return doc ? dynamic_cast<ComponentsService*>(doc->ComponentsService()) : nullptr;
}

} // namespace

bool ForeignComponentsService::Collected::Add(const std::shared_ptr<ComponentLayer>& component) {
    if (!component || !seen.insert(component.get()).second) return false;
    order.push_back(component);
    return true;
}

ForeignComponentsService::ForeignComponentsService(std::weak_ptr<IDoc> document, ComponentsService& components)
    : m_document(document), m_components(components), m_library(std::make_shared<LibraryLayer>(document)) {
    m_library->SetInsideDocument(true);
}

ForeignComponentsService::~ForeignComponentsService() = default;

void ForeignComponentsService::Dispose() { m_library->Dispose(); }

void ForeignComponentsService::Initialize(std::span<const std::shared_ptr<ForeignComponent>> components) {
    for (const auto& foreign : components) {
        if (!foreign || !foreign->Component()) continue;
        if (!m_library->Layers().Contains(*foreign->Component())) m_library->Layers().AddSilent(foreign->Component());
        m_components.RegisterForeignComponents(std::span(&foreign, 1));
    }
    // Links inside the copies now resolve to the document's copies rather than to the library.
    for (const auto& foreign : components) {
        if (!foreign || !foreign->Component()) continue;
        ForEachLayer(*foreign->Component(), [](Layer& layer) {
            if (auto* instance = dynamic_cast<InstanceLayer*>(&layer)) instance->RefreshLink();
        });
    }
}

void ForeignComponentsService::BuildUninitialized() {
    for (const auto& foreign : m_components.ForeignComponents()) {
        ForEachLayer(*foreign->Component(), [](Layer& layer) {
            if (auto* instance = dynamic_cast<InstanceLayer*>(&layer); instance && !instance->IsBuilt())
                instance->Rebuild();
        });
    }
}

void ForeignComponentsService::CollectLinksRecursive(Collected& set, const IComponentLink& link) {
    if (auto* overridden = dynamic_cast<const OverriddenComponentLink*>(&link)) {
        for (const auto& component : {overridden->Component(), overridden->ReplacedComponent()}) {
            if (set.Add(component)) CollectLinksInsideComponentRecursive(set, *component);
        }
    } else if (auto component = link.Component(); component && dynamic_cast<const ComponentLayer*>(&link)) {
        if (set.Add(component)) CollectLinksInsideComponentRecursive(set, *component);
    }
}

void ForeignComponentsService::CollectLinksInsideComponentRecursive(Collected& set, ComponentLayer& component) {
    std::vector<std::shared_ptr<InstanceLayer>> instances;
    ForEachLayer(component, [&](Layer& layer) {
        if (auto* instance = dynamic_cast<InstanceLayer*>(&layer))
            instances.push_back(
                std::static_pointer_cast<InstanceLayer>(std::static_pointer_cast<Layer>(instance->shared_from_this())));
    });
    for (const auto& instance : instances) {
        if (!instance->IsBuilt()) instance->Rebuild();
        CollectLinksRecursive(set, *instance->ComponentLink());
    }
}

std::vector<std::shared_ptr<ComponentLayer>> ForeignComponentsService::CollectUsedForeignComponentsRecursive(
    ComponentLayer& component) {
    Collected set;
    ForEachLayer(component, [&](Layer& layer) {
        if (auto* instance = dynamic_cast<InstanceLayer*>(&layer))
            CollectLinksRecursive(set, *instance->ComponentLink());
    });
    return set.order;
}

std::shared_ptr<const LibInfo> ForeignComponentsService::GetLib(const LibInfo& record) {
    for (const auto& lib : m_libraries) {
        if (lib->Id == record.Id) return lib;
    }
    m_libraries.push_back(std::make_shared<const LibInfo>(record));
    return m_libraries.back();
}

std::shared_ptr<const LibInfo> ForeignComponentsService::GetLib(const IDoc& library) {
    const auto* root = dynamic_cast<const Layer*>(&library);
    LibInfo record;
    if (root) {
        record.Id = root->Id();
        record.Name = root->Name();
    }
    return GetLib(record);
}

std::shared_ptr<ComponentLayer> ForeignComponentsService::CloneComponentFromLibrary(const ComponentLayer& component) {
    auto doc = m_document.lock();
    auto copy =
        std::static_pointer_cast<ComponentLayer>(const_cast<ComponentLayer&>(component).Clone(doc, true, false));
    copy->SetIsForeignComponent(true);
    m_library->Layers().AddSilent(copy);
    ForEachLayer(*copy, [](Layer& layer) {
        if (auto* instance = dynamic_cast<InstanceLayer*>(&layer)) instance->RefreshLink();
    });
    return copy;
}

std::shared_ptr<ForeignComponent> ForeignComponentsService::GetOrMakeForeignComponentNode(
    const std::shared_ptr<ComponentLayer>& component) {
    const Guid& id = component->GetComponentId();
    if (auto held = m_components.GetForeignComponent(id)) return held;
    // A copy left unregistered by an earlier call that failed is taken instead of copying again.
    std::shared_ptr<ComponentLayer> copy;
    for (const auto& child : m_library->Layers()) {
        auto* existing = dynamic_cast<ComponentLayer*>(child.get());
        if (existing && existing->GetComponentId() == id) {
            copy = std::static_pointer_cast<ComponentLayer>(child);
            break;
        }
    }
    if (!copy) copy = CloneComponentFromLibrary(*component);
    std::shared_ptr<const LibInfo> library;
    auto libraryDoc = component->Document();
    if (component->IsForeignComponent()) {
        if (auto* service = ServiceOf(libraryDoc)) {
            if (auto origin = service->GetForeignComponent(id); origin && origin->Library())
                library = GetLib(*origin->Library());
        }
    }
    if (!library) library = libraryDoc ? GetLib(*libraryDoc) : GetLib(LibInfo{});
    return std::make_shared<ForeignComponent>(library, copy);
}

Task<std::vector<std::shared_ptr<ForeignComponent>>> ForeignComponentsService::CreateForeignComponents(
    std::span<const std::shared_ptr<ComponentLayer>> components) {
    try {
        Collected all;
        std::vector<std::shared_ptr<ComponentLayer>> used;
        for (const auto& component : components) {
            auto nested = CollectUsedForeignComponentsRecursive(*component);
            used.insert(used.end(), nested.begin(), nested.end());
        }
        for (const auto& component : components) all.Add(component);
        for (const auto& component : used) all.Add(component);
        std::vector<std::shared_ptr<ForeignComponent>> result;
        for (const auto& component : all.order) {
            if (m_components.GetComponent(component->GetComponentId())) continue;
            result.push_back(GetOrMakeForeignComponentNode(component));
        }
        return Task<std::vector<std::shared_ptr<ForeignComponent>>>::FromResult(std::move(result));
    } catch (...) {
        return Task<std::vector<std::shared_ptr<ForeignComponent>>>::FromException(std::current_exception());
    }
}

std::vector<std::shared_ptr<ForeignComponent>> ForeignComponentsService::GetUsedForeignComponentLayers(
    std::span<const std::shared_ptr<InstanceLayer>> instances) {
    if (m_components.ForeignComponents().empty()) return {};
    Collected set;
    for (const auto& instance : instances) CollectLinksRecursive(set, *instance->ComponentLink());
    std::vector<std::shared_ptr<ForeignComponent>> result;
    for (const auto& component : set.order) {
        if (auto foreign = m_components.GetForeignComponent(component->GetComponentId())) result.push_back(foreign);
    }
    return result;
}

} // namespace Ostrel::Vaz
