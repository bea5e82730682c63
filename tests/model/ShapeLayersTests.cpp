#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "StyledTestSupport.h"
#include "model/CropLayer.h"
#include "model/ImageToolImageLayer.h"
#include "model/LineLayer.h"
#include "model/OvalLayer.h"
#include "model/PolygonLayer.h"
#include "model/RectangleLayer.h"
#include "model/StarLayer.h"
#include "model/TriangleLayer.h"
#include "platform/base/Exceptions.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {

constexpr float Pi = 3.14159265f;

template <class T>
std::shared_ptr<T> Built(float w = 40, float h = 20) {
    auto layer = std::make_shared<T>(std::weak_ptr<Vaz::IDoc>{});
    layer->SetSize({w, h});
    layer->UpdatePaths();
    return layer;
}

float Distance(Vector2 p, Vector2 q) { return std::hypot(p.X - q.X, p.Y - q.Y); }

} // namespace

TEST(ShapeLayersTest, EachPrimitiveBuildsItsPathFromItsParameters) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<PathLayer>()> make;
        size_t vertices;
        bool closed;
        std::vector<Vector2> first; // the leading vertex points
    };
    const Case cases[] = {
        {"Rectangle", [] { return Built<RectangleLayer>(); }, 4, true, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"Ellipse", [] { return Built<OvalLayer>(); }, 4, true, {{0, 0.5f}, {0.5f, 0}, {1, 0.5f}, {0.5f, 1}}},
        {"Polygon", [] { return Built<PolygonLayer>(); }, 5, true, {{0.5f, 0}}},
        {"Star", [] { return Built<StarLayer>(); }, 10, true, {{0.5f, 0}}},
        {"Triangle", [] { return Built<TriangleLayer>(); }, 3, true, {{0.5f, 0}, {1, 1}, {0, 1}}},
        {"Line", [] { return Built<LineLayer>(); }, 2, false, {{0, 0}, {1, 1}}},
        {"Path", [] { return Built<CropLayer>(); }, 4, true, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
    };
    for (const Case& c : cases) {
        auto layer = c.make();
        const auto& v = layer->Path().Vertexes();
        EXPECT_EQ(layer->Name(), c.name);
        ASSERT_EQ(v.size(), c.vertices) << c.name;
        EXPECT_EQ(layer->Path().IsClosed(), c.closed) << c.name;
        for (size_t i = 0; i < c.first.size(); ++i) {
            EXPECT_NEAR(v[i].Point().X, c.first[i].X, 1e-6) << c.name << " " << i;
            EXPECT_NEAR(v[i].Point().Y, c.first[i].Y, 1e-6) << c.name << " " << i;
        }
        EXPECT_EQ(layer->Path().Transform(), Maths::Matrix(40, 0, 0, 0, 20, 0)) << c.name;
        EXPECT_EQ(std::dynamic_pointer_cast<PathLayer>(layer->Clone({}, false, false))->Name(), c.name);
    }
}

TEST(ShapeLayersTest, StarPointsAlternateBetweenOuterAndInnerRadius) {
    auto star = Built<StarLayer>();
    star->SetRatio(0.4f);
    const auto& v = star->Path().Vertexes();
    ASSERT_EQ(v.size(), 10u);
    EXPECT_NEAR(Distance(v[0].Point(), {0.5f, 0.5f}), 0.5f, 1e-5);
    EXPECT_NEAR(Distance(v[1].Point(), {0.5f, 0.5f}), 0.2f, 1e-5);
    EXPECT_EQ(star->GetVertexCount(), 5);

    star->SetVertexCount(7);
    EXPECT_EQ(star->Path().Vertexes().size(), 14u);
    EXPECT_EQ(star->GetVertexCount(), 7);

    // Points edited by hand: a new ratio rebuilds a five-pointed star.
    star->SetLayerFlag(LayerFlags::IsEdited, true);
    star->SetRatio(0.5f);
    EXPECT_EQ(star->Path().Vertexes().size(), 10u);

    auto clone = std::dynamic_pointer_cast<StarLayer>(star->Clone({}, false, false));
    EXPECT_FLOAT_EQ(clone->Ratio(), 0.5f);
}

