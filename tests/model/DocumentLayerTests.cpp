// The document root and its pages, and a whole document of pages, frames and text built in memory and laid out.
#include <gtest/gtest.h>

#include "StyledTestSupport.h"
#include "TextTestSupport.h"
#include "model/FrameLayer.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "model/layout/LayoutHelper.h"
#include "model/layout/LayoutService.h"
#include "platform/base/Clock.h"
#include "platform/base/Exceptions.h"
#include "style/VazFill.h"
#include "style/VazStyle.h"
#include "text/TextLine.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {

std::vector<std::string> Changes(GeometryObject& object, const std::function<void()>& action) {
    std::vector<std::string> names;
    auto sub = object.PropertyChanged().Subscribe(
        [&](INotifyPropertyChanged&, const PropertyChangedEventArgs& e) { names.push_back(e.PropertyName); });
    action();
    return names;
}

} // namespace

TEST(DocumentLayerTest, ANewRootAndItsSettings) {
    auto doc = TestDocument::Make();
    EXPECT_EQ(doc->Name(), "Untitled");
    EXPECT_EQ(doc->LargeNudge(), 10);
    EXPECT_EQ(doc->SmallNudge(), 1);
    EXPECT_FALSE(doc->IsBuilt());
    EXPECT_FALSE(doc->IsHitTestable());
    EXPECT_TRUE(doc->ContainsPoint(false, {-1e6f, 1e6f}, 0));
    EXPECT_EQ(doc->Document().get(), static_cast<IDoc*>(doc.get()));
    EXPECT_EQ(doc->Root(), doc.get());

    EXPECT_TRUE(Changes(*doc, [&] { doc->SetSmallNudge(5); }).empty());
    EXPECT_EQ(Changes(*doc, [&] { doc->RaiseNudgeChanged(); }), std::vector<std::string>{"SmallNudge"});

    int idChanges = 0;
    auto sub = doc->IdChanged().Subscribe([&](DocumentLayer&) { ++idChanges; });
    doc->SetId(doc->Id());
    EXPECT_EQ(idChanges, 0);
    Guid id = Guid::NewGuid();
    doc->SetId(id);
    EXPECT_EQ(idChanges, 1);
    EXPECT_EQ(doc->Id(), id);

    int exportChanges = 0;
    auto exportSub = doc->ExportOptionsUpdated().Subscribe([&](DocumentLayer&) { ++exportChanges; });
    doc->ApplyExportOptions({});
    EXPECT_EQ(exportChanges, 1);

    EXPECT_THROW(doc->Clone(doc, false, false), NotSupportedException);
}

TEST(DocumentLayerTest, PagesAreAddedHiddenOrInsertedAsTheyAre) {
    auto doc = TestDocument::Make();
    auto first = std::make_shared<PageLayer>(doc->Self());
    first->SetIsSelected(true);
    doc->AddPage(first);
    EXPECT_FALSE(first->IsVisible());
    EXPECT_FALSE(first->IsSelected());
    auto second = std::make_shared<PageLayer>(doc->Self());
    doc->InsertPage(0, second);
    EXPECT_TRUE(second->IsVisible());
    EXPECT_EQ(doc->Pages(), (std::vector<std::shared_ptr<PageLayer>>{second, first}));
    doc->RemovePage(*second);
    EXPECT_EQ(doc->Pages().size(), 1u);
    doc->Layers().Add(TestLayer::Make());
    EXPECT_THROW(doc->Pages(), InvalidCastException);
}

TEST(DocumentLayerTest, LoadingQuietsRedrawsAndADeviceLossDirtiesTheTree) {
    auto doc = TestDocument::Make();
    auto page = doc->NewPage();
    auto rect = std::make_shared<RectangleLayer>(doc->Self());
    rect->UpdatePaths();
    rect->Resize(ResizeReasons::Default, 50, 50);
    page->Layers().Add(rect);
    {
        auto hold = doc->Loading().Block();
        doc->render.refreshes.clear();
        rect->Style().AddFill(std::make_shared<VazFill>(gfx::SKColor(0xFFFF0000u)));
        rect->OnLayerChanged(6);
        EXPECT_TRUE(doc->render.refreshes.empty());
    }
    rect->OnLayerChanged(6);
    EXPECT_FALSE(doc->render.refreshes.empty());

    auto released = std::make_shared<int>(0);
    doc->SetRenderCache(0, std::make_unique<TestRenderCache>(released));
    doc->render.deviceLost.Raise();
    EXPECT_EQ(*released, 1);
    doc->Dispose();
    doc->SetRenderCache(0, std::make_unique<TestRenderCache>(released));
    doc->render.deviceLost.Raise(); // no longer followed
    EXPECT_EQ(*released, 1);
}

