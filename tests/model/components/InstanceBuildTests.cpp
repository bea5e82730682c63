#include <functional>

#include <gtest/gtest.h>

#include "ComponentsTestSupport.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKPixmap.h"
#include "gfx/SKSurface.h"
#include "model/LayerResizeExtensions.h"
#include "model/Paint.h"
#include "model/components/ComponentsHelper.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "model/layout/LayoutHelper.h"
#include "style/VazBlurEffect.h"
#include "style/VazBorder.h"
#include "style/VazPattern.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {

class InstanceTestImage : public ICachedImage {
public:
    bool IsLoaded() const override { return true; }
    int PixelWidth() const override { return 1; }
    int PixelHeight() const override { return 1; }
    Task<> Loaded() const override { return Task<>::CompletedTask(); }
    std::string ToString() const override { return "image.png"; }
};

// A page holding component C (100 x 50, rectangles "A" at (10, 10) and "B" at (50, 10)) and one instance.
struct InstanceFixture {
    std::shared_ptr<ComponentsDoc> doc = ComponentsDoc::Make();
    std::shared_ptr<TestLayer> page = doc->AddPage();
    std::shared_ptr<ComponentLayer> component = MakeComponent(doc, "C");
    std::shared_ptr<RectangleLayer> a = Rect(doc, "A", 10, 10, 20, 20, 0xFF0000FFu);
    std::shared_ptr<RectangleLayer> b = Rect(doc, "B", 50, 10, 20, 20, 0xFF00FF00u);
    std::shared_ptr<InstanceLayer> instance;

    InstanceFixture() {
        component->Layers().Add(a);
        component->Layers().Add(b);
        page->Layers().Add(component);
        instance = MakeInstance(doc, component);
        page->Layers().Add(instance);
    }
    Layer& Generated(int index) { return *instance->Layers().At(index); }
};

// A layer's box in its parent.
gfx::SKRect Box(const Layer& layer) {
    return {layer.PosX(), layer.PosY(), layer.PosX() + layer.Width(), layer.PosY() + layer.Height()};
}

} // namespace

TEST(InstanceBuild, BuildsGeneratedCopiesAndRebuildKeepsNodesAndIds) {
    InstanceFixture f;
    EXPECT_FALSE(f.instance->IsBuilt());
    f.instance->Rebuild();
    ASSERT_TRUE(f.instance->IsBuilt());
    ASSERT_EQ(f.instance->Layers().Count(), 2);
    Layer* first = &f.Generated(0);
    Guid firstId = first->Id();
    EXPECT_EQ(first->ClonedFrom(), f.a);
    EXPECT_TRUE(first->IsComponentGenerated());
    EXPECT_NE(firstId, f.a->Id());

    // Reordering in the component reorders the generated nodes, keeping them.
    f.component->Layers().Move(0, 1);
    f.instance->Rebuild();
    f.instance->Rebuild();
    EXPECT_EQ(&f.Generated(1), first);
    EXPECT_EQ(f.Generated(1).Id(), firstId);

    // A removed master child disappears and its node is disposed.
    auto gone = f.instance->Layers().At(0);
    f.component->Layers().Remove(*f.b);
    f.instance->Rebuild();
    EXPECT_EQ(f.instance->Layers().Count(), 1);
    EXPECT_TRUE(gone->IsDisposed());
}

