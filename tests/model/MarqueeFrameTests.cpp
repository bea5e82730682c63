#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "ModelTestSupport.h"
#include "model/FrameLayer.h"
#include "model/RectangleLayer.h"
#include "model/TraverseExtensions.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {

template <class L>
std::shared_ptr<L> Placed(const std::string& name, float x, float y, float w, float h) {
    auto layer = std::make_shared<L>(std::weak_ptr<Vaz::IDoc>{});
    layer->SetName(name);
    if constexpr (std::is_base_of_v<PathLayer, L>) layer->UpdatePaths();
    layer->Resize(ResizeReasons::Default, w, h);
    layer->SetPos(x, y);
    return layer;
}

std::string Names(const LayerSequence<Layer>& seq) {
    std::string out;
    for (const auto& layer : seq) out += (out.empty() ? "" : " ") + layer->Name();
    return out;
}

// A page holding one top-level frame at (100, 100) with two rectangles: r1 at (110, 110)..(160, 160) and
// r2 at (300, 200)..(350, 250) in document space.
struct PageWithFrame {
    std::shared_ptr<TestLayer> page = TestLayer::Make(true, LayerKind::Page);
    std::shared_ptr<FrameLayer> frame = Placed<FrameLayer>("frame", 100, 100, 400, 300);
    std::shared_ptr<RectangleLayer> r1 = Placed<RectangleLayer>("r1", 10, 10, 50, 50);
    std::shared_ptr<RectangleLayer> r2 = Placed<RectangleLayer>("r2", 200, 100, 50, 50);

    PageWithFrame() {
        page->SetSize({1000, 1000});
        page->Layers().Add(frame);
        frame->Layers().Add(r1);
        frame->Layers().Add(r2);
    }

    std::string Marquee(bool framesWhole, bool deep, const gfx::SKRect& rect) const {
        return Names(TraverseExtensions::TraverseNodesByRect({frame}, framesWhole, deep, rect));
    }
};

} // namespace

TEST(MarqueeFrameTest, TopLevelFramesAreLookedIntoUnlessWantedWhole) {
    PageWithFrame t;
    const gfx::SKRect overR1{115, 115, 130, 130};
    EXPECT_EQ(t.Marquee(false, false, overR1), "r1");
    EXPECT_EQ(t.Marquee(true, false, overR1), "frame");
    EXPECT_EQ(t.Marquee(false, true, overR1), "r1");

    const gfx::SKRect overBoth{0, 0, 600, 600};
    EXPECT_EQ(t.Marquee(false, false, overBoth), "r2 r1");
    EXPECT_EQ(t.Marquee(true, false, overBoth), "frame");

    // Over an empty part of the frame: nothing inside it, or the frame whole.
    const gfx::SKRect emptyPart{400, 300, 420, 320};
    EXPECT_EQ(t.Marquee(false, false, emptyPart), "");
    EXPECT_EQ(t.Marquee(true, false, emptyPart), "frame");
    EXPECT_EQ(t.Marquee(true, false, {600, 600, 700, 700}), ""); // beside the frame
}

TEST(MarqueeFrameTest, NestedFramesAreTakenWholeUnlessDeep) {
    PageWithFrame t;
    auto inner = Placed<FrameLayer>("inner", 50, 150, 100, 100); // (150, 250)..(250, 350)
    auto content = Placed<RectangleLayer>("content", 10, 10, 20, 20);
    inner->Layers().Add(content);
    t.frame->Layers().Add(inner);
    const gfx::SKRect overContent{165, 265, 170, 270};
    EXPECT_EQ(t.Marquee(false, false, overContent), "inner");
    EXPECT_EQ(t.Marquee(false, true, overContent), "content");
    EXPECT_EQ(t.Marquee(true, false, overContent), "frame");
}

TEST(MarqueeFrameTest, HiddenOrLockedFramesYieldNothing) {
    PageWithFrame t;
    t.frame->SetIsLocked(true);
    EXPECT_EQ(t.Marquee(false, false, {0, 0, 600, 600}), "");
    EXPECT_EQ(t.Marquee(true, false, {0, 0, 600, 600}), "");
    t.frame->SetIsLocked(false);
    t.frame->SetIsVisible(false);
    EXPECT_EQ(t.Marquee(true, false, {0, 0, 600, 600}), "");
}
