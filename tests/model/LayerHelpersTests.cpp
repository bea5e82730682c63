// The paste helper, shadow-grown bounds and the Shift-drag arithmetic.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "ModelTestSupport.h"
#include "model/CopyPasteHelper.h"
#include "model/Flow.h"
#include "model/GroupLayer.h"
#include "model/PageLayer.h"
#include "model/RectangleLayer.h"
#include "model/SkRectExtensions.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ComponentLink.h"
#include "model/components/InstanceLayer.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz {
namespace {

using Testing::TestDoc;

// Components known by id, as a document's component storage.
class KnownComponents : public Testing::TestComponentsService {
public:
    std::shared_ptr<ComponentLayer> GetComponent(const std::optional<Guid>& id) override {
        for (const auto& c : known)
            if (id && c->GetComponentId() == *id) return c;
        return nullptr;
    }
    std::vector<std::shared_ptr<ComponentLayer>> known;
};

std::shared_ptr<ComponentLayer> HelpersComponent() {
    auto component = std::make_shared<ComponentLayer>(std::weak_ptr<IDoc>{});
    component->SetComponentId(Guid::NewGuid());
    component->Resize(ResizeReasons::Initialization, 50, 40);
    return component;
}

TEST(CopyPasteHelperTest, ComponentsAreBroughtAlongOnce) {
    KnownComponents storage;
    auto existing = HelpersComponent();
    storage.known.push_back(existing);
    auto fresh = HelpersComponent();
    auto sameId = HelpersComponent();
    sameId->SetComponentId(fresh->GetComponentId());

    auto page = std::make_shared<PageLayer>(std::weak_ptr<IDoc>{});
    int pageRequests = 0;
    auto source = [&](bool& created) {
        ++pageRequests;
        created = true;
        return std::static_pointer_cast<Layer>(page);
    };
    std::shared_ptr<Layer> componentsPage;
    bool created = false;
    std::vector<PastedItem> items{{{}, {existing, fresh}}, {{}, {fresh, sameId}}};
    auto added = CopyPasteHelper::PasteComponents(items, storage, source, componentsPage, created);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0], fresh);
    EXPECT_EQ(componentsPage, page);
    EXPECT_TRUE(created);
    EXPECT_EQ(page->Layers().Count(), 1);

    // Everything known already: no page is asked for.
    std::shared_ptr<Layer> untouched;
    bool untouchedCreated = false;
    EXPECT_TRUE(
        CopyPasteHelper::PasteComponents({{{}, {existing}}}, storage, source, untouched, untouchedCreated).empty());
    EXPECT_EQ(pageRequests, 1);
    EXPECT_EQ(untouched, nullptr);
    EXPECT_FALSE(untouchedCreated);
}

TEST(CopyPasteHelperTest, PastedIdsStayUniqueAndInnerLinksFollow) {
    auto doc = TestDoc::Make();
    auto page = doc->AddPage();
    auto original = std::make_shared<RectangleLayer>(std::weak_ptr<IDoc>{});
    page->Layers().Add(original);
    if (!doc->bag.Get(original->Id())) doc->bag.Add(*page);
    ASSERT_TRUE(doc->bag.Get(original->Id()));

    // A pasted copy keeps the original's id, holds a nested component, an instance of it by id, and a
    // hotspot linking to a layer inside the pasted tree; the same copy pasted twice repeats every id.
    KnownComponents storage;
    auto placed = HelpersComponent();
    storage.known.push_back(placed);
    auto makeTree = [&] {
        auto group = std::make_shared<GroupLayer>(std::weak_ptr<IDoc>{});
        auto copy = std::make_shared<RectangleLayer>(std::weak_ptr<IDoc>{});
        copy->SetId(original->Id());
        auto nested = HelpersComponent();
        nested->SetComponentId(placed->GetComponentId());
        nested->SetId(Guid::Parse("11111111-2222-3333-4444-555555555555"));
        auto instance = std::make_shared<InstanceLayer>(std::weak_ptr<IDoc>{});
        instance->SetComponentLink(std::make_shared<UnresolvedComponentLink>(placed->GetComponentId()));
        auto hotspot = std::make_shared<RectangleLayer>(std::weak_ptr<IDoc>{});
        hotspot->SetFlows(FlowLink::Parse(std::optional<std::string_view>(copy->Id().ToString())));
        for (auto l : std::vector<std::shared_ptr<Layer>>{copy, nested, instance, hotspot}) group->Layers().Add(l);
        return group;
    };
    auto first = makeTree();
    auto second = makeTree();
    second->SetId(first->Id());

    auto replaced = CopyPasteHelper::MakeIdsUnique({first, second}, doc->bag, &storage);
    std::set<Guid> ids{original->Id(), page->Id()};
    for (auto& root : {first, second}) {
        EXPECT_TRUE(ids.insert(root->Id()).second);
        for (int i = 0; i < root->Layers().Count(); ++i) EXPECT_TRUE(ids.insert(root->Layers().At(i)->Id()).second);
    }
    for (auto& root : {first, second}) {
        auto copy = root->Layers().At(0);
        auto nested = std::static_pointer_cast<ComponentLayer>(root->Layers().At(1));
        auto instance = std::static_pointer_cast<InstanceLayer>(root->Layers().At(2));
        auto hotspot = root->Layers().At(3);
        EXPECT_NE(nested->GetComponentId(), placed->GetComponentId());
        EXPECT_EQ(instance->ComponentLink()->ComponentId(), nested->GetComponentId());
        ASSERT_EQ(hotspot->Flows()->size(), 1u);
        EXPECT_EQ(hotspot->Flows()->front().Action->TargetId(), copy->Id());
    }
    EXPECT_NE(first->Layers().At(1)->Id(), second->Layers().At(1)->Id());
    EXPECT_TRUE(replaced.count(original->Id()));
}