TEST(InstanceBuild, OverridesApplyAndRemovingOneRestoresTheMaster) {
    auto image = std::make_shared<InstanceTestImage>();
    struct Case {
        const char* what;
        std::function<std::shared_ptr<NodeOverride>(const Guid& target)> make;
        std::function<bool(Layer& node)> applied;
    };
    const Case cases[] = {
        {"colour of fill 0",
         [](const Guid& t) {
             auto o = std::make_shared<ColorOverride>();
             o->SetTargetIds(std::vector<Guid>{t});
             o->Property = ColorOverrideType::Fill;
             o->Color = gfx::SKColor(0xFF123456u);
             return o;
         },
         [](Layer& n) { return FirstFill(n) == 0xFF123456u; }},
        {"fills",
         [](const Guid& t) {
             auto o = std::make_shared<FillsOverride>();
             o->SetTargetIds(std::vector<Guid>{t});
             o->Fills = {std::make_shared<VazFill>(gfx::SKColor(0xFFABCDEFu))};
             return o;
         },
         [](Layer& n) { return FirstFill(n) == 0xFFABCDEFu; }},
        {"image",
         [&image](const Guid& t) {
             auto o = std::make_shared<ImageOverride>();
             o->SetTargetIds(std::vector<Guid>{t});
             o->Image = image;
             return o;
         },
         [&image](Layer& n) {
             auto fill = *dynamic_cast<StyledLayer&>(n).Style().Fills().begin();
             return fill->FillType() == FillType::Pattern && fill->Pattern().Image() == image;
         }},
        {"visibility",
         [](const Guid& t) {
             auto o = std::make_shared<VisibilityOverride>();
             o->SetTargetIds(std::vector<Guid>{t});
             return o;
         },
         [](Layer& n) { return !n.IsVisible(); }},
        {"lock",
         [](const Guid& t) {
             auto o = std::make_shared<LockOverride>();
             o->SetTargetIds(std::vector<Guid>{t});
             o->IsLocked = true;
             return o;
         },
         [](Layer& n) { return n.IsLocked(); }},
        {"blending",
         [](const Guid& t) {
             auto o = std::make_shared<BlendingOverride>();
             o->SetTargetIds(std::vector<Guid>{t});
             o->Opacity = 0.25f;
             return o;
         },
         [](Layer& n) { return dynamic_cast<StyledLayer&>(n).Style().Opacity() == 0.25f; }},
    };
    for (const auto& c : cases) {
        InstanceFixture f;
        auto item = c.make(f.a->Id());
        f.instance->AddOverride(item);
        f.instance->Rebuild();
        EXPECT_TRUE(c.applied(f.Generated(0))) << c.what;
        EXPECT_FALSE(c.applied(f.Generated(1))) << c.what << " reached another layer";
        EXPECT_FALSE(c.applied(*f.a)) << c.what << " changed the master";
        f.instance->RemoveOverride(*item);
        f.instance->Rebuild();
        EXPECT_FALSE(c.applied(f.Generated(0))) << c.what << " survived its removal";
    }
}

TEST(InstanceBuild, ImageAndFillsOverridesReplaceEachOther) {
    InstanceFixture f;
    auto fills = std::make_shared<FillsOverride>();
    fills->SetTargetIds(std::vector<Guid>{f.a->Id()});
    fills->Fills = {std::make_shared<VazFill>(gfx::SKColor(0xFF111111u))};
    f.instance->AddOverride(fills);
    auto image = std::make_shared<ImageOverride>();
    image->SetTargetIds(std::vector<Guid>{f.a->Id()});
    image->Image = std::make_shared<InstanceTestImage>();
    f.instance->AddOverride(image);
    ASSERT_EQ(f.instance->Overrides().size(), 1u);
    EXPECT_EQ(f.instance->Overrides()[0], image);
    f.instance->AddOverride(fills);
    ASSERT_EQ(f.instance->Overrides().size(), 1u);
    EXPECT_EQ(f.instance->Overrides()[0], fills);
}

