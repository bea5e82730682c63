// A small layer kind, document and services for the layer-tree tests.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/threading/Blocker.h"
#include "model/IComponentsService.h"
#include "model/IDoc.h"
#include "model/ILayersCollection.h"
#include "model/ILayoutService.h"
#include "model/ILayoutStrategy.h"
#include "model/IPrototypingService.h"
#include "model/IRenderCache.h"
#include "model/IRenderServiceBase.h"
#include "model/Layer.h"
#include "model/LayersBag.h"

namespace Ostrel::Vaz::Testing {

// A plain layer whose kind and layout strategy the test chooses.
class TestLayer : public Layer {
public:
    TestLayer(std::weak_ptr<IDoc> doc, bool container, LayerKind kind = LayerKind::Other)
        : Layer(std::move(doc), container), m_kind(kind) {}

    static std::shared_ptr<TestLayer> Make(bool container = true, LayerKind kind = LayerKind::Other,
                                           std::weak_ptr<IDoc> doc = {}) {
        return std::make_shared<TestLayer>(std::move(doc), container, kind);
    }

    using Layer::Dispose;
    LayerKind Kind() const override { return m_kind; }
    bool IsLayoutLayer() const override { return m_strategy != nullptr; }
    ILayoutStrategy* LayoutStrategy() const override { return m_strategy.get(); }
    void SetStrategy(std::shared_ptr<ILayoutStrategy> strategy) {
        m_strategy = std::move(strategy);
        UpdateInsideAutoLayout(m_strategy.get());
    }

    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& doc) override {
        return std::make_shared<TestLayer>(doc, Layers().Notifications() != nullptr, m_kind);
    }

    int measureOverrideCalls = 0;
    gfx::SKSize MeasureOverride(float w, float h) override {
        ++measureOverrideCalls;
        return Layer::MeasureOverride(w, h);
    }

    // When set, the arranged size the layer asks for.
    std::optional<gfx::SKSize> arrangeResult;
    gfx::SKSize ArrangeOverride(ResizeReasons reasons, float w, float h) override {
        gfx::SKSize base = Layer::ArrangeOverride(reasons, w, h);
        return arrangeResult ? *arrangeResult : base;
    }

    int disposeCalls = 0;
    std::vector<int> parentChangedSilent;

protected:
    void Dispose(bool disposing) override {
        ++disposeCalls;
        Layer::Dispose(disposing);
    }
    void OnParentChanged(bool silent) override {
        parentChangedSilent.push_back(silent ? 1 : 0);
        Layer::OnParentChanged(silent);
    }

private:
    LayerKind m_kind;
    std::shared_ptr<ILayoutStrategy> m_strategy;
};

class TestStrategy : public ILayoutStrategy {
public:
    explicit TestStrategy(LayoutStrategyType type) : m_type(type) {}
    LayoutStrategyType StrategyType() const override { return m_type; }
    bool IsCanLayoutHidden() const override { return canLayoutHidden; }
    bool IncludeBorders() const override { return includeBorders; }
    LayoutOrientation Orientation() const override { return orientation; }
    SizingMode HorizontalSizing() const override { return horizontal; }
    void SetHorizontalSizing(SizingMode mode) override { horizontal = mode; }
    SizingMode VerticalSizing() const override { return vertical; }
    void SetVerticalSizing(SizingMode mode) override { vertical = mode; }

    bool canLayoutHidden = false;
    bool includeBorders = false;
    LayoutOrientation orientation = LayoutOrientation::Horizontal;
    SizingMode horizontal = SizingMode::Auto;
    SizingMode vertical = SizingMode::Auto;

private:
    LayoutStrategyType m_type;
};

// A raster cache that records when it is given back.
class TestRenderCache : public IRenderCache {
public:
    explicit TestRenderCache(std::shared_ptr<int> released) : m_released(std::move(released)) {}
    ~TestRenderCache() override { ++*m_released; }

private:
    std::shared_ptr<int> m_released;
};

class TestRenderService : public IRenderServiceBase {
public:
    void Refresh(int level) override { refreshes.push_back(level); }
    gfx::SKRect VisibleArea() const override { return visibleArea; }
    Event<>& DeviceLost() override { return deviceLost; }

    std::vector<int> refreshes;
    gfx::SKRect visibleArea{0, 0, 1000, 1000};
    Event<> deviceLost;
};

// A test layer of size w x h at (x, y), with its own children list when container is set.
inline std::shared_ptr<TestLayer> Box(float x, float y, float w, float h, bool container = false) {
    auto layer = TestLayer::Make(container);
    layer->SetSize({w, h});
    layer->SetPos(x, y);
    return layer;
}

class TestLayoutService : public ILayoutService {
public:
    void InvalidateMeasure(Layer& layer) override {
        if (blocker.IsBlocked()) return;
        layer.SetLayoutFlag(LayoutFlags::MeasureValid, false);
        invalidated.push_back(&layer);
    }
    Ostrel::Blocker& Blocker() override { return blocker; }
    std::vector<Layer*> invalidated;
    Ostrel::Blocker blocker;
};

class TestComponentsService : public IComponentsService {
public:
    void TryPushAsComponentChange(Layer& layer) override { pushed.push_back(&layer); }
    std::vector<Layer*> pushed;
};

class TestPrototypingService : public IPrototypingService {
public:
    void TryRegisterConnection(Layer& layer) override { registered.push_back(&layer); }
    void UnregisterConnection(Layer& layer) override { unregistered.push_back(&layer); }
    std::vector<Layer*> registered;
    std::vector<Layer*> unregistered;
};

// A document root with real registry and blocker and recording services.
class TestDoc : public Layer, public IDoc {
public:
    TestDoc() : Layer({}, true) { SetFlag(NodeFlags::AlwaysOnScreen, true); }

    static std::shared_ptr<TestDoc> Make() {
        auto doc = std::make_shared<TestDoc>();
        doc->SetDocument(std::static_pointer_cast<IDoc>(doc));
        return doc;
    }

    using Layer::Dispose;
    LayerKind Kind() const override { return LayerKind::DocumentRoot; }
    ILayoutService* LayoutService() override { return &layout; }
    IRenderServiceBase* RenderService() override { return &render; }
    IComponentsService* ComponentsService() override { return &components; }
    IPrototypingService* PrototypingService() override { return &prototyping; }
    Vaz::LayersBag& LayersBag() override { return bag; }
    Blocker& Loading() override { return loading; }

    // A page attached to this document, with a layer of the document's own.
    std::shared_ptr<TestLayer> AddPage() {
        auto page = TestLayer::Make(true, LayerKind::Page, std::dynamic_pointer_cast<IDoc>(shared_from_this()));
        Layers().Add(page);
        return page;
    }
    std::shared_ptr<TestLayer> NewLayer(bool container = true, LayerKind kind = LayerKind::Other) {
        return TestLayer::Make(container, kind, std::dynamic_pointer_cast<IDoc>(shared_from_this()));
    }

    TestRenderService render;
    TestLayoutService layout;
    TestComponentsService components;
    TestPrototypingService prototyping;
    Vaz::LayersBag bag;
    Blocker loading;

protected:
    void Dispose(bool disposing) override { Layer::Dispose(disposing); }
};

} // namespace Ostrel::Vaz::Testing
