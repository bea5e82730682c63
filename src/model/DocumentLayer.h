#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/threading/Blocker.h"
#include "fonts/IFontsDocument.h"
#include "model/IDoc.h"
#include "model/Layer.h"
#include "platform/base/Event.h"

namespace Ostrel::Vaz {

class ComponentsService;
class ForeignSharedStyle;
class ForeignVariable;
class PageLayer;
class VazColorAsset;
class VazGradientAsset;

// The root of a document's layer tree: its children are the pages. Holds the settings of the whole
// document (nudge steps, colour space, source version, whether it is built), two busy states: Loading
// (built or changed in bulk: no redraw requests) and Presenting (shown without editing overlays), and its
// components service. The document of a tab derives from it, gives the other per-document services and
// calls InitializeRoot once it is owned by a std::shared_ptr. Render thread only; the blockers are safe from
// any thread.
class DocumentLayer : public Layer, public IDoc, public Fonts::IFontsDocument {
public:
    static constexpr std::string_view DefaultName = "Untitled";

    ~DocumentLayer() override;
    using Layer::Dispose;

    LayerKind Kind() const override { return LayerKind::DocumentRoot; }
    DocumentLayer* Root() override { return this; }

    std::int16_t LargeNudge() const { return m_largeNudge; }
    void SetLargeNudge(std::int16_t value) { m_largeNudge = value; }
    std::int16_t SmallNudge() const { return m_smallNudge; }
    void SetSmallNudge(std::int16_t value) { m_smallNudge = value; }
    // One "SmallNudge" change for both steps (their setters do not notify).
    void RaiseNudgeChanged();

    Blocker& Loading() override { return m_loading; }
    Blocker& Presenting() { return m_presenting; }
    const std::shared_ptr<const void>& SourceVersion() const { return m_sourceVersion; }
    void SetSourceVersion(std::shared_ptr<const void> value) { m_sourceVersion = std::move(value); }
    bool IsBuilt() const { return m_isBuilt; }
    void SetIsBuilt(bool value) { m_isBuilt = value; }
    std::uint8_t ColorSpace() const { return m_colorSpace; }
    void SetColorSpace(std::uint8_t value) { m_colorSpace = value; }

    // Raised with the root after the document's own export settings were replaced.
    Event<DocumentLayer&>& ExportOptionsUpdated() { return m_exportOptionsUpdated; }
    // Raised with the root after SetId changed the id.
    Event<DocumentLayer&>& IdChanged() { return m_idChanged; }
    // Nothing when the id is the current one.
    void SetId(const Guid& id);

    // The children, each a page; InvalidCastException for a child that is not one.
    std::vector<std::shared_ptr<PageLayer>> Pages() const;
    // Appended hidden and not selected.
    void AddPage(const std::shared_ptr<PageLayer>& page);
    // -1 or an index beyond the end appends; visibility and selection are left as they are.
    void InsertPage(int index, const std::shared_ptr<PageLayer>& page);
    void RemovePage(const PageLayer& page);

    // The document's own components service (made by InitializeRoot): the registry that instances resolve
    // their components in, and the rebuilding of instances after their components changed.
    IComponentsService* ComponentsService() override;
    Vaz::ComponentsService& Components() { return *m_components; }

    // Every point lies in the document.
    bool ContainsPoint(bool boxOnly, Vector2 point, float tolerance) override;
    // A document root is never cloned: NotSupportedException.
    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& document) override;
    void CloneFill(Layer& target, bool keepIds, bool forInstance) override;
    void ApplyExportOptions(const ExportOptionList& options) override;

    // The document's workspace address, which the document of a tab gives; empty for a local document and
    // for a library document loaded for its styles, components and variables.
    virtual std::string WorkspaceUrl() const { return {}; }

    // The document's reusable colours and gradients, and the shared styles and colour variables it took
    // from libraries, each in the order they were added.
    std::vector<std::shared_ptr<VazColorAsset>>& ColorAssets() { return m_colorAssets; }
    std::vector<std::shared_ptr<VazGradientAsset>>& GradientAssets() { return m_gradientAssets; }
    std::vector<std::shared_ptr<ForeignSharedStyle>>& ForeignStyles() { return m_foreignStyles; }
    std::vector<std::shared_ptr<ForeignVariable>>& ForeignVariables() { return m_foreignVariables; }

    // A lost graphics device: every cached picture is rebuilt.
    void OnDeviceLost();

    // IFontsDocument: the base and run styles of every text layer of the pages.
    std::vector<std::shared_ptr<TextStyle>> UsedTextStyles() override;

protected:
    DocumentLayer();
    // Points the root at itself as its document, makes its components service (which flushes after every pass
    // of the document's layout service when that is a LayoutService) and follows the render service's device
    // loss. Call once, when the root is owned by a std::shared_ptr, before pages are added.
    void InitializeRoot();
    void Dispose(bool disposing) override;

private:
    Blocker m_loading;
    Blocker m_presenting;
    std::int16_t m_largeNudge = 10;
    std::int16_t m_smallNudge = 1;
    std::shared_ptr<const void> m_sourceVersion;
    bool m_isBuilt = false;
    std::uint8_t m_colorSpace = 0;
    Event<DocumentLayer&> m_exportOptionsUpdated;
    Event<DocumentLayer&> m_idChanged;
    Subscription m_deviceLost;
    std::unique_ptr<Vaz::ComponentsService> m_components;
    std::vector<std::shared_ptr<VazColorAsset>> m_colorAssets;
    std::vector<std::shared_ptr<VazGradientAsset>> m_gradientAssets;
    std::vector<std::shared_ptr<ForeignSharedStyle>> m_foreignStyles;
    std::vector<std::shared_ptr<ForeignVariable>> m_foreignVariables;
};

} // namespace Ostrel::Vaz