TEST(ShapeLayersTest, PolygonRebuildKeepsOnlyAUniformRadius) {
    auto polygon = Built<PolygonLayer>();
    polygon->SetSingleValueCornerRadius(4);
    polygon->SetVertexCount(6);
    EXPECT_EQ(polygon->GetVertexCount(), 6);
    EXPECT_EQ(polygon->CornerRadius(), (std::vector<float>(6, 4)));

    const float mixed[] = {1, 2};
    polygon->SetCornerRadius(mixed);
    polygon->SetVertexCount(5);
    EXPECT_EQ(polygon->CornerRadius(), (std::vector<float>(5, 0)));
}

TEST(ShapeLayersTest, OvalArcSettersRebuildArcsAndRingsKeepingTheRadius) {
    auto oval = Built<OvalLayer>(100, 100);
    oval->SetSingleValueCornerRadius(3);
    oval->SetArcAngle(Pi);
    EXPECT_FLOAT_EQ(oval->ArcAngle(), Pi);
    EXPECT_TRUE(oval->Path().IsClosed());
    gfx::SKRect half = oval->Path().SkPath()->TightBounds();
    EXPECT_NEAR(half.Width() * half.Height(), 100 * 50, 100 * 5); // half a disc's box
    for (float r : oval->CornerRadius()) EXPECT_FLOAT_EQ(r, 3);

    auto ring = Built<OvalLayer>(100, 100);
    ring->SetArcRatio(0.5f);
    EXPECT_FLOAT_EQ(ring->ArcRatio(), 0.5f);
    EXPECT_GT(ring->Path().Vertexes().size(), 4u);
    EXPECT_FALSE(ring->Path().SkPath()->Contains(50, 50)); // the hole
    EXPECT_TRUE(ring->Path().SkPath()->Contains(50, 10));
    for (float r : ring->CornerRadius()) EXPECT_FLOAT_EQ(r, 0);

    ring->SetArcRatio(0);
    EXPECT_EQ(ring->Path().Vertexes().size(), 4u); // the plain ellipse again
    auto clone = std::dynamic_pointer_cast<OvalLayer>(oval->Clone({}, false, false));
    EXPECT_FLOAT_EQ(clone->ArcAngle(), Pi);
}

TEST(ShapeLayersTest, RectangleChoosesItsDrawing) {
    using D = RectangleLayer::Drawing;
    struct Case {
        std::vector<float> radii;
        bool smooth;
        bool perSideBorder;
        bool edited;
        D expected;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, false, false, false, D::PlainRect}, {{4, 0, 0, 0}, false, false, false, D::RoundRect},
        {{4, 0, 0, 0}, true, false, false, D::Path},       {{0, 0, 0, 0}, true, true, false, D::RoundRect},
        {{0, 0, 0, 0}, false, false, true, D::Path},
    };
    for (const Case& c : cases) {
        auto rect = Built<RectangleLayer>();
        rect->SetRectangleCornerRadius(c.radii);
        rect->SetSmoothCorners(c.smooth);
        rect->SetLayerFlag(LayerFlags::IsEdited, c.edited);
        if (c.perSideBorder) {
            auto border = MakeBorder(1);
            border->SetThickness(Maths::Thickness(1, 2, 3, 4));
            rect->Style().AddBorder(border);
        }
        EXPECT_EQ(rect->ChooseDrawing(), c.expected) << c.radii[0] << c.smooth << c.perSideBorder << c.edited;
    }
    auto rect = Built<RectangleLayer>();
    const float five[] = {1, 2, 3, 4, 5};
    EXPECT_THROW(rect->SetRectangleCornerRadius(five), ArgumentOutOfRangeException);
    EXPECT_EQ(rect->RectangleCornerRadius(), (std::vector<float>(4, 0)));
}

TEST(ShapeLayersTest, ImageRectangleAndToolPreview) {
    auto image = std::make_shared<TestImage>(64, 32);
    RectangleLayer rect({}, {64, 32}, image);
    EXPECT_EQ(rect.Name(), "Image");
    EXPECT_EQ(rect.Path().Vertexes().size(), 4u);
    EXPECT_EQ(rect.Style().Image(), image);

    auto preview = std::make_shared<ImageToolImageLayer>(std::weak_ptr<Vaz::IDoc>{}, gfx::SKSize{64, 32}, image);
    EXPECT_FALSE(preview->IsHitTestable());
    EXPECT_TRUE(preview->HasFlag(NodeFlags::AlwaysOnScreen));
    auto clone = preview->Clone({}, false, false);
    EXPECT_EQ(typeid(*clone), typeid(RectangleLayer));
}
