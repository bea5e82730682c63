// Children following a resized container by their constraints, size edits, rotation, fitting and scaling.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "geometry/VazPath.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/ILayersCollection.h"
#include "model/LayerExtensions.h"
#include "model/LayerResizeExtensions.h"
#include "model/PathNodeExtensions.h"
#include "model/RectangleLayer.h"
#include "model/TriangleLayer.h"
#include "model/components/InstanceLayer.h"
#include "style/TextStyle.h"
#include "style/VazBlurEffect.h"
#include "style/VazBorder.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz {
namespace {

using RC = ResizingConstraintType;
using LRE = LayerResizeExtensions;

std::shared_ptr<FrameLayer> ResizeFrame(float w, float h) {
    auto frame = std::make_shared<FrameLayer>(std::weak_ptr<IDoc>{});
    frame->Resize(ResizeReasons::Initialization, w, h);
    return frame;
}

std::shared_ptr<RectangleLayer> ResizeRect(float x, float y, float w, float h) {
    auto rect = std::make_shared<RectangleLayer>(std::weak_ptr<IDoc>{});
    rect->Resize(ResizeReasons::Initialization, w, h);
    rect->UpdatePaths();
    rect->SetPos(x, y);
    return rect;
}

void ResizeExpectBox(const Layer& layer, float x, float y, float w, float h) {
    EXPECT_NEAR(layer.PosX(), x, 1e-3);
    EXPECT_NEAR(layer.PosY(), y, 1e-3);
    EXPECT_NEAR(layer.Width(), w, 1e-3);
    EXPECT_NEAR(layer.Height(), h, 1e-3);
}

struct ConstraintCase {
    const char* name;
    RC flags;
    float x, w;       // child's horizontal box before (y = 10, h = 30 throughout)
    float oldW, newW; // container width before and after (height 100 -> 150 unless equal)
    float expectX, expectW;
};

// Every horizontal row of the constraint table, through a real frame resize.
TEST(LayerResizeTest, FrameChildrenFollowTheirConstraints) {
    const ConstraintCase cases[] = {
        {"Default keeps place and size", RC::Default, 20, 60, 200, 300, 20, 60},
        {"FixWidth and Right follow the right edge", RC::FixWidth | RC::Right | RC::Top | RC::FixHeight, 20, 60, 200,
         300, 120, 60},
        {"FixWidth, Left and Right: the right edge wins", RC::FixWidth | RC::Left | RC::Right | RC::Top, 20, 60, 200,
         300, 120, 60},
        {"FixWidth alone keeps the centre's relative place", RC::FixWidth | RC::Top, 70, 60, 200, 300, 120, 60},
        {"Left and Right stretch", RC::Left | RC::Right | RC::Top, 20, 60, 200, 300, 20, 160},
        {"Right only scales and keeps the margin", RC::Right | RC::Top, 120, 60, 200, 100, 50, 30},
        {"Right only, cut at the left edge", RC::Right | RC::Top, 120, 60, 200, 10, 0, 1e-4f},
        {"Left only scales the rest", RC::Left | RC::Top, 20, 60, 200, 300, 20, 60 * 280.0f / 180.0f},
        {"No horizontal flag scales", RC::Top, 20, 60, 200, 300, 30, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = ResizeFrame(c.oldW, 100);
        auto child = ResizeRect(c.x, 10, c.w, 30);
        child->SetResizingConstraint(static_cast<std::uint8_t>(c.flags));
        frame->Layers().Add(child);
        frame->Resize(ResizeReasons::Default, c.newW, 150);
        EXPECT_NEAR(child->PosX(), c.expectX, 1e-3);
        EXPECT_NEAR(child->Width(), c.expectW, 1e-3);
    }
}

TEST(LayerResizeTest, VerticalAxisUsesTheSameTable) {
    auto frame = ResizeFrame(200, 100);
    auto child = ResizeRect(20, 10, 60, 30);
    child->SetResizingConstraint(static_cast<std::uint8_t>(RC::Left | RC::FixWidth | RC::Bottom | RC::FixHeight));
    frame->Layers().Add(child);
    frame->Resize(ResizeReasons::Default, 300, 150);
    ResizeExpectBox(*child, 20, 60, 60, 30); // bottom margin 60 kept
}

TEST(LayerResizeTest, ScaleReasonAndRestoreIgnoreConstraints) {
    for (ResizeReasons reason : {ResizeReasons::Scale, ResizeReasons::StateRestore}) {
        auto frame = ResizeFrame(200, 100);
        auto child = ResizeRect(20, 10, 60, 30); // Default constraints would keep the box
        frame->Layers().Add(child);
        if (reason == ResizeReasons::StateRestore) {
            // A frame ignores restores itself; the computation still scales every child.
            auto [transformed, r] = LRE::CalculateRectByConstraints(*child, *frame, false, reason, 200, 100, 300, 150);
            EXPECT_FALSE(transformed);
            EXPECT_NEAR(r.left, 30, 1e-4);
            EXPECT_NEAR(r.right - r.left, 90, 1e-4);
            EXPECT_NEAR(r.top, 15, 1e-4);
            continue;
        }
        frame->Resize(reason, 300, 150);
        ResizeExpectBox(*child, 30, 15, 90, 45);
    }
}

TEST(LayerResizeTest, FrameLeavesChildrenAloneForRestoresAndFits) {
    for (ResizeReasons reason : {ResizeReasons::StateRestore, ResizeReasons::FitFrame, ResizeReasons::Silent}) {
        auto frame = ResizeFrame(200, 100);
        auto child = ResizeRect(20, 10, 60, 30);
        child->SetResizingConstraint(0);
        frame->Layers().Add(child);
        frame->Resize(reason, 300, 150);
        ResizeExpectBox(*child, 20, 10, 60, 30);
    }
}

TEST(LayerResizeTest, ContainerOfZeroOldSizeLeavesChildren) {
    auto frame = ResizeFrame(200, 100);
    auto child = ResizeRect(20, 10, 60, 30);
    child->SetResizingConstraint(0);
    frame->Layers().Add(child);
    LRE::UpdateChildSize(*child, *frame, false, ResizeReasons::Default, 0, 0, 300, 150);
    ResizeExpectBox(*child, 20, 10, 60, 30);
}

TEST(LayerResizeTest, GroupSkippingConstraintsPassesItsChildrenToTheFrame) {
    auto frame = ResizeFrame(200, 100);
    auto group = std::make_shared<GroupLayer>(std::weak_ptr<IDoc>{});
    group->SetLayerFlag(LayerFlags::SkipConstraints, true);
    auto pinned = ResizeRect(120, 10, 60, 30);
    pinned->SetResizingConstraint(static_cast<std::uint8_t>(RC::Right | RC::FixWidth | RC::Top | RC::FixHeight));
    group->Layers().Add(pinned);
    frame->Layers().Add(group);
    auto list = LRE::EnumerateChildrenToResize(frame->Layers(), ResizeReasons::Default);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], pinned);
}

