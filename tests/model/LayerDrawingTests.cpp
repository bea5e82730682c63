#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingDrawingSession.h"
#include "StyledTestSupport.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKColors.h"
#include "gfx/SKSurface.h"
#include "model/GroupLayer.h"
#include "model/Paint.h"
#include "model/RectangleLayer.h"
#include "model/RenderConfig.h"
#include "model/RenderContext.h"
#include "model/ShapeLayer.h"
#include "style/ImageHitMask.h"
#include "style/VazFill.h"
#include "style/VazPattern.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {

// An image whose hit mask the test sets.
class MaskedImage : public TestImage {
public:
    MaskedImage(int w, int h, ImageHitMask mask) : TestImage(w, h), mask(mask) {}
    const ImageHitMask& HitMask() const override { return mask; }
    ImageHitMask mask;
};

// Cells of the left half clear, of the right half set.
ImageHitMask RightHalfOpaque() {
    ImageHitMask mask(true);
    for (int y = 0; y < ImageHitMask::Side; ++y)
        for (int x = 0; x < ImageHitMask::Side / 2; ++x) mask.SetBit(x, y, false);
    return mask;
}

void AddImageFill(StyledLayer& layer, std::shared_ptr<ICachedImage> image, PatternFillType type, float rotation = 0) {
    auto fill = std::make_shared<VazFill>();
    fill->SetFillType(FillType::Pattern);
    fill->Pattern().SetImage(std::move(image));
    fill->Pattern().SetFillType(type);
    fill->Pattern().SetRotation(rotation);
    layer.Style().AddFill(std::move(fill));
}

} // namespace

TEST(LayerDrawingTest, PathLayerPaintsFillsShadowsThenBordersWithItsSizeAndOpacity) {
    auto layer = MakeRect(10, 10, 80, 40);
    layer->Path().SetSmoothCorners(true);
    layer->SetRectangleCornerRadius(std::vector<float>{5, 5, 5, 5});
    layer->Style().SetOpacity(0.5f);
    DrawTarget target;
    target.Draw(*layer);

    ASSERT_EQ(target.session.Ops(), (Ops{"PathFills", "InnerShadows", "VazPathBorders"}));
    for (const auto& call : target.session.calls) {
        if (call.op == "InnerShadows") {
            EXPECT_EQ(call.layer, layer.get());
            continue;
        }
        EXPECT_EQ(call.style, &layer->Style());
        EXPECT_EQ(call.width, 80);
        EXPECT_EQ(call.height, 40);
        EXPECT_FLOAT_EQ(call.opacity, 0.5f);
        EXPECT_EQ(call.rect, (gfx::SKRect{0, 0, 80, 40})); // the path in the layer's own space
    }
}

