#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "StyledTestSupport.h"
#include "gfx/SKShader.h"
#include "model/IEffectsCache.h"
#include "model/RectangleLayer.h"
#include "style/EmptyStyleLink.h"
#include "style/OverriddenStyleLink.h"
#include "style/UnresolvedStyleLink.h"
#include "style/VazFill.h"
#include "style/VazGradient.h"
#include "style/VazShadowEffect.h"
#include "support/RectExpect.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

using Ostrel::Testing::ExpectRectEq;

namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();

std::shared_ptr<RectangleLayer> Rect(float w, float h, std::weak_ptr<Vaz::IDoc> doc = {}) {
    auto layer = std::make_shared<RectangleLayer>(std::move(doc));
    layer->SetSize({w, h});
    layer->UpdatePaths();
    return layer;
}

class CountingEffectsCache : public IEffectsCache {
public:
    explicit CountingEffectsCache(int* disposed) : m_disposed(disposed) {}
    void Dispose() override { ++*m_disposed; }

private:
    int* m_disposed;
};

} // namespace

TEST(StyledLayerTest, OutlinedSizesGrowByBordersAsTheyReachOutside) {
    struct Case {
        BorderPosition position;
        float grow;
    };
    for (Case c :
         {Case{BorderPosition::Center, 2}, Case{BorderPosition::Outside, 4}, Case{BorderPosition::Inside, 0}}) {
        auto layer = Rect(100, 50);
        layer->Style().AddBorder(MakeBorder(4, c.position));
        ExpectRectEq(layer->SizeOutlined(), -c.grow, -c.grow, 100 + c.grow, 50 + c.grow);
        layer->LayoutProperties().MinWidth = 10;
        EXPECT_FLOAT_EQ(layer->MinWidthOutlined(), 10 + 2 * c.grow);
        EXPECT_FLOAT_EQ(layer->MinHeightOutlined(), 0); // an empty minimum stays empty
        EXPECT_EQ(layer->MaxWidthOutlined(), Inf);      // an unbounded maximum stays unbounded
        layer->LayoutProperties().MaxHeight = 30;
        EXPECT_FLOAT_EQ(layer->MaxHeightOutlined(), 30 + 2 * c.grow);
    }
}

TEST(StyledLayerTest, OutlinedBoundsFollowTheStyleThroughTheLayerHooks) {
    auto layer = Rect(100, 50);
    layer->SetPos(10, 20);
    layer->Style().AddBorder(MakeBorder(4, BorderPosition::Outside));
    ExpectRectEq(layer->BoundsOutlined(), 6, 16, 114, 74);

    // Each enabled shadow expands what the previous ones made: 0..100 grows to 0..120.
    for (int i = 0; i < 2; ++i) {
        auto shadow = std::make_shared<VazShadowEffect>();
        shadow->SetColor(gfx::SKColor(0x80000000u));
        shadow->SetRadius(0);
        shadow->SetSpread(0);
        shadow->SetOffset({10, 0});
        layer->Style().AddShadow(shadow);
    }
    layer->ClearBoundsCache();
    ExpectRectEq(layer->GetBoundingBox(BoundsType::ExternalShadowsOnlyNoFlips), 6, 16, 134, 74);
    layer->FlipHorizontal();
    gfx::SKRect mirrored = layer->GetBoundingBox(BoundsType::ExternalShadowsOnly);
    gfx::SKRect outlined = layer->BoundsOutlined();
    EXPECT_FLOAT_EQ(mirrored.left, outlined.left - 20);
    EXPECT_FLOAT_EQ(mirrored.right, outlined.right);
}

TEST(StyledLayerTest, StyleLinkRegistersOnlyWhileInsideTheDocument) {
    auto doc = StyledDoc::Make();
    auto layer = Rect(10, 10, doc->Weak());
    layer->SetName("r");
    auto link = std::make_shared<UnresolvedStyleLink>(Guid::NewGuid());

    layer->SetStyleLink(link); // not in the document yet: stored only
    EXPECT_EQ(layer->StyleLink(), link);
    EXPECT_TRUE(doc->styles.calls.empty());

    auto page = doc->AddPage();
    page->Layers().Add(layer); // joining the document's tree attaches it
    ASSERT_TRUE(layer->InsideDocument());
    EXPECT_EQ(doc->styles.calls, (std::vector<std::string>{"register:r"}));

    doc->styles.calls.clear();
    layer->SetStyleLink(link); // the same link
    EXPECT_TRUE(doc->styles.calls.empty());

    layer->SetStyleLink(std::make_shared<UnresolvedStyleLink>(link->SharedStyleId()));
    EXPECT_EQ(doc->styles.calls, (std::vector<std::string>{"unregister:r", "register:r"}));

    doc->styles.calls.clear();
    page->Layers().Remove(*layer);
    EXPECT_EQ(doc->styles.calls, (std::vector<std::string>{"unregister:r"}));
}