TEST(InstanceBuild, OverrideListStaysSortedAndUnique) {
    InstanceFixture f;
    Guid t = f.a->Id();
    auto deep = std::make_shared<VisibilityOverride>();
    deep->SetTargetIds(std::vector<Guid>{t, t});
    auto lock = std::make_shared<LockOverride>();
    lock->SetTargetIds(std::vector<Guid>{t});
    auto visible1 = std::make_shared<VisibilityOverride>();
    visible1->SetTargetIds(std::vector<Guid>{t});
    auto visible2 = std::make_shared<VisibilityOverride>();
    visible2->SetTargetIds(std::vector<Guid>{t});
    auto size = std::make_shared<SizeOverride>();
    std::vector<std::shared_ptr<NodeOverride>> input{deep, lock, nullptr, visible1, size, visible2};
    f.instance->SetOverrides(input);
    const auto& list = f.instance->Overrides();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], size);
    EXPECT_EQ(list[1], lock);
    EXPECT_EQ(list[2], visible2); // the later of two equal targets wins
    EXPECT_EQ(list[3], deep);
    EXPECT_TRUE(f.instance->HasSizeOverride());

    auto lookalike = std::make_shared<LockOverride>();
    lookalike->SetTargetIds(std::vector<Guid>{t});
    f.instance->RemoveOverride(*lookalike);
    EXPECT_EQ(f.instance->Overrides().size(), 4u);
    f.instance->RemoveOverride(*lock);
    EXPECT_EQ(f.instance->Overrides().size(), 3u);
}

// Component C holds rectangle R; component P holds instance N of C, which overrides R's colour; instance
// J of P overrides the same colour through N. J shows its own colour; the inner value shows elsewhere.
TEST(InstanceBuild, NestedOverridesOuterWins) {
    struct Case {
        bool inner;
        bool outer;
        std::uint32_t shownInJ;
    };
    const Case cases[] = {
        {false, false, 0xFF0000FFu},
        {true, false, 0xFF00AA00u},
        {false, true, 0xFFAA0000u},
        {true, true, 0xFFAA0000u},
    };
    for (const auto& c : cases) {
        auto doc = ComponentsDoc::Make();
        auto page = doc->AddPage();
        auto cComp = MakeComponent(doc, "C");
        auto r = Rect(doc, "R", 0, 0, 10, 10, 0xFF0000FFu);
        cComp->Layers().Add(r);
        page->Layers().Add(cComp);
        auto pComp = MakeComponent(doc, "P");
        auto n = MakeInstance(doc, cComp);
        pComp->Layers().Add(n);
        page->Layers().Add(pComp);
        auto colour = [](std::vector<Guid> path, std::uint32_t value) {
            auto o = std::make_shared<ColorOverride>();
            o->SetTargetIds(std::move(path));
            o->Property = ColorOverrideType::Fill;
            o->Color = gfx::SKColor(value);
            return o;
        };
        if (c.inner) n->AddOverride(colour({r->Id()}, 0xFF00AA00u));
        n->Rebuild();
        auto j = MakeInstance(doc, pComp);
        if (c.outer) j->AddOverride(colour({n->Id(), r->Id()}, 0xFFAA0000u));
        page->Layers().Add(j);
        j->Rebuild();
        ASSERT_EQ(j->Layers().Count(), 1);
        auto& nested = *j->Layers().At(0);
        ASSERT_EQ(nested.Layers().Count(), 1);
        EXPECT_EQ(FirstFill(*nested.Layers().At(0)), c.shownInJ) << c.inner << c.outer;
        EXPECT_EQ(ComponentsHelper::GetOverrideTargetIds(*nested.Layers().At(0)),
                  (std::vector<Guid>{n->Id(), r->Id()}));
        EXPECT_EQ(FirstFill(*n->Layers().At(0)), c.inner ? 0xFF00AA00u : 0xFF0000FFu);
    }
}