TEST(SkRectExtensionsTest, ShadowsGrowInTurnAndGroupSpreadIsNeverChanged) {
    auto rect = std::make_shared<RectangleLayer>(std::weak_ptr<IDoc>{});
    auto a = std::make_shared<VazShadowEffect>();
    a->SetOffset({10, 0});
    a->SetRadius(0);
    a->SetColor(gfx::SKColor{0xFF000000u});
    a->SetIsEnabled(true);
    auto b = std::make_shared<VazShadowEffect>(*a);
    rect->Style().ApplyShadows(std::vector{a, b});
    gfx::SKRect grown = SkRectExtensions::ExpandBounds(*rect, true, {0, 0, 100, 100});
    EXPECT_EQ(grown.left, 0);
    EXPECT_EQ(grown.right, 120);

    auto group = std::make_shared<GroupLayer>(std::weak_ptr<IDoc>{});
    auto spread = std::make_shared<VazShadowEffect>();
    spread->SetRadius(0);
    spread->SetSpread(5);
    spread->SetColor(gfx::SKColor{0xFF000000u});
    spread->SetIsEnabled(true);
    group->Style().ApplyShadows(std::vector{spread});
    gfx::SKRect groupBox = SkRectExtensions::ExpandBounds(*group, true, {0, 0, 100, 100});
    EXPECT_EQ(groupBox, (gfx::SKRect{0, 0, 100, 100}));
    (void)group->GetBoundingBox(BoundsType::ExternalShadowsOnly);
    EXPECT_EQ(group->Style().Shadows()[0]->Spread(), 5);
}

TEST(SkRectExtensionsTest, SizesAndHandlePoints) {
    EXPECT_EQ(SkRectExtensions::GetSize({0, 0, 0.2f, 5}, 1), (gfx::SKSize{1, 5}));
    auto points = SkRectExtensions::GetCornerPointsAndSideCentersWithTypes({0.5f, 0.5f, 10.5f, 5.5f});
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(points[0].first, (gfx::SKPoint{0.5f, 0.5f}));
    EXPECT_EQ(points[0].second, BBoxPointType::LeftTop);
    EXPECT_EQ(points[4].first, (gfx::SKPoint{5, 0}));
    EXPECT_EQ(points[4].second, BBoxPointType::VerticalTop);
}

TEST(LayerCreationToolTest, AnglesDirectionsAndShiftSnapping) {
    using T = LayerCreationToolBaseExtensions;
    struct HelpersAngleCase {
        int x2, y2;
        double angle;
    } angles[] = {{10, 0, 0}, {-10, 0, 180}, {0, 10, 90}, {10, -10, 315}, {0, 0, 270}};
    for (const auto& c : angles) EXPECT_NEAR(T::GetAngle(0, 0, c.x2, c.y2), c.angle, 1e-9) << c.x2 << "," << c.y2;
    EXPECT_EQ(T::GetAngle(5, 5, 5, 5), 270);
    EXPECT_EQ(T::GetLineDirectionByAngle(22.5), 2);
    EXPECT_EQ(T::GetLineDirectionByAngle(22.6), 3);
    EXPECT_EQ(T::GetLineDirectionByAngle(360), 2);
    EXPECT_EQ(T::GetLineDirectionByAngle(-1), 8);
    EXPECT_EQ(T::GetLineDirectionByAngle(361), 8);
    EXPECT_EQ(T::PosSnapByShift({0, 0}, {100, 10}, {0, 0}), (gfx::SKPoint{100, 0}));
    EXPECT_EQ(T::PosSnapByShift({0, 0}, {10, 100}, {0, 0}), (gfx::SKPoint{0, 100}));
    EXPECT_EQ(T::PosSnapByShift({0, 0}, {100, 90}, {0, 0}), (gfx::SKPoint{100, 100}));
    EXPECT_EQ(T::ChangeSizeWithProportion(INFINITY, 1), (gfx::SKSize{0, 0}));
    EXPECT_EQ(T::ChangeSizeWithProportion(5, 0), (gfx::SKSize{5, 5}));
    EXPECT_EQ(T::ChangeSizeWithProportion(-5, 0), (gfx::SKSize{-5, 5}));
    EXPECT_EQ(T::ChangeSizeWithProportion(3, -5), (gfx::SKSize{5, -5}));
    EXPECT_EQ(T::FixSize(false, 0.5f, 10), (gfx::SKSize{1, 10}));
    EXPECT_EQ(T::FixSize(true, 0, 0), (gfx::SKSize{2, 2}));
}

} // namespace
} // namespace Ostrel::Vaz
