// Flyouts, menu flyouts and context menus: shown at a control or the pointer, closed by a press outside,
// Escape or Hide (which a Closing handler may cancel), opened by context requests from mouse and keyboard.
#include "UiTestSupport.h"

#include "platform/ui/contracts/IList.h"
#include "platform/ui/controls/ContextMenu.h"
#include "platform/ui/controls/Flyout.h"

namespace Ostrel::UI::Testing {

namespace {

std::shared_ptr<Border> FlyoutBox(double w, double h) {
    auto b = std::make_shared<Border>();
    b->SetWidth(w);
    b->SetHeight(h);
    b->SetBackground(Brush(0xFF808080));
    return b;
}

// A fixed list of menu entries.
class MenuEntryList final : public IList {
public:
    explicit MenuEntryList(std::vector<Value> items) : items(std::move(items)) {}
    std::vector<Value> items;
    int Count() const override { return int(items.size()); }
    bool IsReadOnly() const override { return true; }
    bool IsFixedSize() const override { return true; }
    bool IsSynchronized() const override { return false; }
    const void* SyncRoot() const override { return this; }
    std::any ListItem(int index) const override { return items.at(size_t(index)).Any(); }
    void ListSetItem(int, const std::any&) override {}
    int ListAdd(const std::any&) override { return -1; }
    void ListClear() override {}
    bool ListContains(const std::any&) const override { return false; }
    int ListIndexOf(const std::any&) const override { return -1; }
    void ListInsert(int, const std::any&) override {}
    void ListRemove(const std::any&) override {}
    void ListRemoveAt(int) override {}
    void ListCopyTo(std::vector<std::any>&, int) const override {}
};

Value MenuEntries(std::vector<std::shared_ptr<Control>> controls) {
    std::vector<Value> values;
    for (auto& c : controls) values.push_back(Value(c));
    return Value(std::static_pointer_cast<IList>(std::make_shared<MenuEntryList>(std::move(values))));
}

} // namespace

class Flyouts : public UiTest {
protected:
    // A 200x100 window with a 40x20 target at (50, 40) and another at (120, 10).
    void SetUp() override {
        UiTest::SetUp();
        auto canvas = std::make_shared<Canvas>();
        canvas->SetBackground(Brush(0xFFFFFFFF));
        target = FlyoutBox(40, 20);
        Canvas::SetLeft(*target, 50);
        Canvas::SetTop(*target, 40);
        other = FlyoutBox(20, 20);
        Canvas::SetLeft(*other, 120);
        Canvas::SetTop(*other, 10);
        target->SetFocusable(true);
        canvas->Children().AddRange({target, other});
        Show(canvas);
    }
    void TearDown() override {
        target.reset();
        other.reset();
        UiTest::TearDown();
    }
    Rect PopupRect(const Popup* popup) {
        m_platform.RunJobs();
        return popup && popup->Host() ? popup->Host()->Bounds() : Rect();
    }