TEST(LayerResizeTest, RotatedChildIsFittedIntoItsConstrainedBox) {
    auto frame = ResizeFrame(200, 100);
    auto child = ResizeRect(50, 20, 40, 20);
    child->SetRotationRad(3.1415927f / 2, 70, 30); // a quarter turn about its centre
    child->SetResizingConstraint(static_cast<std::uint8_t>(RC::Left | RC::Right | RC::Top | RC::Bottom));
    frame->Layers().Add(child);
    gfx::SKRect before = child->BoundsLocal();
    frame->Resize(ResizeReasons::Default, 260, 100);
    gfx::SKRect after = child->BoundsLocal();
    EXPECT_NEAR(after.left, before.left, 1e-3);
    EXPECT_NEAR(after.right, before.right + 60, 1e-3);
    EXPECT_NEAR(after.top, before.top, 1e-3);
    EXPECT_NEAR(after.bottom, before.bottom, 1e-3);
}

TEST(LayerResizeTest, MinSizeAndSetWidth) {
    auto group = std::make_shared<GroupLayer>(std::weak_ptr<IDoc>{});
    ASSERT_TRUE(group->HasLayerFlag(LayerFlags::SkipConstraints));
    auto pinned = ResizeRect(20, 0, 60, 10);
    pinned->SetResizingConstraint(static_cast<std::uint8_t>(RC::Left | RC::FixWidth));
    group->Layers().Add(pinned);
    // A group that skips constraints lets its pinned children be ignored; one that takes them is kept wide
    // enough for them.
    EXPECT_EQ(LRE::GetMinSize(*group, false).width, 1);
    group->SetLayerFlag(LayerFlags::SkipConstraints, false);
    EXPECT_GE(LRE::GetMinSize(*group, false).width, 80);
    auto plain = ResizeRect(0, 0, 10, 10);
    EXPECT_EQ(LRE::GetMinSize(*plain, false), (gfx::SKSize{0.5f, 0.5f}));
    EXPECT_EQ(LRE::GetMinSize(*plain, true), (gfx::SKSize{1e-4f, 1e-4f}));
    EXPECT_EQ(LRE::GetMinSize(*ResizeFrame(50, 50), false), (gfx::SKSize{1, 1}));

    auto locked = ResizeRect(0, 0, 100, 50);
    locked->SetLayerFlag(LayerFlags::LockAspect, true);
    LRE::SetWidth(*locked, false, 200);
    EXPECT_EQ(locked->Size(), (gfx::SKSize{200, 100}));
    auto ignored = ResizeRect(0, 0, 100, 50);
    ignored->SetLayerFlag(LayerFlags::LockAspect, true);
    LRE::SetWidth(*ignored, true, 200);
    EXPECT_EQ(ignored->Size(), (gfx::SKSize{200, 50}));
}

