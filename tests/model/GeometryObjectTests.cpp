#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "model/GeometryObject.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;

namespace {
class RecordingObject : public GeometryObject {
public:
    std::vector<bool> transformHooks;
    std::vector<SizeChange> sizeHooks;

protected:
    void OnTransformChanged(bool moveOnly) override {
        transformHooks.push_back(moveOnly);
        GeometryObject::OnTransformChanged(moveOnly);
    }
    void OnSizeChanged(const SizeChange& change) override {
        sizeHooks.push_back(change);
        GeometryObject::OnSizeChanged(change);
    }
};
} // namespace

TEST(GeometryObjectTest, ResizeReportsAnOldSizeThatCanBeDividedBy) {
    struct Case {
        gfx::SKSize from;
        gfx::SKSize to;
        gfx::SKSize reportedOld;
    };
    const Case cases[] = {
        {{0, 50}, {100, 50}, {1, 50}},
        {{0.5f, 0}, {10, 10}, {1, 1}},
        {{0, 200}, {10, 10}, {1, 200}},
        {{50, 60}, {50, 70}, {50, 60}},
    };
    for (const auto& c : cases) {
        RecordingObject o;
        o.SetSize(c.from);
        o.sizeHooks.clear();
        o.Resize(ResizeReasons::Scale, c.to.width, c.to.height);
        ASSERT_EQ(o.sizeHooks.size(), 1u);
        EXPECT_EQ(o.sizeHooks[0].OldSize.width, c.reportedOld.width);
        EXPECT_EQ(o.sizeHooks[0].OldSize.height, c.reportedOld.height);
        EXPECT_EQ(o.sizeHooks[0].NewSize.width, c.to.width);
        EXPECT_EQ(o.sizeHooks[0].Reason, ResizeReasons::Scale);
    }
}

TEST(GeometryObjectTest, ResizeToTheSameSizeWithinToleranceCallsNoHook) {
    RecordingObject o;
    o.Resize(ResizeReasons::Default, 100 + 1e-11f, 100 - 1e-11f);
    EXPECT_TRUE(o.sizeHooks.empty());
}

TEST(GeometryObjectTest, SizeSetterReportsSameOldAndNewForInitialization) {
    RecordingObject o;
    int raised = 0;
    auto sub = o.PropertyChanged().Subscribe([&](INotifyPropertyChanged&, const PropertyChangedEventArgs& e) {
        EXPECT_EQ(e.PropertyName, "Size");
        ++raised;
    });
    o.SetSize({30, 40});
    ASSERT_EQ(o.sizeHooks.size(), 1u);
    EXPECT_EQ(o.sizeHooks[0].OldSize.width, 30);
    EXPECT_EQ(o.sizeHooks[0].NewSize.height, 40);
    EXPECT_EQ(o.sizeHooks[0].Reason, ResizeReasons::Initialization);
    EXPECT_EQ(raised, 1);
}

TEST(GeometryObjectTest, TransformSetterTellsMovesFromShapeChanges) {
    RecordingObject o;
    o.SetTransform(Maths::Matrix(1, 0, 5, 0, 1, 0));
    o.SetTransform(Maths::Matrix(1, 1e-6f, 5, 0, 1, 0));
    o.SetTransform(Maths::Matrix(1, 1e-6f, 5, 0, 1, 0));
    EXPECT_EQ(o.transformHooks, (std::vector<bool>{true, false}));
}

TEST(GeometryObjectTest, PositionSettersChangeOnlyTheTranslation) {
    RecordingObject o;
    o.SetRotationRad(std::numbers::pi_v<float> / 2);
    o.transformHooks.clear();
    o.SetPos(3, 4);
    o.SetPosX(3);
    o.SetPosY(7);
    EXPECT_EQ(o.transformHooks, (std::vector<bool>{true, true}));
    EXPECT_EQ(o.Transform(), Maths::Matrix(0, -1, 3, 1, 0, 7));
}

TEST(GeometryObjectTest, SetRotationKeepsTranslationAndNotifiesOnce) {
    RecordingObject o;
    o.SetPos(10, 20);
    o.transformHooks.clear();
    o.SetRotationRad(0.5f);
    o.SetRotationRad(0.5f);
    o.SetRotationRad(0.5f, 50, 50); // same linear part about any pivot
    EXPECT_EQ(o.transformHooks, (std::vector<bool>{false}));
    EXPECT_EQ(o.PosX(), 10);
    EXPECT_EQ(o.PosY(), 20);
    EXPECT_NEAR(o.Transform().Rotation(), 0.5f, 1e-6f);
}

TEST(GeometryObjectTest, FlipMirrorsAboutTheMiddleOfTheBox) {
    RecordingObject o;
    o.SetSize({40, 10});
    o.SetPos(100, 0);
    o.FlipHorizontal();
    EXPECT_TRUE(o.IsFlippedHorizontal());
    EXPECT_FALSE(o.IsFlippedVertical());
    EXPECT_EQ(o.Transform(), Maths::Matrix(-1, 0, 140, 0, 1, 0));
    EXPECT_EQ(o.transformHooks.back(), false);
}

TEST(GeometryObjectTest, ApplyBoxPropertiesReportsCloneFillAndNoTransformHook) {
    RecordingObject source;
    source.SetSize({7, 8});
    source.SetPos(1, 2);
    RecordingObject target;
    target.ApplyBoxPropertiesFrom(source);
    EXPECT_TRUE(target.transformHooks.empty());
    ASSERT_EQ(target.sizeHooks.size(), 1u);
    EXPECT_EQ(target.sizeHooks[0].Reason, ResizeReasons::CloneFill);
    EXPECT_EQ(target.sizeHooks[0].OldSize.width, 100);
    EXPECT_EQ(target.sizeHooks[0].NewSize.width, 7);
    EXPECT_EQ(target.Transform(), source.Transform());
}