TEST(InstanceBuild, ScaledInstancesScaleSizeRadiiBordersAndBlurs) {
    struct Case {
        float scale;
        gfx::SKSize size;
        float radius;
        float border;
        float blur;
        gfx::SKRect child; // A's box in the instance
    };
    const Case cases[] = {
        {1.00005f, {100, 50}, 5, 2, 4, {10, 10, 30, 30}},
        {2, {200, 100}, 10, 4, 8, {20, 20, 60, 60}},
        {0.5f, {50, 25}, 2, 1, 2, {5, 5, 15, 15}},             // 2.5 rounds half to even
        {20, {2000, 1000}, 100, 40, 50, {200, 200, 600, 600}}, // blurs stop at 50
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        InstanceFixture f;
        f.component->SetSingleValueCornerRadius(5);
        f.a->Style().ApplyBorders(
            std::vector<std::shared_ptr<VazBorder>>{std::make_shared<VazBorder>(gfx::SKColor(0xFF000000u), 2)});
        f.a->Style().Blur().SetIsEnabled(true);
        f.a->Style().Blur().SetRadius(4);
        // A scale ignores the constraints: a child pinned right and bottom scales like any other.
        f.a->SetResizingConstraint(
            static_cast<std::uint8_t>(ResizingConstraintType::Right | ResizingConstraintType::Bottom));
        f.instance->SetScale(c.scale);
        for (int pass = 0; pass < 2; ++pass) { // a second rebuild changes nothing
            f.instance->Rebuild();
            EXPECT_FLOAT_EQ(f.instance->Width(), c.size.width);
            EXPECT_FLOAT_EQ(f.instance->Height(), c.size.height);
            EXPECT_FLOAT_EQ(f.instance->CornerRadius()[0], c.radius);
            auto& child = dynamic_cast<StyledLayer&>(f.Generated(0));
            EXPECT_EQ(Box(child), c.child);
            EXPECT_FLOAT_EQ((*child.Style().Borders().begin())->Thickness().Left(), c.border);
            EXPECT_FLOAT_EQ(child.Style().Blur().Radius(), c.blur);
        }
        EXPECT_EQ(Box(*f.a), (gfx::SKRect{10, 10, 30, 30}));
        EXPECT_FLOAT_EQ(f.a->Style().Blur().Radius(), 4);
    }
}

// Scales multiply down nested instances: a nested instance of scale 2 in an instance of scale 3 shows its
// content six times as large, with its own box three times its scaled size.
TEST(InstanceBuild, NestedScalesMultiply) {
    auto doc = ComponentsDoc::Make();
    auto page = doc->AddPage();
    auto inner = MakeComponent(doc, "Inner", 10, 10);
    inner->Layers().Add(Rect(doc, "dot", 2, 2, 4, 4));
    auto outer = MakeComponent(doc, "Outer", 50, 50);
    auto nested = MakeInstance(doc, inner);
    nested->SetScale(2);
    nested->SetPos(5, 5);
    outer->Layers().Add(nested);
    page->Layers().Add(inner);
    page->Layers().Add(outer);
    nested->Rebuild();
    EXPECT_EQ(Box(*nested), (gfx::SKRect{5, 5, 25, 25}));
    auto top = MakeInstance(doc, outer);
    top->SetScale(3);
    page->Layers().Add(top);
    top->Rebuild();
    top->Rebuild();
    auto& generated = dynamic_cast<InstanceLayer&>(*top->Layers().At(0));
    EXPECT_FLOAT_EQ(generated.Scale(), 2);
    EXPECT_EQ(Box(generated), (gfx::SKRect{15, 15, 75, 75}));
    EXPECT_EQ(Box(*generated.Layers().At(0)), (gfx::SKRect{12, 12, 36, 36}));
}

// Scaling the content of a scaled instance is not a user's resize: a generated frame that hugs its content
// keeps hugging, and the rebuild records no override.
TEST(InstanceBuild, ScalingKeepsHuggingLayoutsAndAddsNoOverride) {
    InstanceFixture f;
    auto row = std::make_shared<FrameLayer>(f.doc->Weak());
    row->SetSize({60, 30});
    row->Layers().Add(Rect(f.doc, "in row", 0, 0, 20, 20));
    f.component->Layers().Add(row);
    LayoutHelper::ChangeLayoutStrategy(*row, LayoutStrategyType::AutoLayout);
    auto& layout = dynamic_cast<AutoLayoutStrategy&>(*row->LayoutStrategy());
    layout.SetHorizontalSizing(SizingMode::Auto);
    layout.SetVerticalSizing(SizingMode::Auto);
    f.instance->SetScale(2);
    f.instance->Rebuild();
    f.instance->Rebuild();
    EXPECT_TRUE(f.instance->Overrides().empty());
    auto& generated = dynamic_cast<AutoLayoutStrategy&>(*f.Generated(2).LayoutStrategy());
    EXPECT_EQ(generated.HorizontalSizing(), SizingMode::Auto);
    EXPECT_EQ(generated.VerticalSizing(), SizingMode::Auto);
}

