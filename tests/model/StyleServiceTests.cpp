#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ModelTestSupport.h"
#include "model/PathLayer.h"
#include "model/StyleService.h"
#include "style/EmptyStyleLink.h"
#include "style/OverriddenStyleLink.h"
#include "style/SharedStyle.h"
#include "style/TextStyle.h"
#include "style/UnresolvedStyleLink.h"
#include "style/VazFill.h"
#include "style/VazStyle.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;
using gfx::SKColor;

namespace {

// The test document with a real style service.
class StyleDoc : public TestDoc {
public:
    static std::shared_ptr<StyleDoc> Make() {
        auto doc = std::make_shared<StyleDoc>();
        doc->SetDocument(std::static_pointer_cast<Vaz::IDoc>(doc));
        return doc;
    }
    IStyleService* StyleService() override { return &styles; }

    Vaz::StyleService styles;
};

struct Fixture {
    std::shared_ptr<StyleDoc> doc = StyleDoc::Make();
    std::shared_ptr<TestLayer> page = doc->AddPage();

    std::shared_ptr<PathLayer> AddLayer() {
        auto layer = std::make_shared<PathLayer>(std::static_pointer_cast<Vaz::IDoc>(doc));
        page->Layers().Add(layer);
        return layer;
    }
    std::shared_ptr<SharedStyle> Register(const char* name) {
        auto style = SharedStyle::Create(std::static_pointer_cast<Vaz::IDoc>(doc));
        style->SetName(name);
        doc->styles.RegisterSharedStyle(style);
        return style;
    }
};

SKColor FirstFill(const StyledLayer& layer) {
    auto fills = layer.Style().Fills();
    return fills.size() > 0 ? fills[0]->Color() : SKColor(0u);
}

} // namespace

TEST(StyleService, ChangingASharedStyleUpdatesTheLayersThatFollowIt) {
    Fixture f;
    auto style = f.Register("Red");
    auto a = f.AddLayer();
    auto b = f.AddLayer();
    auto loose = f.AddLayer();
    a->SetStyleLink(style);
    b->SetStyleLink(style);
    EXPECT_EQ(f.doc->styles.GetAttachedNodes(*style), (std::vector<std::shared_ptr<StyledLayer>>{a, b}));

    int updates = 0;
    auto sub = style->Updated().Subscribe([&](SharedStyle&) { ++updates; });
    f.doc->render.refreshes.clear();
    int applied = f.doc->styles.UpdateSharedStyle(*style, [](SharedStyle& s) {
        s.Style().AddFill(std::make_shared<VazFill>(SKColor(0xFFFF0000u)));
        s.Style().SetWindingRule(gfx::SKPathFillType::Winding);
    });

    EXPECT_EQ(applied, 2);
    EXPECT_EQ(style->Version(), 1);
    EXPECT_EQ(updates, 1);
    for (const auto& layer : {a, b}) {
        EXPECT_EQ(FirstFill(*layer), SKColor(0xFFFF0000u));
        EXPECT_NE(layer->Style().Fills()[0], style->Style().Fills()[0]); // a copy, not the style's fill
        EXPECT_EQ(layer->Path().FillType(), gfx::SKPathFillType::Winding);
    }
    EXPECT_EQ(loose->Style().Fills().size(), 0u);
    EXPECT_EQ(f.doc->components.pushed, (std::vector<Layer*>{a.get(), b.get()}));
    EXPECT_FALSE(f.doc->render.refreshes.empty());

    // Events alone change no layer.
    style->Style().AddFill(std::make_shared<VazFill>(SKColor(0xFF00FF00u)));
    style->RaiseUpdated();
    EXPECT_EQ(a->Style().Fills().size(), 1u);
}

