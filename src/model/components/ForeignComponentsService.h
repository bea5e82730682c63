#pragma once

#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "model/Layer.h"
#include "model/components/ForeignComponent.h"
#include "platform/base/Task.h"

namespace Ostrel::Vaz {

class ComponentLayer;
class ComponentsService;
class IComponentLink;
class InstanceLayer;

// The hidden holder of a document's copies of library components: inside the document, on no page.
class LibraryLayer final : public Layer {
public:
    explicit LibraryLayer(std::weak_ptr<IDoc> document) : Layer(std::move(document), true) {}
    using Layer::Dispose;
    LayerKind Kind() const override { return LayerKind::LibraryRoot; }

protected:
    void Dispose(bool disposing) override { Layer::Dispose(disposing); }
};

// Makes and keeps a document's copies of library components: copies keep the library's layer ids and
// component ids, so instance links resolve alike in the library and in every document using it. Render
// thread only.
class ForeignComponentsService {
public:
    ForeignComponentsService(std::weak_ptr<IDoc> document, ComponentsService& components);
    ~ForeignComponentsService();

    const std::shared_ptr<LibraryLayer>& Library() const { return m_library; }

    // Adopts the copies under the library layer and registers them (a copy whose id is held stays out).
    void Initialize(std::span<const std::shared_ptr<ForeignComponent>> components);
    // Builds every unbuilt instance inside the registered copies.
    void BuildUninitialized();
    // Copies the library components, and those their instances use, that the document does not have yet.
    // The copies are placed under the library layer but not registered (the caller's import does that).
    Task<std::vector<std::shared_ptr<ForeignComponent>>> CreateForeignComponents(
        std::span<const std::shared_ptr<ComponentLayer>> components);
    // The components the instances inside `component` link to, directly or through nested components.
    std::vector<std::shared_ptr<ComponentLayer>> CollectUsedForeignComponentsRecursive(ComponentLayer& component);
    // The registered copy of the library component, else a new copy recorded against its library.
    std::shared_ptr<ForeignComponent> GetOrMakeForeignComponentNode(const std::shared_ptr<ComponentLayer>& component);
    std::shared_ptr<ComponentLayer> CloneComponentFromLibrary(const ComponentLayer& component);
    // The registered copies the instances use, directly or nested.
    std::vector<std::shared_ptr<ForeignComponent>> GetUsedForeignComponentLayers(
        std::span<const std::shared_ptr<InstanceLayer>> instances);

    // The record of a library document (by the document root's id and name), made on first use.
    std::shared_ptr<const LibInfo> GetLib(const IDoc& library);
    std::shared_ptr<const LibInfo> GetLib(const LibInfo& record);

    void Dispose();

private:
    struct Collected {
        std::vector<std::shared_ptr<ComponentLayer>> order;
        std::unordered_set<const ComponentLayer*> seen;
        bool Add(const std::shared_ptr<ComponentLayer>& component);
    };
    void CollectLinksRecursive(Collected& set, const IComponentLink& link);
    void CollectLinksInsideComponentRecursive(Collected& set, ComponentLayer& component);

    std::weak_ptr<IDoc> m_document;
    ComponentsService& m_components;
    std::shared_ptr<LibraryLayer> m_library;
    std::vector<std::shared_ptr<const LibInfo>> m_libraries;
};

} // namespace Ostrel::Vaz