// An instance given another size than its component's, by a size override or by hand, resizes its generated
// content by each child's constraints, as a frame does.
TEST(InstanceBuild, ResizedInstancesFollowTheChildrenConstraints) {
    using RCT = ResizingConstraintType;
    struct Case {
        const char* what;
        RCT constraint;
        gfx::SKRect box; // A (10, 10, 20 x 20 in the 100 x 50 component) in the 200 x 100 instance
    };
    const Case cases[] = {
        {"left and top, fixed size", RCT::Default, {10, 10, 30, 30}},
        {"right and bottom, fixed size", RCT::Right | RCT::FixWidth | RCT::Bottom | RCT::FixHeight, {110, 60, 130, 80}},
        {"left and right", RCT::Left | RCT::Right | RCT::Top | RCT::FixHeight, {10, 10, 130, 30}},
        {"centred, fixed size", RCT::FixWidth | RCT::FixHeight, {30, 30, 50, 50}},
        {"none: scales", RCT::None, {20, 20, 60, 60}},
    };
    for (bool byOverride : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (byOverride ? " (size override)" : " (by hand)"));
            InstanceFixture f;
            f.a->SetResizingConstraint(static_cast<std::uint8_t>(c.constraint));
            if (byOverride) {
                auto size = std::make_shared<SizeOverride>();
                size->Size = {200, 100};
                f.instance->AddOverride(size);
                f.instance->Rebuild();
                f.instance->Rebuild();
            } else {
                f.instance->Rebuild();
                f.instance->Resize(ResizeReasons::Default, 200, 100);
            }
            EXPECT_EQ(Box(f.Generated(0)), c.box);
            EXPECT_EQ(Box(*f.a), (gfx::SKRect{10, 10, 30, 30}));
        }
    }
    // Restores, set-up and silent resizes leave the content alone.
    InstanceFixture f;
    f.a->SetResizingConstraint(static_cast<std::uint8_t>(RCT::None));
    f.instance->Rebuild();
    for (ResizeReasons reason : {ResizeReasons::StateRestore, ResizeReasons::Silent, ResizeReasons::CloneFill,
                                 ResizeReasons::Initialization}) {
        f.instance->Resize(reason, 300 + f.instance->Width(), 100);
        EXPECT_EQ(Box(f.Generated(0)), (gfx::SKRect{10, 10, 30, 30})) << int(reason);
    }
}

TEST(InstanceBuild, SizeOverrideWinsOverScale) {
    InstanceFixture f;
    f.instance->SetScale(2);
    auto size = std::make_shared<SizeOverride>();
    size->Size = {300, 60};
    f.instance->AddOverride(size);
    f.instance->Rebuild();
    EXPECT_FLOAT_EQ(f.instance->Width(), 300);
    EXPECT_FLOAT_EQ(f.instance->Height(), 60);
    // Scaled to 200 x 100 first, then A (pinned left and top) keeps its scaled box.
    EXPECT_EQ(Box(f.Generated(0)), (gfx::SKRect{20, 20, 60, 60}));
}

// While its component is missing an instance shows a faint box with a dashed outline one device pixel wide.
TEST(InstanceBuild, MissingComponentOverlayIsADashedBox) {
    for (float viewScale : {1.0f, 2.0f}) {
        SCOPED_TRACE(viewScale);
        InstanceFixture f;
        auto surface = gfx::SKSurface::Create(120, 60);
        surface->Canvas()->Clear(gfx::SKColor(0));
        surface->Canvas()->Scale(viewScale, viewScale);
        surface->Canvas()->Translate(5, 5);
        Paint paint;
        f.instance->DrawMissingComponentOverlay(*surface->Canvas(), paint, viewScale);
        const auto& pixels = surface->PeekPixels();
        int row = static_cast<int>(5 * viewScale) - 1; // just above the box: only the outline reaches it
        int on = 0, off = 0;
        for (int x = 20; x < 60; ++x) (pixels.GetPixelColor(x, row).Alpha() > 0x20 ? on : off)++;
        EXPECT_GT(on, 10);
        EXPECT_GT(off, 10);
        EXPECT_EQ(pixels.GetPixelColor(static_cast<int>(30 * viewScale), static_cast<int>(15 * viewScale)).Alpha(),
                  0x1A);
        EXPECT_FALSE(paint.Stroke().PathEffect()); // the shared paint is left without the dash
    }
}