TEST(LayerResizeTest, SetRotationInDegreeTurnsAboutTheCentre) {
    auto layer = ResizeRect(0, 0, 100, 50);
    LRE::SetRotationInDegree(*layer, 90);
    gfx::SKRect b = layer->BoundsLocal();
    EXPECT_NEAR((b.left + b.right) / 2, 50, 1e-3);
    EXPECT_NEAR((b.top + b.bottom) / 2, 25, 1e-3);
    EXPECT_NEAR(layer->Transform().RotationDeg(), 90, 1e-3);
    Maths::Matrix before = layer->Transform();
    LRE::SetRotationInDegree(*layer, 90.00005f);
    EXPECT_EQ(layer->Transform(), before);
}

// ---- Removing rotation and flips

TEST(PathNodeExtensionsTest, RemovingRotationKeepsTheOutline) {
    auto rect = ResizeRect(200, 100, 100, 50);
    rect->SetRotationRad(3.1415927f / 2); // about its corner at (200, 100)
    gfx::SKRect drawnBefore = rect->Bounds();
    PathNodeExtensions::RemoveRotationAndFlips(*rect);
    EXPECT_NEAR(rect->Transform().Rotation(), 0, 1e-5);
    ResizeExpectBox(*rect, 150, 100, 50, 100);
    gfx::SKRect drawnAfter = rect->Bounds();
    EXPECT_NEAR(drawnAfter.left, drawnBefore.left, 1e-3);
    EXPECT_NEAR(drawnAfter.bottom, drawnBefore.bottom, 1e-3);
}

TEST(PathNodeExtensionsTest, RemovingAMirrorMirrorsTheVertices) {
    auto triangle = std::make_shared<TriangleLayer>(std::weak_ptr<IDoc>{});
    triangle->Resize(ResizeReasons::Initialization, 40, 30);
    triangle->SetPos(10, 10);
    triangle->FlipHorizontal();
    ASSERT_TRUE(triangle->IsFlippedHorizontal());
    // The document-space corners of the drawn outline before and after.
    auto points = [&] {
        std::vector<Vector2> out;
        Maths::Matrix m = triangle->RenderTransform();
        for (const auto& v : triangle->Path().Vertexes())
            out.push_back(m.MapPoint(triangle->Path().Transform().MapPoint(v.Point())));
        return out;
    };
    auto before = points();
    PathNodeExtensions::RemoveRotationAndFlips(*triangle);
    EXPECT_FALSE(triangle->IsFlippedHorizontal());
    auto after = points();
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(after[i].X, before[i].X, 1e-3);
        EXPECT_NEAR(after[i].Y, before[i].Y, 1e-3);
    }
}

