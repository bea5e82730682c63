// A document root with recording services, and text layers in the test font of known metrics.
#pragma once

#include <memory>
#include <string>

#include <chrono>
#include <functional>
#include <thread>

#include "ModelTestSupport.h"
#include "TextTestFonts.h"
#include "model/DocumentLayer.h"
#include "model/PageLayer.h"
#include "model/TextLayer.h"
#include "platform/base/Executor.h"
#include "style/TextStyle.h"
#include "support/ManualExecutor.h"

namespace Ostrel::Vaz::Testing {

class TestDocument : public DocumentLayer {
public:
    static std::shared_ptr<TestDocument> Make() {
        auto doc = std::make_shared<TestDocument>();
        doc->InitializeRoot();
        return doc;
    }

    ILayoutService* LayoutService() override { return &layout; }
    IRenderServiceBase* RenderService() override { return &render; }
    IComponentsService* ComponentsService() override { return &components; }
    IPrototypingService* PrototypingService() override { return &prototyping; }
    Vaz::LayersBag& LayersBag() override { return bag; }

    // A page of this document, added as the last child.
    std::shared_ptr<PageLayer> NewPage() {
        auto page = std::make_shared<PageLayer>(Self());
        InsertPage(-1, page);
        return page;
    }
    std::shared_ptr<IDoc> Self() { return std::dynamic_pointer_cast<IDoc>(shared_from_this()); }

    TestRenderService render;
    TestLayoutService layout;
    TestComponentsService components;
    TestPrototypingService prototyping;
    Vaz::LayersBag bag;
};

// Runs the continuations of background work (outlines, long layouts) on the test's thread, as the render
// thread's queue does for the model.
struct TestThreadQueue {
    Ostrel::Testing::ManualExecutor executor;
    ExecutorScope scope{&executor};

    // Runs what has landed until done() holds (bounded wait).
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 5000; ++i) {
            executor.RunAll();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
};

// "Ostrel Test" at the size: every glyph advances size / 2.
inline std::shared_ptr<TextStyle> TestTextStyle(float size = 10) { return Text::Testing::Style(size); }

// A text layer of the document (none: loose) with the text in the test font, laid out once.
inline std::shared_ptr<TextLayer> MakeText(const std::string& text, float size = 10,
                                           std::shared_ptr<IDoc> document = nullptr, bool layOut = true) {
    auto layer = std::make_shared<TextLayer>(document);
    layer->SetText(text);
    {
        auto hold = layer->RefreshBlocker().Block();
        layer->SetBaseTextStyle(*TestTextStyle(size));
    }
    if (layOut) layer->RefreshAsync(true).Wait();
    return layer;
}

} // namespace Ostrel::Vaz::Testing