TEST(InstanceBuild, MissingNoneAndUnresolvedLinks) {
    InstanceFixture f;
    // Unresolved until the component is registered.
    auto id = f.component->GetComponentId();
    auto orphan = std::make_shared<InstanceLayer>(f.doc->Weak());
    orphan->SetComponentLink(std::make_shared<UnresolvedComponentLink>(Guid::NewGuid()));
    f.page->Layers().Add(orphan);
    orphan->Rebuild();
    EXPECT_FALSE(orphan->IsBuilt());
    orphan->SetComponentLink(std::make_shared<UnresolvedComponentLink>(id));
    orphan->Rebuild();
    EXPECT_TRUE(orphan->IsBuilt());
    EXPECT_EQ(orphan->ComponentLink()->Component(), f.component);
    EXPECT_EQ(orphan->Layers().Count(), 2);

    // An override that chose no component: built and empty.
    orphan->SetComponentLink(std::make_shared<OverriddenComponentLink>(f.component, nullptr));
    orphan->Rebuild();
    EXPECT_TRUE(orphan->IsBuilt());
    EXPECT_EQ(orphan->Layers().Count(), 0);
    EXPECT_TRUE(orphan->ComponentLink()->IsNoneOverride());
    EXPECT_FALSE(orphan->ComponentLink()->ComponentId());
}

TEST(InstanceBuild, NestedComponentOverrideSwapsAndUnknownIdEmpties) {
    auto doc = ComponentsDoc::Make();
    auto page = doc->AddPage();
    auto first = MakeComponent(doc, "First");
    first->Layers().Add(Rect(doc, "one", 0, 0, 5, 5));
    auto second = MakeComponent(doc, "Second");
    second->Layers().Add(Rect(doc, "two", 0, 0, 5, 5));
    second->Layers().Add(Rect(doc, "three", 0, 0, 5, 5));
    auto holder = MakeComponent(doc, "Holder");
    auto nested = MakeInstance(doc, first);
    holder->Layers().Add(nested);
    for (const auto& c : {first, second, holder}) page->Layers().Add(c);
    nested->Rebuild();
    auto top = MakeInstance(doc, holder);
    page->Layers().Add(top);

    auto swap = std::make_shared<NestedComponentOverride>();
    swap->SetTargetIds(std::vector<Guid>{nested->Id()});
    swap->ComponentId = second->GetComponentId();
    top->AddOverride(swap);
    top->Rebuild();
    auto& generated = dynamic_cast<InstanceLayer&>(*top->Layers().At(0));
    EXPECT_EQ(generated.Layers().Count(), 2);
    auto* link = dynamic_cast<const OverriddenComponentLink*>(generated.ComponentLink().get());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->ReplacedComponent(), first);
    EXPECT_EQ(link->Component(), second);

    // Removing the override restores the link at once.
    ComponentsHelper::RemoveOverride(*top, &generated, *swap);
    EXPECT_EQ(generated.ComponentLink()->Component(), first);

    swap = std::make_shared<NestedComponentOverride>();
    swap->SetTargetIds(std::vector<Guid>{nested->Id()});
    swap->ComponentId = Guid::NewGuid();
    top->AddOverride(swap);
    top->Rebuild();
    EXPECT_TRUE(generated.IsBuilt());
    EXPECT_EQ(generated.Layers().Count(), 0);
}

