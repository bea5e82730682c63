// Layers named by selection id paths, image-fill queries, outlines in the parent's space and path layers
// made from drawn paths.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TextTestSupport.h"
#include "components/ComponentsTestSupport.h"
#include "geometry/VazPath.h"
#include "gfx/SKPath.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/ILayersCollection.h"
#include "model/LayerExtensions.h"
#include "model/LayerInfoRecords.h"
#include "model/ObjectNameHelper.h"
#include "model/PathExtensions.h"
#include "model/PathLayer.h"
#include "model/RectangleLayer.h"
#include "model/ShapeLayer.h"
#include "model/SliceLayer.h"
#include "model/layout/AutoLayoutContainerInfo.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "model/layout/NestedFrameInfo.h"
#include "style/VazFill.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz {
namespace {

using Testing::ComponentsDoc;

void ExpectRect(const gfx::SKRect& actual, const gfx::SKRect& expected, const char* what) {
    EXPECT_NEAR(actual.left, expected.left, 1e-3) << what;
    EXPECT_NEAR(actual.top, expected.top, 1e-3) << what;
    EXPECT_NEAR(actual.right, expected.right, 1e-3) << what;
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-3) << what;
}

TEST(LayerQueriesTest, NodeByIdArrayFollowsPathsIntoInstances) {
    auto doc = ComponentsDoc::Make();
    auto page = doc->AddPage();
    auto component = Testing::MakeComponent(doc, "Button");
    auto label = Testing::Rect(doc, "label", 0, 0, 10, 10);
    component->Layers().Add(label);
    page->Layers().Add(component);
    auto instance = Testing::MakeInstance(doc, component);
    page->Layers().Add(instance);
    auto loose = Testing::Rect(doc, "loose", 200, 0, 10, 10);
    page->Layers().Add(loose);
    doc->Components().RebuildAllInstancesOnPage(*page);
    auto generated = InstanceLayer::FindOverrideTarget(*instance, std::vector<Guid>{label->Id()});
    ASSERT_NE(generated, nullptr);
    ASSERT_NE(generated, label);

    struct Case {
        const char* name;
        std::vector<Guid> ids;
        std::shared_ptr<Layer> expected;
    };
    const Case cases[] = {
        {"empty path", {}, nullptr},
        {"unknown first id", {Guid::NewGuid()}, nullptr},
        {"a registered layer", {loose->Id()}, loose},
        {"more ids after a layer that is no instance", {loose->Id(), label->Id()}, loose},
        {"a layer generated inside an instance", {instance->Id(), label->Id()}, generated},
        {"an id that names nothing in the instance", {instance->Id(), Guid::NewGuid()}, instance},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LayerExtensions::GetNodeByIdArray(c.ids, doc->LayersBag()), c.expected) << c.name;
}

TEST(LayerQueriesTest, SpriteInFillOnlyForStyledLayersOutsideShapeGroups) {
    auto doc = Testing::TestDocument::Make();
    auto withImage = [&] {
        auto layer = std::make_shared<PathLayer>(doc->Self());
        auto fill = std::make_shared<VazFill>();
        fill->SetFillType(FillType::Pattern);
        layer->Style().AddFill(fill);
        return layer;
    };
    auto solid = std::make_shared<PathLayer>(doc->Self());
    solid->Style().AddFill(std::make_shared<VazFill>(gfx::SKColor(0xFF00FF00u)));
    auto disabled = withImage();
    disabled->Style().Fills()[0]->SetIsEnabled(false);
    auto inShapeGroup = withImage();
    auto group = std::make_shared<ShapeLayer>(doc->Self());
    group->Layers().Add(inShapeGroup);
    auto slice = std::make_shared<SliceLayer>(doc->Self());

    struct Case {
        const char* name;
        const Layer* layer;
        bool expected;
    };
    auto image = withImage();
    const Case cases[] = {
        {"image fill", image.get(), true},
        {"solid fill only", solid.get(), false},
        {"disabled image fill", disabled.get(), false},
        {"inside a boolean shape group", inShapeGroup.get(), false},
        {"not a styled layer", slice.get(), false},
        {"no layer", nullptr, false},
    };
    for (const auto& c : cases) EXPECT_EQ(LayerExtensions::IsNodeWithSpriteInFill(c.layer), c.expected) << c.name;
}