TEST(PageLayerTest, DefaultsNoticesAndWhereNewObjectsGo) {
    auto doc = TestDocument::Make();
    auto page = doc->NewPage();
    EXPECT_EQ(page->Name(), "Page");
    EXPECT_TRUE(page->ContainsPoint(false, {12345, -999}, 0));
    EXPECT_EQ(page->Size(), (gfx::SKSize{0, 0}));
    EXPECT_EQ(page->GetDefaultObjectCreatePosition(), (gfx::SKPoint{0, 0}));

    auto rect = MakeRect(10, 20, 100, 50);
    page->Layers().Add(rect);
    EXPECT_EQ(page->GetDefaultObjectCreatePosition(), (gfx::SKPoint{150, 20}));
    // a component shown moved by its editing override does not count
    rect->SetTransformOverride(Maths::Matrix(1, 0, 500, 0, 1, 500));
    rect->ClearBoundsCache();
    EXPECT_EQ(page->GetDefaultObjectCreatePosition(true), (gfx::SKPoint{150, 20}));
    EXPECT_TRUE(rect->TransformOverride().has_value());

    EXPECT_TRUE(Changes(*page, [&] { page->SetBackgroundColor(page->BackgroundColor()); }).empty());
    EXPECT_EQ(Changes(*page, [&] { page->SetIsComponentPage(false); }), std::vector<std::string>{"IsComponentPage"});

    page->SetBackgroundColor(gfx::SKColor(0xFF123456u));
    page->SetOrigin({5, 6});
    page->SetZoom(3);
    page->Rulers().SetOrigin({7, 8});
    auto clone = std::static_pointer_cast<PageLayer>(page->Clone(doc, false, false));
    EXPECT_EQ(clone->Rulers().Origin(), (gfx::SKPoint{7, 8}));
    EXPECT_EQ(clone->BackgroundColor(), PageLayer::DefaultBackgroundColor());
    EXPECT_EQ(clone->Origin(), (gfx::SKPoint{0, 0}));
    EXPECT_EQ(clone->Zoom(), PageLayer::DisplayScale());
}

// A document of two pages; a frame with a vertical auto layout holding a heading and a paragraph that wraps, and a
// loose fixed note. Measured and arranged by the layout service.
TEST(DocumentLayerTest, ADocumentOfPagesFramesAndTextIsMeasuredAndArranged) {
    auto doc = TestDocument::Make();
    auto page = doc->NewPage();
    doc->NewPage();
    ASSERT_EQ(doc->Pages().size(), 2u);

    auto frame = std::make_shared<FrameLayer>(doc->Self());
    frame->SetSize({100, 100});
    page->Layers().Add(frame);
    LayoutHelper::ChangeLayoutStrategy(*frame, LayoutStrategyType::AutoLayout);
    auto& layout = dynamic_cast<AutoLayoutStrategy&>(*frame->LayoutStrategy());
    layout.SetOrientation(LayoutOrientation::Vertical);
    layout.SetPadding(Maths::Thickness(10));
    layout.SetSpacing(5);

    auto heading = MakeText("Title", 20, doc->Self()); // flexible: 5 x 10 wide, 22 high
    auto paragraph = MakeText("aaaa bbbb cccc", 10, doc->Self(), false);
    {
        auto hold = paragraph->RefreshBlocker().Block();
        paragraph->Resize(ResizeReasons::Initialization, 45, 1);
        paragraph->SetTextBehavior(TextBehavior::AutoHeight, false, false);
    }
    paragraph->RefreshAsync(true).Get(); // "aaaa bbbb " / "cccc": two lines of 11
    auto note = MakeText("note", 10, doc->Self(), false);
    {
        auto hold = note->RefreshBlocker().Block();
        note->Resize(ResizeReasons::Initialization, 100, 40);
        note->SetTextBehavior(TextBehavior::Fixed, false, false);
    }
    note->RefreshAsync(true).Get();
    frame->Layers().Add(heading);
    frame->Layers().Add(paragraph);
    page->Layers().Add(note);

    EXPECT_EQ(heading->Size(), (gfx::SKSize{50, 22}));
    EXPECT_EQ(paragraph->Size(), (gfx::SKSize{45, 22}));
    EXPECT_EQ(note->Size(), (gfx::SKSize{100, 40}));

    Vaz::LayoutService service(doc->Self(), nullptr);
    service.InvalidateMeasure(*frame);
    // hugging: 10 + max(50, 45) + 10 wide, 10 + 22 + 5 + 22 + 10 high
    EXPECT_EQ(frame->Size(), (gfx::SKSize{70, 69}));
    EXPECT_EQ(heading->BoundsLocal(), gfx::SKRect(10, 10, 60, 32));
    EXPECT_EQ(paragraph->BoundsLocal(), gfx::SKRect(10, 37, 55, 59));
    EXPECT_EQ(heading->Kind(), LayerKind::Text);
    EXPECT_NEAR(*heading->FirstBaseline(), *paragraph->FirstBaseline() * 2, 1e-3);

    // the paragraph grows by a line: the frame follows
    paragraph->SetText("aaaa bbbb cccc dddd eeee");
    paragraph->RefreshAsync(true).Get();
    service.InvalidateMeasure(*frame);
    EXPECT_EQ(paragraph->Height(), 33);
    EXPECT_EQ(frame->Height(), 80);
}

