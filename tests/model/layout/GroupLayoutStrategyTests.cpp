#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "model/layout/GroupLayoutStrategy.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {

std::shared_ptr<GroupLayer> GroupOf(std::initializer_list<std::shared_ptr<Layer>> children) {
    auto group = std::make_shared<GroupLayer>(std::weak_ptr<Vaz::IDoc>{});
    for (const auto& child : children) group->Layers().Add(child);
    group->UpdateBounds();
    return group;
}

} // namespace

TEST(GroupLayoutStrategyTest, ChildBoundsCountVisibleChildrenAndMasksNotClippedByAMask) {
    struct Case {
        const char* name;
        bool maskHidden;
        bool isMask;
        gfx::SKRect expected;
    };
    const Case cases[] = {
        // A mask clips the rectangle above it, so only the mask counts, shown or hidden.
        {"hidden mask", true, true, {0, 0, 20, 20}},
        {"visible mask", false, true, {0, 0, 20, 20}},
        // Without the mask the hidden layer no longer counts, and the rectangle does.
        {"hidden plain layer", true, false, {50, 50, 150, 150}},
    };
    for (const Case& c : cases) {
        auto group = std::make_shared<GroupLayer>(std::weak_ptr<Vaz::IDoc>{});
        auto mask = MakeRect(0, 0, 20, 20);
        group->Layers().Add(mask);
        group->Layers().Add(MakeRect(50, 50, 100, 100));
        mask->SetIsMask(c.isMask);
        mask->SetIsVisible(!c.maskHidden);
        EXPECT_EQ(GroupLayoutStrategy::GetChildBounds(*group), c.expected) << c.name;
    }
}

TEST(GroupLayoutStrategyTest, ANestedGroupCountsWithItsContentNotItsStoredSize) {
    auto inner = GroupOf({MakeRect(0, 0, 10, 10)});
    inner->SetSize({500, 500}); // stale stored size
    inner->SetPos(5, 5);
    auto outer = std::make_shared<GroupLayer>(std::weak_ptr<Vaz::IDoc>{});
    outer->Layers().Add(inner);
    EXPECT_EQ(GroupLayoutStrategy::GetChildBounds(*outer), (gfx::SKRect{5, 5, 15, 15}));
    EXPECT_EQ(GroupLayoutStrategy::GetChildBounds(*std::make_shared<GroupLayer>(std::weak_ptr<Vaz::IDoc>{})),
              (gfx::SKRect{0, 0, 0, 0}));
}

TEST(GroupLayoutStrategyTest, MeasureFollowsTheChildren) {
    auto group = GroupOf({MakeRect(0, 0, 40, 30), MakeRect(60, 10, 20, 40)});
    auto& strategy = *group->LayoutStrategy();
    EXPECT_EQ(strategy.MeasureOverride(kInf, kInf), (gfx::SKSize{80, 50}));
    EXPECT_EQ(group->LayoutProperties().LayoutSize, (gfx::SKSize{80, 50}));
    // A finite available width is taken as it is.
    EXPECT_EQ(strategy.MeasureOverride(300, kInf), (gfx::SKSize{300, 50}));

    // Every child hidden: nothing to wrap.
    for (const auto& child : group->Layers()) child->SetIsVisible(false);
    EXPECT_EQ(strategy.MeasureOverride(kInf, kInf), (gfx::SKSize{0, 0}));
    EXPECT_EQ(group->LayoutProperties().LayoutSize, (gfx::SKSize{0, 0}));
    gfx::SKRect before = group->BoundsLocal();
    EXPECT_EQ(strategy.ArrangeOverride(ResizeReasons::GroupBoundsUpdate, 10, 10),
              group->LayoutProperties().DesiredSize);
    EXPECT_EQ(group->BoundsLocal(), before);

    // No children: the group's own size.
    auto empty = std::make_shared<GroupLayer>(std::weak_ptr<Vaz::IDoc>{});
    empty->SetSize({7, 9});
    EXPECT_EQ(empty->LayoutStrategy()->MeasureOverride(kInf, kInf), (gfx::SKSize{7, 9}));
}

TEST(GroupLayoutStrategyTest, AChildMovedOutsideWidensTheGroupWithoutMovingAnythingOnTheCanvas) {
    auto doc = LayoutDoc::Make();
    auto page = doc->AddPage();
    auto a = MakeRect(0, 0, 50, 50);
    auto b = MakeRect(60, 0, 50, 50);
    auto group = GroupOf({a, b});
    group->SetPos(100, 100);
    page->Layers().Add(group);
    ExpectRect(group->Bounds(), 100, 100, 210, 150);

    a->SetPos(-10, 0);
    doc->service->InvalidateMeasure(*group);
    ExpectRect(group->Bounds(), 90, 100, 210, 150);
    ExpectRect(a->Bounds(), 90, 100, 140, 150);
    ExpectRect(b->Bounds(), 160, 100, 210, 150);
    ExpectRect(a->BoundsLocal(), 0, 0, 50, 50);
}

TEST(GroupLayoutStrategyTest, AGroupInsideAutoLayoutFollowsItsNestedAutoLayout) {
    // frame (auto) > group > frame (auto) > rectangle: growing the rectangle widens the inner frame, the group
    // and the outer frame in one pass, and the group's children keep their place inside it.
    auto doc = LayoutDoc::Make();
    auto page = doc->AddPage();
    auto outer = AutoFrame(1, 1, doc->Weak());
    AutoOf(*outer).SetPadding(Maths::Thickness(5));
    page->Layers().Add(outer);
    auto inner = AutoFrame(1, 1, doc->Weak());
    auto rect = MakeRect(0, 0, 20, 10);
    inner->Layers().Add(rect);
    auto group = GroupOf({inner, MakeRect(0, 20, 10, 10)});
    outer->Layers().Add(group);
    doc->service->InvalidateMeasure(*outer);
    EXPECT_EQ(outer->Size(), (gfx::SKSize{30, 40}));

    rect->Resize(ResizeReasons::Default, 60, 10);
    doc->service->InvalidateMeasure(*rect);
    EXPECT_EQ(inner->Size(), (gfx::SKSize{60, 10}));
    EXPECT_EQ(group->Size(), (gfx::SKSize{60, 30}));
    EXPECT_EQ(outer->Size(), (gfx::SKSize{70, 40}));
    ExpectRect(group->BoundsLocal(), 5, 5, 65, 35);
}