TEST(LayerQueriesTest, GroupWithNestedFrameDataBecomesThatFrame) {
    auto doc = Testing::TestDocument::Make();
    auto page = doc->NewPage();
    auto group = std::make_shared<GroupLayer>(doc->Self());
    group->SetName("Card");
    for (float x : {0.0f, 50.0f}) {
        auto rect = std::make_shared<RectangleLayer>(doc->Self());
        rect->Resize(ResizeReasons::Initialization, 30, 20);
        rect->UpdatePaths();
        rect->SetPos(x, 0);
        group->Layers().Add(rect);
    }
    page->Layers().Add(group);
    group->UpdateBounds();
    group->SetPos(100, 40);
    group->Style().SetOpacity(0.5f);

    auto autoLayout = std::make_shared<AutoLayoutContainerInfo>();
    autoLayout->Spacing = 12;
    struct Case {
        const char* name;
        std::shared_ptr<const LayoutContainerInfo> layout;
        bool autoLayout;
    };
    const Case cases[] = {
        {"with auto layout", autoLayout, true},
        {"without layout data", nullptr, false},
    };
    for (const auto& c : cases) {
        NestedFrameInfo info;
        info.HasBackgroundColor = true;
        info.BackgroundColor = gfx::SKColor(0xFF112233u);
        info.ClipContent = true;
        info.IncludeBackgroundColorInExport = false;
        info.Info = std::make_shared<LayerIconInfo>("star", 24, false, "https://icons/star");
        info.LayoutInfo = c.layout;

        auto frame = LayerExtensions::ConvertToNestedFrame(*group, info);
        EXPECT_EQ(frame->Parent(), nullptr) << c.name;
        EXPECT_EQ(frame->Id(), group->Id()) << c.name;
        EXPECT_EQ(frame->Name(), "Card") << c.name;
        EXPECT_EQ(frame->Transform(), group->Transform()) << c.name;
        EXPECT_EQ(frame->Size(), group->Size()) << c.name;
        EXPECT_EQ(frame->Style().Opacity(), 0.5f) << c.name;
        ASSERT_EQ(frame->Layers().Count(), 2) << c.name;
        EXPECT_EQ(frame->Layers().At(1)->Id(), group->Layers().At(1)->Id()) << c.name;
        EXPECT_NE(frame->Layers().At(1), group->Layers().At(1)) << c.name;
        EXPECT_TRUE(frame->HasBackground()) << c.name;
        EXPECT_EQ(frame->BackgroundColor(), gfx::SKColor(0xFF112233u)) << c.name;
        EXPECT_TRUE(frame->HasLayerFlag(LayerFlags::ClipContent)) << c.name;
        EXPECT_FALSE(frame->IncludeBackgroundColorInExport()) << c.name;
        EXPECT_EQ(frame->Info(), info.Info) << c.name;
        auto* strategy = dynamic_cast<AutoLayoutStrategy*>(frame->LayoutStrategy());
        EXPECT_EQ(strategy != nullptr, c.autoLayout) << c.name;
        if (strategy) {
            EXPECT_EQ(strategy->Spacing(), 12) << c.name;
        }
        // An empty grid list in the record leaves the frame's own.
        EXPECT_NE(frame->Layouts(), info.Layouts) << c.name;
    }
}

TEST(PathExtensionsTest, WithTransformMovesACopyIntoTheParentSpace) {
    auto doc = Testing::TestDocument::Make();
    auto layer = std::make_shared<PathLayer>(doc->Self());
    layer->SetPos(100, 50);
    gfx::SKPath square;
    square.AddRect(gfx::SKRect(0, 0, 10, 10), gfx::SKPathDirection::Clockwise);
    Ostrel::Paths::VazPathBasic value(square, false, false);

    Ostrel::Paths::VazPathBasic moved = PathExtensions::WithTransform(value, *layer);
    ExpectRect(moved.SkPath().Bounds(), {100, 50, 110, 60}, "by the transform");
    EXPECT_FALSE(moved.IsClosed());
    EXPECT_TRUE(moved.OwnsSkPath());
    ExpectRect(value.SkPath().Bounds(), {0, 0, 10, 10}, "the value is left alone");

    // An override, when present, replaces the transform.
    layer->SetTransformOverride(Maths::Matrix(1, 0, -5, 0, 1, -5));
    ExpectRect(PathExtensions::WithTransform(value, *layer).SkPath().Bounds(), {-5, -5, 5, 5}, "by the override");
}

TEST(PathExtensionsTest, PathNodesOnePerContourWithAnExtent) {
    auto doc = Testing::TestDocument::Make();
    gfx::SKPath path;
    path.AddRect(gfx::SKRect(10, 20, 110, 70), gfx::SKPathDirection::Clockwise);
    path.MoveTo(300, 300); // a contour without extent
    path.LineTo(300, 300);
    path.MoveTo(0, 200); // a horizontal line: its height is raised to 1
    path.LineTo(50, 200);

    auto layers = PathExtensions::ToVazPathNodes(&path, doc->Self());
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_TRUE(layers[0]->Path().IsClosed());
    EXPECT_EQ(layers[0]->Parent(), nullptr);
    EXPECT_FLOAT_EQ(layers[0]->Width(), 100);
    EXPECT_FLOAT_EQ(layers[0]->Height(), 50);
    ExpectRect(layers[0]->CombinedPath().SkPath().Bounds(), {10, 20, 110, 70}, "the rectangle draws where it was");
    EXPECT_FALSE(layers[1]->Path().IsClosed());
    EXPECT_FLOAT_EQ(layers[1]->Width(), 50);
    EXPECT_FLOAT_EQ(layers[1]->Height(), 1);
    EXPECT_FLOAT_EQ(layers[1]->Pos().X, 0);
    EXPECT_FLOAT_EQ(layers[1]->Pos().Y, 200);

    EXPECT_TRUE(PathExtensions::ToVazPathNodes(nullptr, doc->Self()).empty());
}

TEST(PathExtensionsTest, PastedPathDataBecomesAFilledIconGroup) {
    auto doc = Testing::TestDocument::Make();
    auto path = gfx::SKPath::ParseSvgPathData("M10 10 H30 V30 H10 Z M40 10 H60 V30 H40 Z");
    ASSERT_TRUE(path);
    auto group = StringExtensions::GetIconShapeGroupFromSvgString(*path, doc->Self(), gfx::SKColor(0xFF000000u));
    ASSERT_EQ(group->Layers().Count(), 2);
    ASSERT_EQ(group->Style().Fills().size(), 1u);
    EXPECT_EQ(group->Style().Fills()[0]->FillType(), FillType::Color);
    EXPECT_EQ(group->Style().Fills()[0]->Color(), gfx::SKColor(0xFF000000u));
    // The layers keep their place: the group's box spans them.
    ExpectRect(group->Bounds(), {10, 10, 60, 30}, "group box");
}

} // namespace
} // namespace Ostrel::Vaz