TEST(FrameTitleTest, TheTitleIsBuiltFromTheNameAndDroppedAfterARename) {
    Text::Testing::Catalogue();
    auto style = TestTextStyle(10);
    FrameLayer::SetTitleTextStyle(style);
    ManualClock clock;
    FrameLayer::SetTitleClock(&clock);
    auto frame = std::make_shared<FrameLayer>(std::weak_ptr<IDoc>{});
    frame->SetSize({200, 100});
    frame->SetName("Home");
    auto title = frame->Title(); // short names format at once
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->Width(), 20);
    EXPECT_EQ(frame->Title(), title);

    frame->SetName("Settings");
    EXPECT_FALSE(frame->HasFrameFlag(FrameFlags::TitleReady));
    frame->SetName("Profile page");
    auto renamed = frame->Title();
    ASSERT_NE(renamed, nullptr);
    EXPECT_FLOAT_EQ(renamed->Width(), 60);
    clock.Advance(std::chrono::milliseconds(1000));
    // the drop only takes away a title that was not replaced meanwhile
    EXPECT_EQ(frame->Title(), renamed);

    frame->SetName("  ");
    clock.Advance(std::chrono::milliseconds(1000));
    auto fallback = frame->Title();
    ASSERT_NE(fallback, nullptr);
    EXPECT_FLOAT_EQ(fallback->Width(), 25); // "Frame"
    FrameLayer::SetTitleClock(nullptr);
    FrameLayer::SetTitleTextStyle(nullptr);
}

TEST(FrameTitleTest, TheLabelIsHitAboveTheTopEdge) {
    Text::Testing::Catalogue();
    FrameLayer::SetTitleTextStyle(TestTextStyle(10));
    auto frame = std::make_shared<FrameLayer>(std::weak_ptr<IDoc>{});
    frame->SetName("Home"); // 20 wide
    frame->SetSize({200, 100});
    frame->SetPos(100, 100);
    ASSERT_NE(frame->Title(), nullptr);
    struct Case {
        const char* name;
        float x, y, zoom;
        bool hit;
    };
    const Case cases[] = {
        {"on the label", 105, 90, 1, true},
        {"past the title's width", 130, 90, 1, false},
        {"on the frame", 105, 110, 1, false},
        {"above the label", 105, 60, 1, false},
        {"zoomed in: smaller label", 105, 90, 2, true},
        {"zoomed in: above it", 105, 80, 2, false},
    };
    for (const Case& c : cases) EXPECT_EQ(frame->IsHitsLabel(c.x, c.y, c.zoom), c.hit) << c.name;

    auto narrow = std::make_shared<FrameLayer>(std::weak_ptr<IDoc>{});
    narrow->SetName("N");
    narrow->SetSize({3, 100});
    ASSERT_NE(narrow->Title(), nullptr);
    EXPECT_FALSE(narrow->IsHitsLabel(1, -5, 1));
    EXPECT_TRUE(narrow->IsHitsLabel(1, -5, 2));
    FrameLayer::SetTitleTextStyle(nullptr);
}