TEST(LayerDrawingTest, RectangleChoosesPlainRoundedOrPathDrawing) {
    struct Case {
        const char* name;
        std::vector<float> radii;
        bool smooth;
        bool perSideBorder;
        bool edited;
        Ops ops;
    };
    const std::vector<Case> cases = {
        {"no radii", {0, 0, 0, 0}, false, false, false, {"RectFills", "InnerShadows", "RectBorders"}},
        {"one radius", {4, 0, 0, 0}, false, false, false, {"RoundRectFills", "InnerShadows", "RoundRectBorders"}},
        {"smooth corners", {4, 0, 0, 0}, true, false, false, {"PathFills", "InnerShadows", "VazPathBorders"}},
        {"per-side border, no radii",
         {0, 0, 0, 0},
         false,
         true,
         false,
         {"RoundRectFills", "InnerShadows", "RoundRectBorders"}},
        {"edited points", {0, 0, 0, 0}, false, false, true, {"PathFills", "InnerShadows", "VazPathBorders"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = MakeRect(0, 0, 100, 50);
        layer->SetRectangleCornerRadius(c.radii);
        layer->SetSmoothCorners(c.smooth);
        layer->SetLayerFlag(LayerFlags::IsEdited, c.edited);
        if (c.perSideBorder) {
            auto border = MakeBorder(1);
            border->SetThickness(Maths::Thickness(1, 2, 3, 4));
            layer->Style().AddBorder(border);
        }
        layer->Invalidate();
        DrawTarget target;
        target.Draw(*layer);
        EXPECT_EQ(target.session.Ops(), c.ops);
        if (c.ops[0] == "RoundRectFills") {
            const auto& fills = target.session.calls[0];
            EXPECT_EQ(fills.rect, (gfx::SKRect{0, 0, 100, 50}));
            ASSERT_EQ(fills.radii.size(), 4u);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(fills.radii[i].x, c.radii[i]) << "corner " << i;
        }
    }
}

TEST(LayerDrawingTest, ShapeGroupPaintsItsCombinedOutlineAndNothingWithoutOne) {
    auto shape = std::make_shared<ShapeLayer>(std::weak_ptr<Vaz::IDoc>{});
    shape->Layers().Add(MakeRect(0, 0, 100, 100));
    shape->Layers().Add(MakeRect(50, 50, 100, 100));
    shape->UpdateBounds();
    DrawTarget target;
    target.Draw(*shape);
    ASSERT_EQ(target.session.Ops(), (Ops{"PathFills", "InnerShadows", "MultiPathBorders"}));
    EXPECT_EQ(target.session.calls[0].rect, (gfx::SKRect{0, 0, 150, 150}));
    EXPECT_FALSE(target.session.calls[2].plainBorders);
    EXPECT_EQ(target.session.calls[2].width, 150);

    auto empty = std::make_shared<ShapeLayer>(std::weak_ptr<Vaz::IDoc>{});
    DrawTarget none;
    none.Draw(*empty);
    EXPECT_TRUE(none.session.calls.empty());
}

TEST(LayerDrawingTest, GroupPaintsInnerShadowsAfterItsChildren) {
    auto group = std::make_shared<GroupLayer>(std::weak_ptr<Vaz::IDoc>{});
    group->Layers().Add(MakeRect(0, 0, 10, 10));
    DrawTarget target;
    target.Draw(*group);
    EXPECT_TRUE(target.session.calls.empty()); // a plain group paints nothing of its own before the children
    target.PostDraw(*group);
    ASSERT_EQ(target.session.Ops(), (Ops{"InnerShadows"}));
    EXPECT_EQ(target.session.calls[0].layer, group.get());
}

TEST(LayerDrawingTest, ClicksFallThroughTransparentPartsOfAnImageFill) {
    auto page = TestLayer::Make();
    page->SetSize({1000, 1000});
    struct Case {
        const char* name;
        PatternFillType type;
        float rotation;
        Vector2 transparent, opaque;
    };
    // A 100 x 100 layer at (100, 100) showing a 200 x 100 picture whose left half is transparent.
    const std::vector<Case> cases = {
        {"stretch", PatternFillType::Stretch, 0, {120, 150}, {180, 150}},
        // Fit: the picture is 100 x 50 in the middle; its left half is the layer's left half.
        {"fit", PatternFillType::Fit, 0, {140, 150}, {160, 150}},
        // Fill: the picture is 200 x 100 centred, so the layer shows its middle half: the left quarter
        // of the layer comes from the picture's transparent half.
        {"fill", PatternFillType::Fill, 0, {140, 150}, {160, 150}},
        // Stretched and turned by a half turn: the opaque half is now on the left.
        {"stretch, half turn", PatternFillType::Stretch, 3.14159265f, {180, 150}, {120, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = MakeRect(100, 100, 100, 100);
        AddImageFill(*layer, std::make_shared<MaskedImage>(200, 100, RightHalfOpaque()), c.type, c.rotation);
        page->Layers().Add(layer);
        EXPECT_FALSE(layer->ContainsPoint(false, c.transparent, 0));
        EXPECT_TRUE(layer->ContainsPoint(false, c.opaque, 0));
        page->Layers().Remove(*layer);
    }

    // The mask is read over the picture, not over the layer's box: a filled 200 x 100 picture shows only
    // its middle half in a 100 x 100 layer, so an opaque right quarter of the picture is cropped away.
    {
        ImageHitMask quarter(false);
        for (int y = 0; y < ImageHitMask::Side; ++y)
            for (int x = 24; x < ImageHitMask::Side; ++x) quarter.SetBit(x, y, true);
        auto layer = MakeRect(100, 100, 100, 100);
        AddImageFill(*layer, std::make_shared<MaskedImage>(200, 100, quarter), PatternFillType::Fill);
        page->Layers().Add(layer);
        EXPECT_FALSE(layer->ContainsPoint(false, {190, 150}, 0));
        page->Layers().Remove(*layer);
    }

    // A shape group with an image fill tests the mask the same way.
    auto shape = std::make_shared<ShapeLayer>(std::weak_ptr<Vaz::IDoc>{});
    shape->Layers().Add(MakeRect(0, 0, 100, 100));
    shape->UpdateBounds();
    shape->SetPos(100, 100);
    AddImageFill(*shape, std::make_shared<MaskedImage>(100, 100, RightHalfOpaque()), PatternFillType::Stretch);
    page->Layers().Add(shape);
    EXPECT_FALSE(shape->ContainsPoint(false, {110, 150}, 0));
    EXPECT_TRUE(shape->ContainsPoint(false, {190, 150}, 0));
}

TEST(LayerDrawingTest, HitMaskViewStrokesTheOpaqueCellsWhileObjectSizesAreShown) {
    auto layer = MakeRect(0, 0, 64, 64);
    ImageHitMask mask(false);
    mask.SetBit(31, 31, true); // only the bottom-right cell
    AddImageFill(*layer, std::make_shared<MaskedImage>(64, 64, mask), PatternFillType::Stretch);

    DrawTarget target;
    target.surface->Canvas()->Clear(gfx::SKColors::White);
    target.Draw(*layer);
    auto pixel = [&](int x, int y) {
        std::uint32_t rgba = 0;
        target.surface->ReadPixels(gfx::SKImageInfo(1, 1, gfx::SKColorType::Rgba8888, gfx::SKAlphaType::Unpremul),
                                   &rgba, 4, x, y);
        return rgba;
    };
    EXPECT_EQ(pixel(63, 62), 0xFFFFFFFFu); // switch off: nothing drawn

    RenderConfig::SetIsDrawObjectSizes(true);
    target.Draw(*layer);
    RenderConfig::SetIsDrawObjectSizes(false);
    EXPECT_NE(pixel(63, 63), 0xFFFFFFFFu); // the cell (62..64) is outlined
    EXPECT_EQ(pixel(30, 30), 0xFFFFFFFFu); // transparent cells are not
}
