#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RecordingDrawingSession.h"
#include "StyledTestSupport.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKPixmap.h"
#include "gfx/SKSurface.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/IGroupLayout.h"
#include "model/LayerKinds.h"
#include "model/OverlaySettings.h"
#include "model/Paint.h"
#include "model/PrototypeViewport.h"
#include "model/RectangleLayer.h"
#include "model/RenderContext.h"
#include "style/ColorVariable.h"
#include "style/VazBlurEffect.h"
#include "style/VazFill.h"
#include "style/VazShadowEffect.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {

constexpr gfx::SKColor White{0xFFFFFFFFu};
constexpr gfx::SKColor Red{0xFFFF0000u};
constexpr gfx::SKColor Blue{0xFF0000FFu};

std::shared_ptr<FrameLayer> MakeFrame(float x, float y, float w, float h, std::weak_ptr<Vaz::IDoc> doc = {}) {
    auto frame = std::make_shared<FrameLayer>(std::move(doc));
    frame->SetSize({w, h});
    frame->Invalidate();
    frame->SetPos(x, y);
    return frame;
}

gfx::SKSurface::Ptr MakeSurface(gfx::SKColor background) {
    auto surface = gfx::SKSurface::Create(60, 60);
    surface->Canvas()->Clear(background);
    return surface;
}

gfx::SKColor Pixel(gfx::SKSurface& surface, int x, int y) { return surface.PeekPixels().GetPixelColor(x, y); }

::testing::AssertionResult Near(gfx::SKColor actual, gfx::SKColor expected) {
    auto d = [](int a, int b) { return std::abs(a - b); };
    if (d(actual.Alpha(), expected.Alpha()) <= 1 && d(actual.Red(), expected.Red()) <= 1 &&
        d(actual.Green(), expected.Green()) <= 1 && d(actual.Blue(), expected.Blue()) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.ToString() << " is not " << expected.ToString();
}

// Draws the frame in its place on a fresh transparent surface through a recording session.
struct Drawn {
    gfx::SKSurface::Ptr surface = MakeSurface(gfx::SKColor(0));
    RecordingDrawingSession session;

    Drawn(FrameLayer& frame, bool isExport = false) {
        session.isExport = isExport;
        Paint paint;
        RenderContext context;
        gfx::SKCanvas& canvas = *surface->Canvas();
        canvas.Save();
        canvas.Concat(frame.Transform().ToSKMatrix());
        frame.Draw(canvas, paint, session, context);
        canvas.Restore();
    }
    gfx::SKColor At(int x, int y) { return Pixel(*surface, x, y); }
};

} // namespace

