#include <gtest/gtest.h>

#include <cmath>

#include "StyledTestSupport.h"
#include "geometry/VazPathFactory.h"
#include "model/ILayerInfo.h"
#include "model/PathLayer.h"
#include "model/PolygonLayer.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;
using Ostrel::Paths::CurveMode;
using Ostrel::Paths::Vertex;

namespace {

class AvatarInfo : public ILayerInfo {
public:
    bool Equals(const ILayerInfo& other) const override { return &other == this; }
    bool IsAvatarInfo() const override { return true; }
};

Vertex At(float x, float y) { return Vertex({x, y}, {x, y}, {x, y}, 0, CurveMode::Straight, false, false); }

// A path layer of size w × h holding the unit-square rectangle.
std::shared_ptr<PathLayer> Square(float w, float h) {
    auto layer = std::make_shared<PathLayer>(std::weak_ptr<Vaz::IDoc>{});
    layer->SetSize({w, h});
    Ostrel::Paths::VazPathFactory::CreateRectangle(layer->Path());
    layer->RescalePath();
    return layer;
}

} // namespace

TEST(PathLayerTest, NewLayerIsNamedPathAndItsPathReadsItsStyle) {
    PathLayer layer({});
    EXPECT_EQ(layer.Name(), "Path");
    EXPECT_EQ(layer.Path().Style(), static_cast<const Ostrel::Paths::IPathStyle*>(&layer.Style()));
    EXPECT_TRUE(layer.Layers().Count() == 0);
}

TEST(PathLayerTest, CornerRadiusWritesAsManyAsBothLengthsAllow) {
    auto layer = Square(10, 10);
    const float five[] = {1, 2, 3, 4, 5};
    layer->SetCornerRadius(five);
    EXPECT_EQ(layer->CornerRadius(), (std::vector<float>{1, 2, 3, 4}));
    const float two[] = {7, 8};
    layer->SetCornerRadius(two);
    EXPECT_EQ(layer->CornerRadius(), (std::vector<float>{7, 8, 3, 4}));
    EXPECT_FALSE(layer->IsCanGetSingleValueCornerRadius());

    layer->SetSingleValueCornerRadius(6);
    EXPECT_TRUE(layer->IsCanGetSingleValueCornerRadius());
    EXPECT_FLOAT_EQ(layer->GetSingleValueCornerRadius(), 6);

    // Two vertices never give a single value, nor does an open path.
    auto line = std::make_shared<PathLayer>(std::weak_ptr<Vaz::IDoc>{});
    line->Path().Vertexes() = {At(0, 0), At(1, 1)};
    EXPECT_FALSE(line->IsCanGetSingleValueCornerRadius());
    layer->Path().SetIsClosed(false);
    EXPECT_FALSE(layer->IsCanGetSingleValueCornerRadius());
    EXPECT_FLOAT_EQ(PathLayer({}).GetSingleValueCornerRadius(), 0);
}

TEST(PathLayerTest, ResizeRescalesThePathUnlessCloning) {
    auto layer = Square(10, 20);
    auto before = layer->Path().SkPath();
    layer->Resize(ResizeReasons::CloneFill, 30, 40);
    EXPECT_EQ(layer->Path().Transform(), Maths::Matrix(10, 0, 0, 0, 20, 0));
    layer->Resize(ResizeReasons::Default, 50, 60);
    EXPECT_EQ(layer->Path().Transform(), Maths::Matrix(50, 0, 0, 0, 60, 0));
    EXPECT_NE(layer->Path().SkPath(), before);
    EXPECT_EQ(layer->Path().SkPath()->TightBounds(), (gfx::SKRect{0, 0, 50, 60}));
}

TEST(PathLayerTest, AvatarKeepsItsUniformRadiusLookWhenResized) {
    struct Case {
        float radius;
        ResizeReasons reason;
        float expected;
    };
    const Case cases[] = {
        {50, ResizeReasons::Default, 20},
        {80, ResizeReasons::Default, 20}, // r = min(50, 80)
        {50, ResizeReasons::Scale, 50},   // scaling adapts radii itself
    };
    for (const Case& c : cases) {
        auto layer = Square(100, 100);
        layer->SetInfo(std::make_shared<AvatarInfo>());
        layer->SetSingleValueCornerRadius(c.radius);
        layer->Resize(c.reason, 40, 80);
        EXPECT_EQ(layer->CornerRadius(), (std::vector<float>(4, c.expected))) << c.radius;
    }
    auto plain = Square(100, 100);
    plain->SetSingleValueCornerRadius(50);
    plain->Resize(ResizeReasons::Default, 40, 80);
    EXPECT_FLOAT_EQ(plain->GetSingleValueCornerRadius(), 50);
}