TEST(StyledLayerTest, RefreshLinkResolvesByIdAndKeepsWhatItCannotFind) {
    auto doc = StyledDoc::Make();
    auto known = SharedStyle::Create();
    auto stale = SharedStyle::Create();
    stale->SetId(known->Id());
    auto gone = SharedStyle::Create();
    doc->styles.styles = {known};
    auto layer = Rect(10, 10, doc->Weak());

    auto unresolvedUnknown = std::make_shared<UnresolvedStyleLink>(Guid::NewGuid());
    layer->SetStyleLink(unresolvedUnknown);
    layer->RefreshLink();
    EXPECT_EQ(layer->StyleLink(), unresolvedUnknown);

    auto unresolvedNone = std::make_shared<UnresolvedStyleLink>(std::nullopt);
    layer->SetStyleLink(unresolvedNone);
    layer->RefreshLink();
    EXPECT_EQ(layer->StyleLink(), unresolvedNone);

    layer->SetStyleLink(std::make_shared<UnresolvedStyleLink>(known->Id()));
    layer->RefreshLink();
    EXPECT_EQ(layer->StyleLink(), known);

    layer->SetStyleLink(stale); // a replaced object of the same id gives way to the document's
    layer->RefreshLink();
    EXPECT_EQ(layer->StyleLink(), known);

    // Base still known, overriding style gone: an overridden link without a style.
    layer->SetStyleLink(std::make_shared<OverriddenStyleLink>(known, gone));
    layer->RefreshLink();
    auto* overridden = dynamic_cast<OverriddenStyleLink*>(layer->StyleLink().get());
    ASSERT_NE(overridden, nullptr);
    EXPECT_EQ(overridden->ReplacedStyle(), known);
    EXPECT_EQ(overridden->GetSharedStyle(), nullptr);
    EXPECT_EQ(overridden->SharedStyleId(), std::nullopt);

    // Base gone: unchanged.
    auto baseGone = std::make_shared<OverriddenStyleLink>(gone, known);
    layer->SetStyleLink(baseGone);
    layer->RefreshLink();
    EXPECT_EQ(layer->StyleLink(), baseGone);
}

TEST(StyledLayerTest, HasOriginalImageSizeComparesWithinOne) {
    auto layer = Rect(100.5f, 49.2f);
    EXPECT_FALSE(layer->HasOriginalImageSize());
    auto image = std::make_shared<RectangleLayer>(std::weak_ptr<Vaz::IDoc>{}, gfx::SKSize{100.5f, 49.2f},
                                                  std::make_shared<TestImage>(100, 49));
    EXPECT_TRUE(image->HasOriginalImageSize());
    image->Resize(ResizeReasons::Default, 101, 49);
    EXPECT_FALSE(image->HasOriginalImageSize());
}

TEST(StyledLayerTest, CloneGetsAnEqualButSeparateStyleAndTheLink) {
    auto layer = Rect(10, 10);
    layer->Style().AddFill(std::make_shared<VazFill>(gfx::SKColor(0xFFFF0000u)));
    auto link = std::make_shared<UnresolvedStyleLink>(Guid::NewGuid());
    layer->SetStyleLink(link);

    auto clone = std::dynamic_pointer_cast<StyledLayer>(layer->Clone({}, false, false));
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->Style().EqualsByProperties(layer->Style()));
    EXPECT_EQ(clone->StyleLink(), link);
    clone->Style().Fills()[0]->SetColor(gfx::SKColor(0xFF00FF00u));
    EXPECT_EQ(layer->Style().Fills()[0]->Color(), gfx::SKColor(0xFFFF0000u));
    EXPECT_EQ(clone->Style().Parent(), static_cast<IStyleParent*>(clone.get()));
}

TEST(StyledLayerTest, ReleasingResourcesDropsEffectsCacheAndGradientShaders) {
    auto layer = Rect(10, 10);
    int disposed = 0;
    layer->SetEffectsCache(std::make_unique<CountingEffectsCache>(&disposed));
    EXPECT_TRUE(layer->HasLayoutFlag(LayoutFlags::EffectsCacheReady));
    auto fill = std::make_shared<VazFill>();
    fill->SetFillType(FillType::Gradient);
    fill->Gradient().SetShader(gfx::SKShader::CreateColor(gfx::SKColor(0xFF0000FFu)));
    layer->Style().AddFill(fill);

    layer->ReleaseUnmanagedResources();
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(layer->EffectsCache(), nullptr);
    EXPECT_FALSE(layer->HasLayoutFlag(LayoutFlags::EffectsCacheReady));
    EXPECT_EQ(fill->Gradient().Shader(), nullptr);
    EXPECT_EQ(layer->Style().Fills().size(), 1u);
}

TEST(StyledLayerTest, ImageOrVariableUpdateRedrawsAtReasonSix) {
    auto doc = StyledDoc::Make();
    auto layer = Rect(10, 10, doc->Weak());
    doc->AddPage()->Layers().Add(layer);
    doc->render.refreshes.clear();
    layer->Style().NotifyParent();
    EXPECT_EQ(doc->render.refreshes, (std::vector<int>{6}));
}

TEST(StyledLayerTest, CombinedWithBordersUnitesTheOutsideOfEnabledBorders) {
    auto page = TestLayer::Make();
    auto layer = Rect(100, 100);
    page->Layers().Add(layer);
    EXPECT_EQ(layer->CombinedWithBorders().TightBounds(), layer->CombinedPath().TightBounds());

    layer->Style().AddFill(std::make_shared<VazFill>(gfx::SKColor(0xFFFF0000u)));
    layer->Style().AddBorder(MakeBorder(10, BorderPosition::Inside));
    layer->ClearBoundsCache();
    ExpectRectEq(layer->CombinedWithBorders().TightBounds(), 0, 0, 100, 100); // inside a filled shape: nothing

    layer->Style().AddBorder(MakeBorder(10, BorderPosition::Center));
    layer->ClearBoundsCache();
    ExpectRectEq(layer->CombinedWithBorders().TightBounds(), -5, -5, 105, 105);
}