TEST(PathNodeExtensionsTest, GroupWithoutRotationIsLeftAlone) {
    auto group = std::make_shared<GroupLayer>(std::weak_ptr<IDoc>{});
    auto child = ResizeRect(0, 0, 10, 10);
    child->FlipVertical();
    group->Layers().Add(child);
    Maths::Matrix before = child->Transform();
    EXPECT_FALSE(PathNodeExtensions::RecursiveRemoveRotationAndFlipsForGroups(*group));
    EXPECT_EQ(child->Transform(), before);
}

TEST(PathNodeExtensionsTest, VertexEditOfAVerticalLineKeepsAWidthOfTwo) {
    auto line = ResizeRect(0, 0, 10, 10);
    auto& v = line->Path().Vertexes();
    v.clear();
    v.emplace_back(Vector2{0.5f, 0}, Vector2{0.5f, 0}, Vector2{0.5f, 0}, 0.0f, Ostrel::Paths::CurveMode::Straight,
                   false, false);
    v.emplace_back(Vector2{0.5f, 1}, Vector2{0.5f, 1}, Vector2{0.5f, 1}, 0.0f, Ostrel::Paths::CurveMode::Straight,
                   false, false);
    PathNodeExtensions::InvalidatePathNodeOnVertexChange(*line);
    EXPECT_EQ(line->Width(), 2);
    EXPECT_NEAR(line->Height(), 10, 1e-4);
}

TEST(PathNodeExtensionsTest, FillToRectByRoundsFactorsAndOnlyMoves) {
    auto layer = ResizeRect(10, 10, 100, 50);
    PathNodeExtensions::FillToRectBy(static_cast<Layer&>(*layer), nullptr, ResizeReasons::Default,
                                     {20, 30, 20 + 100.004f, 30 + 50.002f});
    ResizeExpectBox(*layer, 20, 30, 100, 50);
}

// ---- Scaling

TEST(LayerScaleTest, RoundingRules) {
    struct ResizeCase {
        const char* fn;
        bool floor;
        float in, out;
    } cases[] = {
        {"size", true, 10.3f * 1.0001f, 11},
        {"size", true, 20.6f * 1.0001f, 21},
        {"size", true, 10.2f * 1.0001f, 10},
        {"size", true, 0.05f, 0.1f},
        {"size", true, 0.5f, 0.5f},
        {"size", false, 100.12f * 1.001f, 100.3f},
        {"size", true, 100.12f * 1.001f, 100},
        {"text", false, 12.04f, 12},
        {"text", false, 12.19f, 12},
        {"text", false, 12.26f, 12.2f},
        {"text", false, -1.25f, -1.2f},
        {"text", false, -12.04f, -12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fn) + " " + std::to_string(c.in));
        float got = std::string(c.fn) == "size" ? LRE::RoundSizeLikeInSketch(c.floor, c.in) : LRE::RoundTextValue(c.in);
        EXPECT_NEAR(got, c.out, 1e-4);
    }
}

TEST(LayerScaleTest, UnionBoxScalesAboutTheDirection) {
    struct ResizeCase {
        ScaleDirectionType direction;
        gfx::SKRect expect;
    } cases[] = {{ScaleDirectionType::LeftTop, {100, 100, 500, 300}}, {ScaleDirectionType::Center, {0, 50, 400, 250}}};
    for (const auto& c : cases) {
        std::vector<std::shared_ptr<Layer>> layers{ResizeRect(100, 100, 100, 50), ResizeRect(200, 150, 100, 50)};
        LRE::ApplyScale(layers, c.direction, false, 2);
        gfx::SKRect b = LayerExtensions::GetBounds(layers, BoundsType::Bounds);
        EXPECT_EQ(b, c.expect);
    }
    EXPECT_THROW(LRE::ApplyScaleDirection(static_cast<ScaleDirectionType>(9), 0, 0, 1, 1, 2, 2), std::out_of_range);
}