TEST(PathLayerTest, CombinedPathLiesInTheParentSpace) {
    auto layer = Square(10, 20);
    EXPECT_EQ(layer->CombinedPath().TightBounds(), (gfx::SKRect{0, 0, 10, 20}));
    layer->SetPos(5, 7);
    layer->ClearBoundsCache();
    EXPECT_EQ(layer->CombinedPath().TightBounds(), (gfx::SKRect{5, 7, 15, 27}));
    EXPECT_TRUE(layer->CombinedPath().IsClosed());
    EXPECT_EQ(layer->ResultPathFillType(), gfx::SKPathFillType::EvenOdd);
}

TEST(PathLayerTest, ContainsPointByOutlineStrokeOrBox) {
    auto page = TestLayer::Make();
    page->SetSize({1000, 1000});

    // Not under a layer parent: never hit.
    auto loose = Square(100, 100);
    EXPECT_FALSE(loose->ContainsPoint(false, {50, 50}, 0));

    // A closed outline of more than 10 points is hit by its fill only.
    auto polygon = std::make_shared<PolygonLayer>(std::weak_ptr<Vaz::IDoc>{});
    polygon->SetSize({100, 100});
    polygon->UpdatePaths();
    polygon->SetVertexCount(12);
    page->Layers().Add(polygon);
    EXPECT_TRUE(polygon->ContainsPoint(false, {50, 50}, 0));
    EXPECT_FALSE(polygon->ContainsPoint(false, {2, 2}, 0)); // in the box, outside the polygon

    // More than 100 points: the box.
    auto big = Square(100, 100);
    std::vector<Vertex> many;
    for (int i = 0; i < 120; ++i)
        many.push_back(At(0.5f + 0.5f * std::cos(i * 0.05236f), 0.5f + 0.5f * std::sin(i * 0.05236f)));
    big->Path().SetVertexes(many);
    big->Invalidate();
    page->Layers().Add(big);
    EXPECT_TRUE(big->ContainsPoint(false, {1, 1}, 0));

    // An open line is hit within the tolerance of its stroke.
    auto line = Square(100, 100);
    line->Path().Vertexes() = {At(0, 0), At(1, 1)};
    line->Path().SetIsClosed(false);
    line->Style().AddBorder(MakeBorder(2));
    line->Invalidate();
    page->Layers().Add(line);
    EXPECT_TRUE(line->ContainsPoint(false, {50, 50}, 0));
    EXPECT_TRUE(line->ContainsPoint(false, {50, 54}, 4));
    EXPECT_FALSE(line->ContainsPoint(false, {50, 70}, 4));
}

TEST(PathLayerTest, CloneCopiesPathAndEditedBit) {
    auto layer = Square(10, 20);
    layer->SetLayerFlag(LayerFlags::IsEdited, true);
    layer->Path().SetSmoothCorners(true);
    layer->Path().SetFillType(gfx::SKPathFillType::Winding);
    auto clone = std::dynamic_pointer_cast<PathLayer>(layer->Clone({}, false, false));
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->HasLayerFlag(LayerFlags::IsEdited));
    EXPECT_EQ(clone->Path().Vertexes().size(), 4u);
    EXPECT_TRUE(clone->Path().SmoothCorners());
    EXPECT_EQ(clone->Path().FillType(), gfx::SKPathFillType::Winding);
    EXPECT_EQ(clone->Path().Transform(), layer->Path().Transform());
    EXPECT_EQ(clone->Path().Style(), static_cast<const Ostrel::Paths::IPathStyle*>(&clone->Style()));
}

namespace {
// Stands in for a text laid along the path below it.
class OverlayText : public PathLayer {
public:
    OverlayText() : PathLayer(std::weak_ptr<Vaz::IDoc>{}) {}
    void OnPathBelowChanged() override { ++refreshes; }
    int refreshes = 0;
};
} // namespace

TEST(PathLayerTest, MovingOrResizingThePathRefreshesOnlyTheTextDirectlyAbove) {
    auto page = TestLayer::Make();
    auto below = std::make_shared<OverlayText>();
    auto path = Square(10, 10);
    auto above = std::make_shared<OverlayText>();
    page->Layers().Add(below);
    page->Layers().Add(path);
    page->Layers().Add(above);
    int atAdd = above->refreshes;

    path->SetPos(3, 4);
    path->Resize(ResizeReasons::Default, 20, 20);
    EXPECT_EQ(above->refreshes, atAdd + 2);
    EXPECT_EQ(below->refreshes, 0);
}
