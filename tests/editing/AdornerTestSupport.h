// A small document, render service and adorner kinds for the overlay tests.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/threading/Blocker.h"
#include "editing/adorners/Adorner.h"
#include "model/IDoc.h"
#include "model/Layer.h"
#include "model/LayersBag.h"
#include "render/IRenderService.h"
#include "render/ViewPort.h"

namespace Ostrel::Adorners::Testing {

// Records refresh requests; the canvas view port shows (0, 0)–(1000, 800) at zoom 1.
class TestRenderService : public Rendering::IRenderService {
public:
    void Refresh(int level) override { refreshes.push_back(level); }
    Event<>& DeviceLost() override { return deviceLost; }
    std::shared_ptr<Rendering::ViewPort> ViewPort() const override { return viewPort; }

    std::vector<int> refreshes;
    std::shared_ptr<Rendering::ViewPort> viewPort = std::make_shared<Rendering::ViewPort>(1000, 800, 1);
    Event<> deviceLost;
};

class TestDoc : public Vaz::IDoc {
public:
    Vaz::ILayoutService* LayoutService() override { return nullptr; }
    Vaz::IRenderServiceBase* RenderService() override { return &render; }
    Vaz::IComponentsService* ComponentsService() override { return nullptr; }
    Vaz::IPrototypingService* PrototypingService() override { return nullptr; }
    Vaz::LayersBag& LayersBag() override { return bag; }
    Blocker& Loading() override { return loading; }

    TestRenderService render;
    Vaz::LayersBag bag;
    Blocker loading;
};

// An adorner with a place, a size and an optional projection; counts its draws.
class TestAdorner : public Adorner {
public:
    explicit TestAdorner(std::weak_ptr<Vaz::IDoc> owner = {}, bool hasChildren = true)
        : Adorner(std::move(owner), hasChildren) {}

    static std::shared_ptr<TestAdorner> Make(float x = 0, float y = 0, float w = 100, float h = 100,
                                             std::weak_ptr<Vaz::IDoc> owner = {}, bool hasChildren = true) {
        auto adorner = std::make_shared<TestAdorner>(std::move(owner), hasChildren);
        adorner->SetSize({w, h});
        adorner->SetPos(x, y);
        return adorner;
    }

    using Adorner::Draw;
    void Draw(gfx::SKCanvas&, Vaz::Paint&, const Rendering::ViewPort&) override { ++draws; }
    std::optional<Maths::Matrix> ProjectionTransformOverride(const Rendering::ViewPort&) const override {
        return projection;
    }

    int draws = 0;
    std::optional<Maths::Matrix> projection;
    int childrenChanges = 0;

protected:
    void OnChildrenChanged() override {
        ++childrenChanges;
        Adorner::OnChildrenChanged();
    }
};

// A second kind, for the type filters.
class MarkedAdorner : public TestAdorner {
public:
    using TestAdorner::TestAdorner;

    static std::shared_ptr<MarkedAdorner> Make(float x = 0, float y = 0, float w = 100, float h = 100) {
        auto adorner = std::make_shared<MarkedAdorner>();
        adorner->SetSize({w, h});
        adorner->SetPos(x, y);
        return adorner;
    }
};

// The simplest layer, for layers held by adorners.
class PlainLayer : public Vaz::Layer {
public:
    PlainLayer() : Layer({}, true) {}
    using Layer::Dispose;
};

} // namespace Ostrel::Adorners::Testing