TEST(StyleService, UnlinkedDetachedAndDestroyedLayersAreLeftAlone) {
    Fixture f;
    auto style = f.Register("S");
    auto unlinked = f.AddLayer();
    auto detached = f.AddLayer();
    auto destroyed = f.AddLayer();
    for (const auto& layer : {unlinked, detached, destroyed}) layer->SetStyleLink(style);
    f.doc->styles.UpdateSharedStyle(
        *style, [](SharedStyle& s) { s.Style().AddFill(std::make_shared<VazFill>(SKColor(0xFFFF0000u))); });

    unlinked->SetStyleLink(EmptyStyleLink::Instance());
    f.page->Layers().Remove(*detached);
    f.page->Layers().Remove(*destroyed);
    destroyed.reset();
    EXPECT_TRUE(f.doc->styles.GetAttachedNodes(*style).empty());

    EXPECT_EQ(f.doc->styles.UpdateSharedStyle(
                  *style, [](SharedStyle& s) { s.Style().Fills()[0]->SetColor(SKColor(0xFF0000FFu)); }),
              0);
    // Both keep their own copy of the style as it was.
    EXPECT_EQ(FirstFill(*unlinked), SKColor(0xFFFF0000u));
    EXPECT_EQ(FirstFill(*detached), SKColor(0xFFFF0000u));

    // Attaching again registers under the link the layer kept.
    f.page->Layers().Add(detached);
    EXPECT_EQ(f.doc->styles.GetAttachedNodes(*style), (std::vector<std::shared_ptr<StyledLayer>>{detached}));
}

TEST(StyleService, ApplyWithoutAStyleAnswersFalse) {
    Fixture f;
    auto layer = f.AddLayer();
    layer->Style().AddFill(std::make_shared<VazFill>(SKColor(0xFF123456u)));
    for (std::shared_ptr<IStyleLink> link :
         {EmptyStyleLink::Instance(),
          std::shared_ptr<IStyleLink>(std::make_shared<UnresolvedStyleLink>(Guid::NewGuid()))}) {
        layer->SetStyleLink(link);
        EXPECT_FALSE(f.doc->styles.ApplySharedStyle(*layer));
        EXPECT_EQ(FirstFill(*layer), SKColor(0xFF123456u));
    }
}

TEST(StyleService, RefreshResolvesLinksByKind) {
    Fixture f;
    auto style = f.Register("S");
    auto other = f.Register("Other");
    auto layer = f.AddLayer();

    // Unresolved: an id the document never has stays; a known one becomes the style.
    auto unknown = std::make_shared<UnresolvedStyleLink>(Guid::NewGuid());
    layer->SetStyleLink(unknown);
    layer->RefreshLink();
    EXPECT_EQ(layer->StyleLink(), unknown);
    layer->SetStyleLink(std::make_shared<UnresolvedStyleLink>(style->Id()));
    layer->RefreshLink();
    EXPECT_EQ(layer->StyleLink(), style);
    EXPECT_EQ(f.doc->styles.GetAttachedNodes(*style), (std::vector<std::shared_ptr<StyledLayer>>{layer}));

    // A stale style object is replaced by the document's style of its id.
    auto stale = SharedStyle::Create();
    stale->SetId(style->Id());
    layer->SetStyleLink(stale);
    layer->RefreshLink();
    EXPECT_EQ(layer->StyleLink(), style);

    // Overridden: a missing replaced style leaves the link; a missing overriding style drops to none.
    auto gone = SharedStyle::Create();
    auto keep = std::make_shared<OverriddenStyleLink>(gone, style);
    layer->SetStyleLink(keep);
    layer->RefreshLink();
    EXPECT_EQ(layer->StyleLink(), keep);
    layer->SetStyleLink(std::make_shared<OverriddenStyleLink>(other, gone));
    layer->RefreshLink();
    auto rebuilt = std::dynamic_pointer_cast<OverriddenStyleLink>(layer->StyleLink());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->ReplacedStyle(), other);
    EXPECT_EQ(rebuilt->GetSharedStyle(), nullptr);
    EXPECT_EQ(rebuilt->SharedStyleId(), std::nullopt);
}