TEST(LayerScaleTest, ScaleByOneChangesNothingAndFlippedLayersKeepTheirBox) {
    std::vector<std::shared_ptr<Layer>> same{ResizeRect(0.3f, 0, 10.3f, 10)};
    LRE::ApplyScale(same, ScaleDirectionType::LeftTop, false, 1);
    EXPECT_FLOAT_EQ(same[0]->Width(), 10.3f);

    auto flipped = ResizeRect(100, 0, 50, 10);
    flipped->FlipHorizontal();
    ASSERT_NEAR(flipped->BoundsLocal().left, 100, 1e-4);
    LRE::ApplyScale({flipped}, ScaleDirectionType::LeftTop, false, 2);
    EXPECT_NEAR(flipped->BoundsLocal().left, 100, 1e-3);
    EXPECT_NEAR(flipped->BoundsLocal().right, 200, 1e-3);
    EXPECT_NEAR(flipped->PosX(), 200, 1e-3);
}

TEST(LayerScaleTest, StylePropertiesScaleWithTheirRounding) {
    VazStyle style;
    auto border = std::make_shared<VazBorder>();
    style.ApplyBorders(std::vector{border});
    auto shadow = std::make_shared<VazShadowEffect>();
    shadow->SetRadius(4);
    shadow->SetOffset({3, 5});
    shadow->SetSpread(2);
    auto faint = std::make_shared<VazShadowEffect>();
    faint->SetRadius(0.5f);
    style.ApplyShadows(std::vector{shadow, faint});
    style.Blur().SetRadius(30);
    style.Blur().SetIsEnabled(true);
    ASSERT_TRUE(style.HasBlur());

    LRE::ApplyScale(style, 0.3f);
    EXPECT_EQ(style.Borders()[0]->Thickness().Left(), 0.25f);
    EXPECT_EQ(style.Shadows()[0]->Radius(), 1); // max(round(1.2), 1)
    EXPECT_EQ(style.Shadows()[0]->Offset().X, 1);
    EXPECT_EQ(style.Shadows()[0]->Offset().Y, 2); // 1.5 to even
    EXPECT_EQ(style.Shadows()[1]->Radius(), 0.5f);
    EXPECT_EQ(style.Blur().Radius(), 9);

    LRE::ApplyScale(style, 100);
    EXPECT_EQ(style.Blur().Radius(), 50);
    LRE::ApplyScale(style, 0.0001f);
    EXPECT_EQ(style.Borders()[0]->Thickness().Left(), 0);
    EXPECT_FALSE(style.Borders()[0]->IsVisible());
    EXPECT_EQ(style.Blur().Radius(), 1);
}

TEST(LayerScaleTest, TextMetricsScale) {
    TextStyle style;
    style.SetFontSize(12);
    LRE::ApplyScale(style, 1.5f);
    EXPECT_EQ(style.FontSize(), 18);
    EXPECT_TRUE(style.IsAutoLineHeight());
    LRE::ApplyScale(style, 0.01f);
    EXPECT_EQ(style.FontSize(), 1);
    TextStyle fixed;
    fixed.SetIsAutoLineHeight(false);
    fixed.SetLineHeight(20.0f);
    LRE::ApplyScale(fixed, 1.5f);
    ASSERT_TRUE(fixed.LineHeight());
    EXPECT_EQ(*fixed.LineHeight(), 30);
}

TEST(LayerScaleTest, LayerPropertiesAndInstanceScale) {
    auto rect = ResizeRect(0, 0, 100, 100);
    rect->SetSingleValueCornerRadius(5);
    rect->LayoutProperties().MinWidth = 10;
    LRE::ApplyScaleToProperties(*rect, false, 1.5f);
    EXPECT_EQ(rect->CornerRadius()[0], 8); // 7.5 to even
    EXPECT_EQ(rect->LayoutProperties().MinWidth, 15);
    EXPECT_TRUE(std::isinf(rect->LayoutProperties().MaxWidth));

    for (bool keep : {false, true}) {
        auto instance = std::make_shared<InstanceLayer>(std::weak_ptr<IDoc>{});
        instance->SetScale(1);
        LRE::ApplyScaleToProperties(*instance, keep, 2);
        EXPECT_EQ(instance->Scale(), keep ? 1 : 2);
    }
}

} // namespace
} // namespace Ostrel::Vaz