TEST(FrameLayerTest, NewFrameDefaults) {
    auto frame = std::make_shared<FrameLayer>(std::weak_ptr<Vaz::IDoc>{});
    EXPECT_EQ(frame->Name(), "Frame");
    EXPECT_TRUE(frame->HasLayerFlag(LayerFlags::ClipContent));
    EXPECT_TRUE(frame->IgnoreMask());
    EXPECT_EQ(static_cast<int>(frame->FrameFlags()), 0x0206);
    EXPECT_TRUE(frame->IncludeBackgroundColorInExport());
    EXPECT_TRUE(frame->ShowTitle());
    EXPECT_FALSE(frame->FlowHome());
    EXPECT_FALSE(frame->HasBackground());
    EXPECT_EQ(frame->BackgroundColor(), White);
    EXPECT_EQ(frame->Layouts(), LayoutGrid::EmptyList());
    EXPECT_TRUE(frame->Rulers().IsEmpty());
    EXPECT_EQ(frame->ColorVariable(), nullptr);
    EXPECT_EQ(frame->PrototypeViewport(), nullptr);
    EXPECT_EQ(frame->CornerRadius(), (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_FALSE(frame->IsStyledFrame());

    EXPECT_TRUE(LayerKinds::IsFrame(*frame));
    EXPECT_FALSE(LayerKinds::IsFrame(*MakeRect(0, 0, 1, 1)));
    EXPECT_FALSE(LayerKinds::IsFrame(GroupLayer(std::weak_ptr<Vaz::IDoc>{})));
}

TEST(FrameLayerTest, OnlyAnEmptyFrameIsHitTestable) {
    auto frame = MakeFrame(0, 0, 100, 100);
    EXPECT_TRUE(frame->IsHitTestable());
    frame->SetIsHitTestable(false); // kept on the node, not consulted
    EXPECT_FALSE(frame->HasFlag(NodeFlags::HitTestable));
    EXPECT_TRUE(frame->IsHitTestable());

    auto child = MakeRect(0, 0, 10, 10);
    child->SetIsVisible(false);
    frame->Layers().Add(child);
    EXPECT_FALSE(frame->IsHitTestable());
}

// A frame that clips its content: a child drawn beyond the frame's box leaves the pixels outside it as
// they were, and corner radii clip to the rounded outline.
TEST(FrameLayerTest, FramesThatClipKeepTheirContentInsideTheirOutline) {
    struct Case {
        const char* what;
        float radius;
        bool smooth;
        bool clipBounds;
    };
    const Case cases[] = {
        {"square", 0, false, false},
        {"rounded", 15, false, false},
        {"smooth", 15, true, false},
        {"clip bounds, rounded", 15, false, true},
    };
    for (const Case& c : cases) {
        auto page = TestLayer::Make();
        auto frame = MakeFrame(10, 10, 40, 40);
        page->Layers().Add(frame);
        frame->SetSingleValueCornerRadius(c.radius);
        frame->SetSmoothCorners(c.smooth);
        auto child = MakeRect(-10, -10, 60, 60); // covers the frame and reaches 10 beyond it on every side
        frame->Layers().Add(child);

        auto surface = MakeSurface(White);
        gfx::SKCanvas& canvas = *surface->Canvas();
        gfx::SKPaint red;
        red.SetColor(Red);
        canvas.Save();
        canvas.Concat(frame->Transform().ToSKMatrix());
        if (c.clipBounds)
            frame->ClipBounds(canvas, gfx::SKClipOperation::Intersect);
        else
            frame->Clip(canvas, gfx::SKClipOperation::Intersect);
        canvas.Concat(child->Transform().ToSKMatrix());
        canvas.DrawPath(*child->Path().SkPath(), red);
        canvas.Restore();

        for (auto [x, y] : {std::pair{5, 5}, {55, 30}, {30, 55}, {2, 57}})
            EXPECT_TRUE(Near(Pixel(*surface, x, y), White)) << c.what << " outside at " << x << "," << y;
        for (auto [x, y] : {std::pair{30, 30}, {30, 11}, {11, 30}, {48, 30}})
            EXPECT_TRUE(Near(Pixel(*surface, x, y), Red)) << c.what << " inside at " << x << "," << y;
        gfx::SKColor corner = Pixel(*surface, 11, 11);
        EXPECT_TRUE(Near(corner, c.radius > 0 ? White : Red)) << c.what << " at the corner";
    }
}

TEST(FrameLayerTest, BackgroundIsPaintedBelowTheFillsWithTheOwnOpacityRule) {
    struct Case {
        const char* what;
        std::function<void(FrameLayer&)> setUp;
        bool isExport;
        std::optional<std::uint8_t> centreAlpha; // none: nothing painted
        bool cornerPainted;
    };
    auto withChildren = [](FrameLayer& f) {
        f.Layers().Add(MakeRect(0, 0, 1, 1));
        f.Layers().Add(MakeRect(2, 2, 1, 1));
    };
    const Case cases[] = {
        {"plain", [](FrameLayer&) {}, false, 255, true},
        {"no background switch", [](FrameLayer& f) { f.SetHasBackground(false); }, false, std::nullopt, false},
        {"transparent zero colour", [](FrameLayer& f) { f.SetBackgroundColor(gfx::SKColor(0)); }, false, std::nullopt,
         false},
        {"empty at half opacity", [](FrameLayer& f) { f.Style().SetOpacity(0.5f); }, false, 128, true},
        {"with children at half opacity",
         [&](FrameLayer& f) {
             f.Style().SetOpacity(0.5f);
             withChildren(f);
         },
         false, 255, true},
        {"export leaving the background out", [](FrameLayer& f) { f.SetIncludeBackgroundColorInExport(false); }, true,
         std::nullopt, false},
        {"canvas ignores the export switch", [](FrameLayer& f) { f.SetIncludeBackgroundColorInExport(false); }, false,
         255, true},
        {"export with the background", [](FrameLayer&) {}, true, 255, true},
        {"rounded", [](FrameLayer& f) { f.SetSingleValueCornerRadius(15); }, false, 255, false},
        {"smooth",
         [](FrameLayer& f) {
             f.SetSingleValueCornerRadius(15);
             f.SetSmoothCorners(true);
         },
         false, 255, false},
    };
    for (const Case& c : cases) {
        auto frame = MakeFrame(10, 10, 40, 40);
        frame->SetHasBackground(true);
        frame->SetBackgroundColor(Blue);
        c.setUp(*frame);
        Drawn drawn(*frame, c.isExport);
        gfx::SKColor centre = drawn.At(30, 30);
        if (c.centreAlpha) {
            EXPECT_EQ(centre.Alpha(), *c.centreAlpha) << c.what;
            EXPECT_EQ(centre.WithAlpha(255), Blue) << c.what;
        } else {
            EXPECT_EQ(centre.Alpha(), 0) << c.what;
        }
        EXPECT_EQ(drawn.At(11, 11).Alpha() > 0, c.cornerPainted) << c.what;
        EXPECT_EQ(drawn.At(5, 5).Alpha(), 0) << c.what;
        // The style's fills follow through the session.
        ASSERT_FALSE(drawn.session.calls.empty()) << c.what;
        EXPECT_NE(drawn.session.calls[0].op.find("Fills"), std::string::npos) << c.what;
    }
}

TEST(FrameLayerTest, AFrameWithContentPaintsAtFullOpacityAndItsBordersAboveTheContent) {
    auto frame = MakeFrame(0, 0, 40, 40);
    frame->Style().SetOpacity(0.5f);
    frame->Style().AddFill(std::make_shared<VazFill>(Red));
    frame->Style().AddBorder(MakeBorder(2));
    frame->Layers().Add(MakeRect(0, 0, 10, 10));
    frame->Layers().Add(MakeRect(20, 20, 10, 10));

    Drawn drawn(*frame);
    ASSERT_EQ(drawn.session.Ops(), (std::vector<std::string>{"RectFills"})); // a new frame clips its content
    EXPECT_FLOAT_EQ(drawn.session.calls[0].opacity, 1);

    gfx::SKSurface::Ptr surface = MakeSurface(White);
    Paint paint;
    drawn.session.calls.clear();
    frame->PostDraw(*surface->Canvas(), paint, drawn.session, RenderContext());
    ASSERT_EQ(drawn.session.Ops(), (std::vector<std::string>{"InnerShadows", "PathBorders"}));
    EXPECT_EQ(drawn.session.calls[0].layer, frame.get());
    EXPECT_FLOAT_EQ(drawn.session.calls[1].opacity, 1);
}

TEST(FrameLayerTest, BackgroundFollowsTheLinkedColourVariable) {
    auto doc = StyledDoc::Make();
    auto frame = MakeFrame(0, 0, 100, 100, doc->Weak());
    doc->AddPage()->Layers().Add(frame);
    auto variable = ColorVariable::Create(Guid::NewGuid(), "Brand", Red);

    doc->render.refreshes.clear();
    frame->SetColorVariable(variable);
    EXPECT_EQ(frame->BackgroundColor(), Red);
    EXPECT_TRUE(doc->render.refreshes.empty()); // the setter itself asks for no redraw

    variable->SetValue(Blue);
    EXPECT_EQ(frame->BackgroundColor(), Blue);
    EXPECT_EQ(doc->render.refreshes, (std::vector<int>{6}));

    frame->SetColorVariable(nullptr);
    EXPECT_EQ(frame->BackgroundColor(), Blue); // the last colour stays
    doc->render.refreshes.clear();
    variable->SetValue(Red);
    EXPECT_EQ(frame->BackgroundColor(), Blue);
    EXPECT_TRUE(doc->render.refreshes.empty());
}

TEST(FrameLayerTest, IsStyledFrameWhenItHasALookOfItsOwn) {
    struct Case {
        const char* what;
        std::function<void(FrameLayer&)> setUp;
        bool expected;
    };
    const Case cases[] = {
        {"plain", [](FrameLayer&) {}, false},
        {"corner radius", [](FrameLayer& f) { f.SetSingleValueCornerRadius(2); }, true},
        {"blur", [](FrameLayer& f) { f.Style().Blur().SetIsEnabled(true); }, true},
        {"opacity", [](FrameLayer& f) { f.Style().SetOpacity(0.9f); }, true},
        {"blend mode", [](FrameLayer& f) { f.Style().SetBlendMode(BlendingMode::Multiply); }, true},
        {"visible fill", [](FrameLayer& f) { f.Style().AddFill(std::make_shared<VazFill>(Red)); }, true},
        {"disabled fill",
         [](FrameLayer& f) {
             auto fill = std::make_shared<VazFill>(Red);
             fill->SetIsEnabled(false);
             f.Style().AddFill(fill);
         },
         false},
        {"visible border", [](FrameLayer& f) { f.Style().AddBorder(MakeBorder(1)); }, true},
        {"disabled shadow",
         [](FrameLayer& f) {
             auto shadow = std::make_shared<VazShadowEffect>();
             shadow->SetIsEnabled(false);
             f.Style().AddShadow(shadow);
         },
         true},
        {"inner shadow", [](FrameLayer& f) { f.Style().AddInnerShadow(std::make_shared<VazShadowEffect>()); }, true},
    };
    for (const Case& c : cases) {
        auto frame = MakeFrame(0, 0, 50, 50);
        c.setUp(*frame);
        EXPECT_EQ(frame->IsStyledFrame(), c.expected) << c.what;
    }
}

TEST(FrameLayerTest, RenameRaisesNameAndRedraws) {
    auto doc = StyledDoc::Make();
    auto frame = MakeFrame(0, 0, 100, 100, doc->Weak());
    doc->AddPage()->Layers().Add(frame);
    std::vector<std::string> raised;
    auto sub = frame->PropertyChanged().Subscribe(
        [&](INotifyPropertyChanged&, const PropertyChangedEventArgs& e) { raised.push_back(e.PropertyName); });
    doc->render.refreshes.clear();
    frame->SetName("Home");
    EXPECT_EQ(raised, (std::vector<std::string>{"Name"}));
    EXPECT_EQ(doc->render.refreshes, (std::vector<int>{6}));
}

TEST(FrameLayerTest, CloneCarriesTheFrameSettingsButNotTheOverlaySettings) {
    auto frame = MakeFrame(5, 5, 300, 600);
    frame->SetSingleValueCornerRadius(8);
    frame->SetHasBackground(true);
    frame->SetBackgroundColor(Red);
    auto variable = ColorVariable::Create(Guid::NewGuid(), "Brand", Blue);
    frame->SetColorVariable(variable);
    frame->SetFlowHome(true);
    frame->SetIncludeBackgroundColorInExport(false);
    auto viewport = std::make_shared<PrototypeViewport>();
    viewport->Name = "Phone";
    viewport->Size = {300, 500};
    viewport->ScrollOffset = {0, 40};
    frame->SetPrototypeViewport(viewport);
    frame->Rulers().SetOrigin({3, 4});
    frame->Rulers().SetGuides(std::make_shared<const Rulers::GuideArray>(Rulers::GuideArray{10, 20}));
    auto group = std::make_shared<InferredGroupLayout>();
    group->Axis = 1;
    frame->SetGroupLayout(group);
    frame->SetLayouts(std::make_shared<const LayoutGrid::List>(LayoutGrid::List{Columns::MakeDefault()}));
    auto overlay = std::make_shared<OverlaySettings>();
    frame->SetOverlaySettings(overlay);
    frame->SetIsOverlay(true);
    frame->SetOverlayInteraction(3);
    frame->Layers().Add(MakeRect(1, 1, 10, 10));

    auto copy = std::dynamic_pointer_cast<FrameLayer>(frame->Clone({}, true, false));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Id(), frame->Id());
    EXPECT_EQ(copy->CornerRadius(), frame->CornerRadius());
    EXPECT_TRUE(copy->HasBackground());
    EXPECT_EQ(copy->BackgroundColor(), Blue); // taken from the variable it follows
    EXPECT_EQ(copy->ColorVariable(), variable);
    EXPECT_TRUE(copy->FlowHome());
    EXPECT_FALSE(copy->IncludeBackgroundColorInExport());
    ASSERT_TRUE(copy->PrototypeViewport());
    EXPECT_NE(copy->PrototypeViewport(), viewport);
    EXPECT_EQ(*copy->PrototypeViewport(), *viewport);
    EXPECT_EQ(copy->PrototypeViewport()->ScrollOffset, gfx::SKPoint(0, 0));
    EXPECT_EQ(copy->Rulers().Origin(), gfx::SKPoint(3, 4));
    EXPECT_EQ(copy->Rulers().Guides(), frame->Rulers().Guides());
    auto copiedGroup = std::dynamic_pointer_cast<InferredGroupLayout>(copy->GroupLayout());
    ASSERT_TRUE(copiedGroup);
    EXPECT_NE(copiedGroup, group);
    EXPECT_EQ(copiedGroup->Axis, 1);
    ASSERT_EQ(copy->Layouts()->size(), 1u);
    EXPECT_NE(copy->Layouts(), frame->Layouts());
    EXPECT_NE((*copy->Layouts())[0], (*frame->Layouts())[0]);
    EXPECT_EQ(*(*copy->Layouts())[0], *(*frame->Layouts())[0]);
    EXPECT_EQ(copy->Layers().Count(), 1);
    // Not carried: the overlay settings, style, switch and interaction.
    EXPECT_EQ(copy->OverlaySettings(), nullptr);
    EXPECT_FALSE(copy->IsOverlay());
    EXPECT_EQ(copy->OverlayInteraction(), 0);

    // Filling an existing frame keeps its own overlay settings.
    auto target = MakeFrame(0, 0, 10, 10);
    auto targetOverlay = std::make_shared<OverlaySettings>();
    targetOverlay->OverlayType = 2;
    target->SetOverlaySettings(targetOverlay);
    frame->Layers().Clear();
    frame->CloneFill(*target, false, false);
    EXPECT_EQ(target->OverlaySettings(), targetOverlay);
    EXPECT_EQ(target->OverlaySettings()->OverlayType, 2);

    // A frame without grids clones to the shared empty list.
    auto bare = std::dynamic_pointer_cast<FrameLayer>(MakeFrame(0, 0, 10, 10)->Clone({}, false, false));
    EXPECT_EQ(bare->Layouts(), LayoutGrid::EmptyList());
    EXPECT_EQ(bare->PrototypeViewport(), nullptr);
}
