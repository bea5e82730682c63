// End-of-life work of layers moves onto the render thread.
#include <thread>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "app/threading/GlThread.h"
#include "app/threading/ThreadRenderPipe.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {
class ThreadRecordingCache : public IRenderCache {
public:
    explicit ThreadRecordingCache(std::shared_ptr<std::thread::id> releasedOn) : m_releasedOn(std::move(releasedOn)) {}
    ~ThreadRecordingCache() override { *m_releasedOn = std::this_thread::get_id(); }

private:
    std::shared_ptr<std::thread::id> m_releasedOn;
};

// Installs a pipe whose queue waits for a frame, and removes it again.
struct FramePipe {
    std::shared_ptr<ThreadRenderPipe> pipe = std::make_shared<ThreadRenderPipe>(false);
    FramePipe() { GlThread::SetPipe(pipe); }
    ~FramePipe() { GlThread::SetPipe(nullptr); }
    void Frame() { pipe->RenderFrame().Wait(); }
};
} // namespace

TEST(LayerRenderThreadTest, ALayerDestroyedElsewhereGivesItsCachesBackOnTheRenderThread) {
    FramePipe frames;
    auto releasedOn = std::make_shared<std::thread::id>();
    {
        auto layer = TestLayer::Make(false);
        layer->SetRenderCache(1, std::make_unique<ThreadRecordingCache>(releasedOn));
    }
    EXPECT_EQ(*releasedOn, std::thread::id()); // still queued
    frames.Frame();
    EXPECT_NE(*releasedOn, std::thread::id());
    EXPECT_NE(*releasedOn, std::this_thread::get_id());
}

TEST(LayerRenderThreadTest, AffectReportsTheChangeOnTheRenderThread) {
    FramePipe frames;
    auto doc = TestDoc::Make();
    auto layer = doc->NewLayer(false);
    layer->Affect(true);
    EXPECT_TRUE(doc->components.pushed.empty());
    frames.Frame();
    EXPECT_EQ(doc->components.pushed, (std::vector<Layer*>{layer.get()}));
}