TEST(StyleService, InstanceOverrideFollowsTheNewStyleAndRemembersTheOld) {
    Fixture f;
    auto base = f.Register("Base");
    auto over = f.Register("Over");
    f.doc->styles.UpdateSharedStyle(
        *over, [](SharedStyle& s) { s.Style().AddFill(std::make_shared<VazFill>(SKColor(0xFF00FF00u))); });
    auto layer = f.AddLayer();
    layer->SetStyleLink(base);

    EXPECT_FALSE(f.doc->styles.OverrideSharedStyle(*layer, Guid::NewGuid()));
    EXPECT_EQ(layer->StyleLink(), base);

    ASSERT_TRUE(f.doc->styles.OverrideSharedStyle(*layer, over->Id()));
    auto link = std::dynamic_pointer_cast<OverriddenStyleLink>(layer->StyleLink());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->ReplacedStyle(), base);
    EXPECT_EQ(link->GetSharedStyle(), over);
    EXPECT_EQ(FirstFill(*layer), SKColor(0xFF00FF00u));
    // Registered under both ids, and unregistered from both when unlinked.
    EXPECT_EQ(f.doc->styles.GetAttachedNodes(*base).size(), 1u);
    EXPECT_EQ(f.doc->styles.GetAttachedNodes(*over).size(), 1u);
    layer->SetStyleLink(EmptyStyleLink::Instance());
    EXPECT_TRUE(f.doc->styles.GetAttachedNodes(*base).empty());
    EXPECT_TRUE(f.doc->styles.GetAttachedNodes(*over).empty());
}

TEST(StyleService, RegistryFeedsTheTreesOfEachKind) {
    Fixture f;
    auto& styles = f.doc->styles;
    auto layerStyle = f.Register("Cards / Shadow");
    auto textStyle = SharedStyle::Create();
    textStyle->SetName("Head / H1");
    textStyle->SetTextStyle(std::make_shared<TextStyle>());
    EXPECT_TRUE(styles.RegisterSharedStyle(textStyle));
    auto foreign = SharedStyle::Create();
    foreign->SetIsForeign(true);
    EXPECT_TRUE(styles.RegisterSharedStyle(foreign));
    auto sameId = SharedStyle::Create();
    sameId->SetId(layerStyle->Id());
    EXPECT_FALSE(styles.RegisterSharedStyle(sameId)); // the first one stays

    EXPECT_EQ(styles.GetSharedStyleById(layerStyle->Id()), layerStyle);
    EXPECT_EQ(styles.GetSharedStyleById(foreign->Id()), foreign);
    EXPECT_EQ(styles.GetSharedStyleById(std::nullopt), nullptr);
    ASSERT_EQ(styles.LayerStylesTree().Items().Count(), 1);
    EXPECT_EQ(styles.LayerStylesTree().Items()[0]->Children()[0]->Item(), layerStyle);
    ASSERT_EQ(styles.TextStylesTree().Items().Count(), 1);
    EXPECT_EQ(styles.TextStylesTree().Items()[0]->Name(), "Head");

    // Deleting a style unlinks its layers, which keep their look, and empties its tree.
    auto layer = f.AddLayer();
    layer->SetStyleLink(layerStyle);
    styles.UpdateSharedStyle(
        *layerStyle, [](SharedStyle& s) { s.Style().AddFill(std::make_shared<VazFill>(SKColor(0xFFFF0000u))); });
    EXPECT_FALSE(styles.DeleteSharedStyle(*sameId));
    EXPECT_TRUE(styles.DeleteSharedStyle(*layerStyle));
    EXPECT_EQ(layer->StyleLink(), EmptyStyleLink::Instance());
    EXPECT_EQ(FirstFill(*layer), SKColor(0xFFFF0000u));
    EXPECT_EQ(styles.GetSharedStyleById(layerStyle->Id()), nullptr);
    EXPECT_EQ(styles.LayerStylesTree().Items().Count(), 0);
    EXPECT_EQ(layerStyle->NameChanged().HandlerCount(), 0u);
}