    std::shared_ptr<Border> target, other;
};

TEST_F(Flyouts, ShowAtPlacesTheContentAtTheTargetAndAPressOutsideClosesIt) {
    auto flyout = std::make_shared<Flyout>();
    auto content = FlyoutBox(30, 10);
    flyout->SetContent(Value(content));
    std::vector<std::string> trail;
    auto s1 = flyout->Opened().Subscribe([&] { trail.push_back("opened"); });
    auto s2 = flyout->Closed().Subscribe([&] { trail.push_back("closed"); });

    flyout->ShowAt(*target);
    ASSERT_TRUE(flyout->IsOpen());
    EXPECT_EQ(flyout->Target(), target.get());
    // Under the target, centred: the content with the presenter's border (1) and padding (8).
    EXPECT_EQ(PopupRect(flyout->GetPopup()), Rect(46, 60, 48, 28));
    EXPECT_TRUE(content->IsAttachedToVisualTree());

    Impl().Click(Point(180, 90));
    EXPECT_FALSE(flyout->IsOpen());
    EXPECT_FALSE(content->IsAttachedToVisualTree());
    EXPECT_TRUE(GetWindow().OverlayLayer().Children().Empty());
    EXPECT_EQ(trail, (std::vector<std::string>{"opened", "closed"}));

    // Shown again, the same content comes back.
    flyout->ShowAt(*target);
    EXPECT_TRUE(content->IsAttachedToVisualTree());
    flyout->Hide();
}

TEST_F(Flyouts, HideAsksClosingFirstAndShowingAtAnotherTargetMovesTheFlyout) {
    auto flyout = std::make_shared<Flyout>();
    flyout->SetContent(Value(FlyoutBox(10, 10)));
    bool cancel = true;
    auto s = flyout->Closing().Subscribe([&](FlyoutClosingEventArgs& e) { e.Cancel = cancel; });
    flyout->ShowAt(*target);
    flyout->Hide();
    EXPECT_TRUE(flyout->IsOpen());
    cancel = false;
    flyout->ShowAt(*other);
    EXPECT_EQ(flyout->Target(), other.get());
    EXPECT_EQ(PopupRect(flyout->GetPopup()).Y, 30);
    flyout->Hide();
    EXPECT_FALSE(flyout->IsOpen());
}

TEST_F(Flyouts, AContextFlyoutOpensAtThePointerOnARightClickAndAtTheControlFromTheKeyboard) {
    auto flyout = std::make_shared<Flyout>();
    flyout->SetContent(Value(FlyoutBox(10, 10)));
    FlyoutBase::SetContextFlyout(*target, flyout);

    Impl().Click(Point(60, 45), MouseButton::Right);
    ASSERT_TRUE(flyout->IsOpen());
    EXPECT_EQ(PopupRect(flyout->GetPopup()).Position(), Point(60, 45));
    flyout->Hide();

    target->Focus(NavigationMethod::Tab);
    Impl().KeyPress(Key::F10, KeyModifiers::Shift);
    ASSERT_TRUE(flyout->IsOpen());
    EXPECT_EQ(PopupRect(flyout->GetPopup()).Position(), Point(56, 60));
    Impl().KeyPress(Key::Escape);
    EXPECT_FALSE(flyout->IsOpen());

    // A right click elsewhere opens nothing.
    Impl().Click(Point(125, 15), MouseButton::Right);
    EXPECT_FALSE(flyout->IsOpen());
}

TEST_F(Flyouts, AMenuFlyoutListsItsEntriesOneUnderAnother) {
    auto first = FlyoutBox(30, 10), second = FlyoutBox(50, 12);
    auto menu = std::make_shared<MenuFlyout>();
    menu->SetItemsSource(MenuEntries({first, second}));
    menu->SetPlacement(PlacementMode::BottomEdgeAlignedLeft);
    menu->ShowAt(*target);
    EXPECT_EQ(PopupRect(menu->GetPopup()), Rect(50, 60, 50, 22));
    EXPECT_EQ(first->Bounds().Y, 0);
    EXPECT_EQ(second->Bounds().Y, 10);
    menu->Hide();
    EXPECT_EQ(first->VisualParent(), nullptr);
}

TEST_F(Flyouts, AContextMenuOpensOnARightClickClosesOnEscapeAndIsTheLogicalAncestorOfItsEntries) {
    auto entry = FlyoutBox(40, 10);
    auto menu = std::make_shared<ContextMenu>();
    menu->SetItemsSource(MenuEntries({entry}));
    ContextMenu::SetContextMenu(*target, menu);
    int opened = 0, closed = 0;
    auto s1 = menu->Opened().Subscribe([&] { ++opened; });
    auto s2 = menu->Closed().Subscribe([&] { ++closed; });

    Impl().Click(Point(70, 50), MouseButton::Right);
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_EQ(menu->PlacementTarget(), target.get());
    m_platform.RunJobs();
    EXPECT_EQ(menu->VisualParent()->Bounds().Position(), Point(70, 50));
    bool underMenu = false;
    for (StyledElement* e = entry.get(); e; e = e->Parent()) underMenu |= e == menu.get();
    EXPECT_TRUE(underMenu);
    EXPECT_TRUE(menu->IsFocused());

    Impl().KeyPress(Key::Escape);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(menu->PlacementTarget(), nullptr);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

} // namespace Ostrel::UI::Testing