TEST(InstanceBuild, SmallNodesMatchByObjectLargeOnesById) {
    for (int count : {9, 10}) {
        InstanceFixture f;
        f.component->Layers().Clear();
        for (int i = 0; i < count; ++i) f.component->Layers().Add(Rect(f.doc, "r", float(i), 0, 1, 1));
        f.instance->Rebuild();
        Layer* before = f.instance->Layers().At(0).get();
        // The component's children replaced by copies with the same ids (what an undo does).
        std::vector<std::shared_ptr<Layer>> copies;
        for (const auto& child : f.component->Layers()) copies.push_back(child->Clone(f.doc, true, false));
        f.component->Layers().Clear();
        for (const auto& copy : copies) f.component->Layers().Add(copy);
        f.instance->Rebuild();
        EXPECT_EQ(f.instance->Layers().At(0).get() == before, count >= 10) << count;
        EXPECT_EQ(f.instance->Layers().Count(), count);
    }
}

TEST(InstanceBuild, DetachingMovesContentIntoAFrame) {
    InstanceFixture f;
    EXPECT_THROW(f.instance->ConvertToFrame(), InvalidOperationException);
    f.component->SetHasBackground(true);
    f.component->SetBackgroundColor(gfx::SKColor(0xFFFFEE00u));
    f.component->SetIncludeBackgroundColorInInstance(true);
    auto hide = std::make_shared<VisibilityOverride>();
    hide->SetTargetIds(std::vector<Guid>{f.b->Id()});
    f.instance->AddOverride(hide);
    f.instance->Rebuild();
    Guid movedId = f.Generated(0).Id();
    auto frame = f.instance->ConvertToFrame();
    ASSERT_EQ(frame->Layers().Count(), 3);
    EXPECT_EQ(frame->Layers().At(0)->Name(), "Background");
    EXPECT_EQ(FirstFill(*frame->Layers().At(0)), 0xFFFFEE00u);
    EXPECT_EQ(frame->Layers().At(1)->Id(), movedId);
    EXPECT_FALSE(frame->Layers().At(2)->IsVisible());
    EXPECT_EQ(frame->Name(), "C");
    EXPECT_EQ(f.instance->Layers().Count(), 0);
}

TEST(InstanceBuild, ComponentContainingItselfIsRefusedAndLogged) {
    // A crafted cycle as a file or a collaborator could deliver it: A holds an instance of B, B one of A.
    auto doc = ComponentsDoc::Make();
    auto page = doc->AddPage();
    auto a = MakeComponent(doc, "A");
    auto b = MakeComponent(doc, "B");
    a->Layers().Add(Rect(doc, "in A", 0, 0, 5, 5));
    auto bInA = MakeInstance(doc, b);
    a->Layers().Add(bInA);
    auto aInB = MakeInstance(doc, a);
    b->Layers().Add(aInB);
    page->Layers().Add(a);
    page->Layers().Add(b);
    EXPECT_TRUE(ComponentsHelper::ContainsItself(*a));

    auto placed = MakeInstance(doc, a);
    page->Layers().Add(placed);
    placed->Rebuild(); // finishes instead of recursing without end
    EXPECT_TRUE(placed->IsBuilt());
    auto& generatedB = dynamic_cast<InstanceLayer&>(*placed->Layers().At(1));
    ASSERT_EQ(generatedB.Layers().Count(), 1);
    auto& generatedA = dynamic_cast<InstanceLayer&>(*generatedB.Layers().At(0));
    EXPECT_FALSE(generatedA.IsBuilt());
    EXPECT_EQ(generatedA.Layers().Count(), 0);

    // The change flush walks up through the containing components without looping either.
    doc->Components().TryPushAsComponentChange(*a->Layers().At(0));
    doc->Components().UpdatePendingInstances();
    EXPECT_EQ(doc->Components().PendingCount(), 0u);

    // Generated nodes hold their masters, so the two components hold each other's instances until the
    // document closes; closing it lets the whole tree go.
    std::weak_ptr<Layer> gone = a;
    a.reset();
    b.reset();
    bInA.reset();
    aInB.reset();
    placed.reset();
    page.reset();
    doc->Node::Dispose();
    doc.reset();
    EXPECT_TRUE(gone.expired());
}
