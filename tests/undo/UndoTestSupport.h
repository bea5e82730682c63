// A document with real undo and operation services, a selection, a page switch and a viewport, and a
// structural dump of its layer tree for exact before/after comparisons.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/SKRect.h"
#include "model/DocumentLayer.h"
#include "model/Flow.h"
#include "model/GroupLayer.h"
#include "model/ILayersCollection.h"
#include "model/ModelTestSupport.h"
#include "model/PageLayer.h"
#include "model/RectangleLayer.h"
#include "model/StyleService.h"
#include "model/StyledLayer.h"
#include "model/components/ComponentsService.h"
#include "style/VazFill.h"
#include "style/VazStyle.h"
#include "undo/IUndoDoc.h"
#include "undo/OpBase.h"
#include "undo/OperationService.h"
#include "undo/UndoService.h"

namespace Ostrel::Undo::Testing {

using Vaz::Testing::TestComponentsService;
using Vaz::Testing::TestLayoutService;
using Vaz::Testing::TestPrototypingService;
using Vaz::Testing::TestRenderService;

class UndoTestDocument : public Vaz::DocumentLayer, public IUndoDoc {
public:
    static std::shared_ptr<UndoTestDocument> Make() {
        auto doc = std::make_shared<UndoTestDocument>();
        doc->InitializeRoot();
        doc->m_undo = std::make_unique<Undo::UndoService>(*doc);
        doc->m_operations = std::make_unique<Undo::OperationService>(*doc, *doc->m_undo);
        return doc;
    }

    // IDoc
    Vaz::ILayoutService* LayoutService() override { return &layout; }
    Vaz::IRenderServiceBase* RenderService() override { return &render; }
    Vaz::IComponentsService* ComponentsService() override {
        return realComponents ? static_cast<Vaz::IComponentsService*>(realComponents.get()) : &components;
    }
    // Gives the document the real components service (registry of components, instance updates).
    void UseRealComponents() { realComponents = std::make_unique<Vaz::ComponentsService>(Self()); }
    Vaz::IPrototypingService* PrototypingService() override { return &prototyping; }
    Vaz::IStyleService* StyleService() override { return &styles; }
    Vaz::LayersBag& LayersBag() override { return bag; }

    // IUndoDoc
    Vaz::DocumentLayer& DocumentRoot() override { return *this; }
    Undo::UndoService& UndoService() override { return *m_undo; }
    Undo::OperationService& OperationService() override { return *m_operations; }
    std::shared_ptr<Vaz::PageLayer> SelectedPage() override { return selectedPage.lock(); }
    void SetSelectedPage(const std::shared_ptr<Vaz::PageLayer>& page) override {
        selectedPage = page;
        ++pageSwitches;
    }
    std::vector<std::shared_ptr<Vaz::Layer>> SelectedLayers() override {
        std::vector<std::shared_ptr<Vaz::Layer>> live;
        for (const auto& weak : selection)
            if (auto layer = weak.lock()) live.push_back(layer);
        return live;
    }
    void Select(const std::vector<std::shared_ptr<Vaz::Layer>>& layers) override {
        selection.assign(layers.begin(), layers.end());
    }
    gfx::SKRect VisibleArea() override { return visibleArea; }
    void ZoomToArea(const gfx::SKRect& area, bool) override {
        visibleArea = area;
        ++zooms;
    }
    Vaz::CanvasEditMode EditMode() override { return editMode; }
    bool IsCloudEditable() override { return cloud; }
    bool IsExportOnly() override { return exportOnly; }

    // A page of this document, added last and selected when it is the first.
    std::shared_ptr<Vaz::PageLayer> NewPage(const std::string& name = "Page") {
        auto page = std::make_shared<Vaz::PageLayer>(Self());
        page->SetName(name);
        InsertPage(-1, page);
        if (!selectedPage.lock()) selectedPage = page;
        return page;
    }
    std::shared_ptr<Vaz::IDoc> Self() { return std::dynamic_pointer_cast<Vaz::IDoc>(shared_from_this()); }

    // A rectangle of the document at (x, y) with one solid fill.
    std::shared_ptr<Vaz::RectangleLayer> Rect(const std::string& name, float x, float y, float w, float h,
                                              gfx::SKColor color = gfx::SKColor{0xFF336699u}) {
        auto layer = std::make_shared<Vaz::RectangleLayer>(Self());
        layer->SetName(name);
        layer->SetSize({w, h});
        layer->UpdatePaths();
        layer->SetPos(x, y);
        layer->Style().AddFill(std::make_shared<VazFill>(color));
        return layer;
    }
    std::shared_ptr<Vaz::GroupLayer> Group(const std::string& name, float x = 0, float y = 0) {
        auto layer = std::make_shared<Vaz::GroupLayer>(Self());
        layer->SetName(name);
        layer->SetPos(x, y);
        return layer;
    }

    TestRenderService render;
    TestLayoutService layout;
    TestComponentsService components;
    std::unique_ptr<Vaz::ComponentsService> realComponents;
    TestPrototypingService prototyping;
    Vaz::StyleService styles;
    Vaz::LayersBag bag;
    std::weak_ptr<Vaz::PageLayer> selectedPage;
    std::vector<std::weak_ptr<Vaz::Layer>> selection;
    gfx::SKRect visibleArea{0, 0, 1000, 1000};
    Vaz::CanvasEditMode editMode = Vaz::CanvasEditMode::None;
    bool cloud = false;
    bool exportOnly = false;
    int pageSwitches = 0;
    int zooms = 0;

private:
    std::unique_ptr<Undo::UndoService> m_undo;
    std::unique_ptr<Undo::OperationService> m_operations;
};

// Makes the document the current one of the commands for the test's lifetime.
struct CurrentDocumentScope {
    explicit CurrentDocumentScope(std::shared_ptr<IUndoDoc> doc) {
        OpBase::SetCurrentDocumentSource([doc] { return doc; });
    }
    ~CurrentDocumentScope() { OpBase::SetCurrentDocumentSource(nullptr); }
};

// Every layer of the document, depth first: kind, id, parent, index, name, transform, size, mask and boolean
// switches, the prototype links and the style's fills, borders and opacity.
inline std::string Dump(Vaz::Layer& layer, int depth = 0) {
    std::ostringstream out;
    const auto& m = layer.Transform();
    auto* parent = layer.ParentLayer();
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << typeid(layer).name() << ' ' << layer.Id().ToString()
        << " parent=" << (parent ? parent->Id().ToString() : std::string("-"))
        << " index=" << (parent ? parent->Layers().IndexOf(layer) : -1) << " name=" << layer.Name() << " m=["
        << m.ScaleX() << ',' << m.SkewX() << ',' << m.TransX() << ',' << m.SkewY() << ',' << m.ScaleY() << ','
        << m.TransY() << "] size=" << layer.Width() << 'x' << layer.Height() << " mask=" << layer.IsMask()
        << " ignore=" << layer.IgnoreMask() << " op=" << static_cast<int>(layer.BooleanOperation());
    for (const auto& flow : *layer.Flows()) out << " link=" << Vaz::FlowLink::ToStoredText(flow).value_or("-");
    if (auto* styled = dynamic_cast<Vaz::StyledLayer*>(&layer)) out << " style=" << styled->Style().ToString();
    out << '\n';
    for (const auto& child : layer.Layers()) out << Dump(*child, depth + 1);
    return out.str();
}

} // namespace Ostrel::Undo::Testing
