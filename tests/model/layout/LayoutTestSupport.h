// Auto-layout frames, children with baselines and a render pipe for the layout tests.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "../StyledTestSupport.h"
#include "app/threading/IPipe.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "model/layout/LayoutHelper.h"
#include "model/layout/LayoutService.h"
#include "support/RectExpect.h"

namespace Ostrel::Vaz::Testing {

constexpr float kInf = std::numeric_limits<float>::infinity();

// A frame that counts how often its measure runs.
class CountingFrame : public FrameLayer {
public:
    using FrameLayer::FrameLayer;
    using Layer::Dispose;
    int measures = 0;
    int arranges = 0;
    gfx::SKSize MeasureOverride(float w, float h) override {
        ++measures;
        return FrameLayer::MeasureOverride(w, h);
    }
    gfx::SKSize ArrangeOverride(ResizeReasons reasons, float w, float h) override {
        ++arranges;
        return FrameLayer::ArrangeOverride(reasons, w, h);
    }
};

// A frame of size w x h with a new auto layout.
inline std::shared_ptr<CountingFrame> AutoFrame(float w = 100, float h = 100, std::weak_ptr<IDoc> doc = {}) {
    auto frame = std::make_shared<CountingFrame>(std::move(doc));
    frame->SetSize({w, h});
    LayoutHelper::ChangeLayoutStrategy(*frame, LayoutStrategyType::AutoLayout);
    return frame;
}

inline AutoLayoutStrategy& AutoOf(Layer& frame) { return dynamic_cast<AutoLayoutStrategy&>(*frame.LayoutStrategy()); }

// A layer that reports a text baseline, as a text layer does once its text has been drawn.
class BaselineLayer : public TestLayer {
public:
    BaselineLayer(std::optional<float> baseline) : TestLayer({}, false, LayerKind::Text), baseline(baseline) {}
    std::optional<float> FirstBaseline() const override { return baseline; }
    std::optional<float> baseline;
};

inline std::shared_ptr<BaselineLayer> TextBox(float w, float h, std::optional<float> baseline) {
    auto layer = std::make_shared<BaselineLayer>(baseline);
    layer->SetSize({w, h});
    return layer;
}

// A render pipe whose posted actions wait until the test drains it; CheckAccess is what the test says.
class LayoutTestPipe : public IPipe {
public:
    bool CheckAccess() const override { return onRenderThread; }
    void Enqueue(std::shared_ptr<IPipeAction> action) override {
        Add([action] { action->Invoke(); });
    }
    Event<IPipe&, std::exception_ptr>& UnhandledException() override { return m_unhandled; }
    void Push(std::function<void()> action) override { action(); }
    void Add(std::function<void()> action) override { queue.push_back(std::move(action)); }
    // Runs what is queued now (not what those actions queue); returns how many ran.
    int Drain() {
        auto actions = std::move(queue);
        queue.clear();
        for (auto& a : actions) a();
        return static_cast<int>(actions.size());
    }

    bool onRenderThread = true;
    std::vector<std::function<void()>> queue;

private:
    Event<IPipe&, std::exception_ptr> m_unhandled;
};

// A document whose layout service is the real one; passes run at once without a pipe.
class LayoutDoc : public StyledDoc {
public:
    static std::shared_ptr<LayoutDoc> Make(std::shared_ptr<IPipe> pipe = nullptr) {
        auto doc = std::make_shared<LayoutDoc>();
        doc->SetDocument(std::static_pointer_cast<IDoc>(doc));
        doc->service = std::make_unique<Vaz::LayoutService>(doc->Weak(), std::move(pipe));
        return doc;
    }
    ILayoutService* LayoutService() override { return service.get(); }
    std::unique_ptr<Vaz::LayoutService> service;
};

using Ostrel::Testing::ExpectRect;

} // namespace Ostrel::Vaz::Testing
