// Items controls: containers made, prepared and cleared through the overridable steps, the panel in the
// template's presenter, selection by pointer, keys and code (ListBox, TabStrip), and menus with their keyboard
// navigation.
#include "UiTestSupport.h"

#include "platform/ui/controls/ContentPresenter.h"
#include "platform/ui/controls/ItemsPresenter.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/Menu.h"
#include "platform/ui/controls/Separator.h"
#include "platform/ui/controls/TabStrip.h"
#include "platform/ui/input/FocusManager.h"
#include "platform/ui/markup/Builder.h"

namespace Ostrel::UI::Testing {

namespace {

// A filled box (it takes pointer input) at the left of its slot.
std::shared_ptr<Border> Block(double w, double h) {
    auto b = std::make_shared<Border>();
    b->SetWidth(w);
    b->SetHeight(h);
    b->SetBackground(Brush(0xFF808080));
    b->SetValue(Layoutable::HorizontalAlignmentProperty, HorizontalAlignment::Left);
    return b;
}

// Records the container steps; strings become tagged Borders, "own:" items are their own containers.
class Recorder final : public ItemsControl {
    OSTREL_UI_OBJECT(Recorder, ItemsControl)

public:
    std::vector<std::string> log;

protected:
    bool IsItemItsOwnContainerOverride(const Value& item) const override {
        return item.Is<std::string>() && item.Get<std::string>().starts_with("own:");
    }
    std::shared_ptr<Control> CreateContainerForItemOverride(const Value& item, int index) override {
        log.push_back("create:" + item.Get<std::string>() + "@" + std::to_string(index));
        if (item.Get<std::string>().starts_with("own:")) return nullptr;
        auto border = Block(10, 10);
        return border;
    }
    void PrepareContainerForItemOverride(Control& container, const Value& item, int index) override {
        log.push_back("prepare:" + item.Get<std::string>() + "@" + std::to_string(index));
        container.SetTag(item);
    }
    void ClearContainerForItemOverride(Control& container) override {
        log.push_back("clear:" + container.Tag().Get<std::string>());
        container.ClearValue(TagProperty);
    }
};

std::string Tags(ItemsControl& control) {
    std::string s;
    for (auto& c : control.ItemsPanelRoot()->Children())
        s += (s.empty() ? "" : " ") + (c->Tag().Is<std::string>() ? c->Tag().Get<std::string>() : "?");
    return s;
}

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (auto& e : v) s += (s.empty() ? "" : " ") + e;
    return s;
}

InputElement* Focused(const Visual& v) {
    FocusManager* focus = FocusManager::GetFocusManager(v);
    return focus ? focus->GetFocusedElement() : nullptr;
}

} // namespace

OSTREL_UI_OBJECT_IMPL(Recorder) {}

class ItemsTest : public UiTest {};

TEST_F(ItemsTest, ContainersAreMadePreparedAndClearedAsTheListChanges) {
    auto control = std::make_shared<Recorder>();
    control->Items().Add(Value(std::string("a")));
    control->Items().Add(Value(std::string("b")));
    Show(control);
    EXPECT_EQ(Joined(control->log), "create:a@0 prepare:a@0 create:b@1 prepare:b@1");
    EXPECT_EQ(Tags(*control), "a b");
    auto first = control->ContainerFromIndex(0);

    // An insert and a removal touch only their own containers; the others are kept.
    control->log.clear();
    control->Items().Insert(1, Value(std::string("x")));
    control->Items().RemoveAt(2);
    EXPECT_EQ(Joined(control->log), "create:x@1 prepare:x@1 clear:b");
    EXPECT_EQ(Tags(*control), "a x");
    EXPECT_EQ(control->ContainerFromIndex(0), first);
    EXPECT_EQ(control->IndexFromContainer(first.get()), 0);
    EXPECT_EQ(ItemsControl::ItemsControlFromItemContainer(*first), control.get());

    // Clearing the list clears every container.
    control->log.clear();
    control->Items().Clear();
    EXPECT_EQ(Joined(control->log), "clear:a clear:x");
    EXPECT_EQ(control->ItemsPanelRoot()->Children().Count(), 0u);
}

TEST_F(ItemsTest, AnItemThatIsItsOwnContainerIsShownAsItIsAndStillPrepared) {
    // The default rule: controls are their own containers; other data gets a presenter.
    auto list = std::make_shared<ItemsControl>();
    auto own = Block(20, 5);
    list->Items().Add(Value(std::shared_ptr<Control>(own)));
    list->Items().Add(Value(std::string("text")));
    Show(list);
    EXPECT_EQ(list->ContainerFromIndex(0), own);
    auto* presenter = dynamic_cast<ContentPresenter*>(list->ContainerFromIndex(1).get());
    ASSERT_NE(presenter, nullptr);
    EXPECT_EQ(presenter->Content(), Value(std::string("text")));
    // Removing the control frees it for another parent.
    list->Items().RemoveAt(0);
    EXPECT_EQ(own->Parent(), nullptr);
    EXPECT_EQ(own->VisualParent(), nullptr);
}

TEST_F(ItemsTest, WithATemplateThePanelLivesInTheItemsPresenter) {
    auto list = std::make_shared<ItemsControl>();
    list->SetTemplate(MakeTemplate([](TemplatedControl&) {
        return Make<Border>()
            .Set(Decorator::PaddingProperty, Thickness(5))
            .Child(Make<ItemsPresenter>()
                       .Name("PART_ItemsPresenter")
                       .TemplateBind(ItemsPresenter::ItemsPanelProperty, ItemsControl::ItemsPanelProperty));
    }));
    list->Items().Add(Value(std::shared_ptr<Control>(Block(30, 10))));
    list->Items().Add(Value(std::shared_ptr<Control>(Block(30, 10))));
    Show(list);
    Panel* panel = list->ItemsPanelRoot();
    ASSERT_NE(panel, nullptr);
    auto* presenter = dynamic_cast<ItemsPresenter*>(panel->VisualParent());
    ASSERT_NE(presenter, nullptr);
    EXPECT_EQ(presenter->ItemsPanelRoot(), panel);
    EXPECT_EQ(panel->Parent(), list.get());
    EXPECT_EQ(list->ContainerFromIndex(1)->Bounds(), Rect(0, 10, 30, 10));
    EXPECT_EQ(presenter->Bounds().Position(), Point(5, 5));

    // A new items panel replaces the old one in the presenter, with the same items.
    list->SetItemsPanel(std::make_shared<ItemsPanelTemplate>([] {
        auto row = std::make_shared<StackPanel>();
        row->SetOrientation(Orientation::Horizontal);
        return std::shared_ptr<Panel>(row);
    }));
    m_platform.RunJobs();
    auto* row = dynamic_cast<StackPanel*>(list->ItemsPanelRoot());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Orientation(), Orientation::Horizontal);
    EXPECT_EQ(list->ItemsPanelRoot()->VisualParent(), presenter);
    EXPECT_EQ(list->ContainerFromIndex(1)->Bounds().X, 30);
}

// ---- Selection

class SelectionTest : public UiTest {
protected:
    std::shared_ptr<ListBox> MakeList(int count, SelectionMode mode = SelectionMode::Single) {
        auto list = std::make_shared<ListBox>();
        list->SetSelectionMode(mode);
        for (int i = 0; i < count; ++i) list->Items().Add(Value("item" + std::to_string(i)));
        list->SetItemTemplate(std::make_shared<FuncDataTemplate>(
            Type::Of<std::string>(), [](const Value&) { return std::shared_ptr<Control>(Block(50, 10)); }));
        list->AddHandler<SelectionChangedEventArgs>(SelectingItemsControl::SelectionChangedEvent,
                                                    [this](Interactive&, SelectionChangedEventArgs& e) {
                                                        std::string s = "+";
                                                        for (auto& v : e.AddedItems)
                                                            s += v.Get<std::string>().substr(4);
                                                        s += " -";
                                                        for (auto& v : e.RemovedItems)
                                                            s += v.Get<std::string>().substr(4);
                                                        changes.push_back(s);
                                                    });
        return list;
    }
    static std::string Selected(const ListBox& list) {
        std::string s;
        for (int i : list.SelectedIndices()) s += (s.empty() ? "" : ",") + std::to_string(i);
        return s;
    }
    std::vector<std::string> changes;
};

TEST_F(SelectionTest, ClicksSelectWithCtrlTogglingAndShiftExtendingInMultipleMode) {
    struct Step {
        Point at;
        KeyModifiers modifiers;
        MouseButton button;
        const char* selected;
    };
    struct Case {
        const char* name;
        SelectionMode mode;
        std::vector<Step> steps;
    };
    const KeyModifiers none = KeyModifiers::None, ctrl = KeyModifiers::Control, shift = KeyModifiers::Shift;
    const MouseButton left = MouseButton::Left, right = MouseButton::Right;
    // Items are 10 high: y = 5 is item 0, 25 item 2, 45 item 4.
    const std::vector<Case> cases = {
        {"single",
         SelectionMode::Single,
         {{{5, 25}, none, left, "2"}, {{5, 45}, ctrl, left, "4"}, {{5, 5}, shift, left, "0"}}},
        {"multiple",
         SelectionMode::Multiple,
         {{{5, 25}, none, left, "2"},
          {{5, 45}, ctrl, left, "2,4"},
          {{5, 25}, ctrl, left, "4"},
          {{5, 5}, shift, left, "2,1,0"},
          {{5, 15}, none, left, "1"}}},
        // The anchor is the last item clicked without Shift, toggled ones included.
        // A right click keeps a selection that holds the item, and replaces one that does not.
        {"right button",
         SelectionMode::Multiple,
         {{{5, 5}, none, left, "0"},
          {{5, 15}, ctrl, left, "0,1"},
          {{5, 15}, none, right, "0,1"},
          {{5, 35}, none, right, "3"}}},
        {"toggle",
         SelectionMode::Toggle,
         {{{5, 25}, none, left, "2"}, {{5, 25}, none, left, ""}, {{5, 35}, none, left, "3"}}},
        {"always selected",
         SelectionMode::AlwaysSelected | SelectionMode::Toggle,
         {{{5, 25}, none, left, "2"}, {{5, 25}, none, left, "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_window.reset();
        auto list = MakeList(5, c.mode);
        Show(list);
        for (const auto& step : c.steps) {
            Impl().Click(step.at, step.button, step.modifiers);
            EXPECT_EQ(Selected(*list), step.selected);
        }
    }
}

TEST_F(SelectionTest, SelectionShowsOnContainersAndReportsWhatCameAndWent) {
    auto list = MakeList(3, SelectionMode::Multiple);
    Show(list);
    list->SetSelectedIndex(1);
    auto* second = dynamic_cast<ListBoxItem*>(list->ContainerFromIndex(1).get());
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsSelected());
    EXPECT_TRUE(second->GetClasses().Contains(":selected"));
    EXPECT_EQ(list->SelectedItem(), Value(std::string("item1")));
    // Selecting through the container joins the selection; unselecting leaves it.
    auto* third = dynamic_cast<ListBoxItem*>(list->ContainerFromIndex(2).get());
    third->SetIsSelected(true);
    EXPECT_EQ(Selected(*list), "1,2");
    second->SetIsSelected(false);
    EXPECT_EQ(Selected(*list), "2");
    EXPECT_FALSE(second->GetClasses().Contains(":selected"));
    // By item; an item not in the list clears the selection.
    list->SetSelectedItem(Value(std::string("item0")));
    EXPECT_EQ(Selected(*list), "0");
    list->SetSelectedItem(Value(std::string("missing")));
    EXPECT_EQ(Selected(*list), "");
    EXPECT_TRUE(list->SelectedItem().IsUnset());
    list->SelectAll();
    EXPECT_EQ(Selected(*list), "0,1,2");
    EXPECT_EQ(Joined(changes), "+1 - +2 - + -1 +0 -2 + -0 +012 -");
}

TEST_F(SelectionTest, ChangesOfTheListKeepTheSelectionOnTheSameItems) {
    auto list = MakeList(4, SelectionMode::Multiple);
    Show(list);
    list->SetSelectedIndex(1);
    dynamic_cast<ListBoxItem*>(list->ContainerFromIndex(3).get())->SetIsSelected(true);
    changes.clear();
    list->Items().Insert(0, Value(std::string("itemN")));
    EXPECT_EQ(Selected(*list), "2,4");
    EXPECT_EQ(list->SelectedItem(), Value(std::string("item1")));
    EXPECT_TRUE(changes.empty()) << "moving with the list is no selection change";
    list->Items().RemoveAt(2); // item1
    EXPECT_EQ(Selected(*list), "3");
    EXPECT_EQ(list->SelectedItem(), Value(std::string("item3")));
    EXPECT_EQ(Joined(changes), "+ -1");
    EXPECT_TRUE(dynamic_cast<ListBoxItem*>(list->ContainerFromIndex(3).get())->IsSelected());
    // A new list keeps what it still holds.
    auto replacement = std::make_shared<ItemCollection>();
    replacement->Add(Value(std::string("item3")));
    replacement->Add(Value(std::string("item9")));
    list->SetItemsSource(Value(std::static_pointer_cast<IList>(replacement)));
    EXPECT_EQ(Selected(*list), "0");
    replacement->Clear();
    EXPECT_EQ(Selected(*list), "");
    EXPECT_EQ(Joined(changes), "+ -1 + -3");
}

TEST_F(SelectionTest, KeysMoveTheSelectionAndTheFocusSkippingDisabledItems) {
    auto list = MakeList(5, SelectionMode::Multiple);
    Show(list);
    list->ContainerFromIndex(2)->SetIsEnabled(false);
    Impl().Click({5, 5});
    struct Step {
        Key key;
        KeyModifiers modifiers;
        const char* selected;
        int focused;
    };
    const std::vector<Step> steps = {
        {Key::Down, KeyModifiers::None, "1", 1},         {Key::Down, KeyModifiers::None, "3", 3},
        {Key::Up, KeyModifiers::Shift, "3,2,1", 1},      {Key::End, KeyModifiers::None, "4", 4},
        {Key::Up, KeyModifiers::Control, "4", 3},        {Key::Space, KeyModifiers::Control, "4,3", 3},
        {Key::Home, KeyModifiers::None, "0", 0},         {Key::Up, KeyModifiers::None, "0", 0},
        {Key::A, KeyModifiers::Control, "0,1,2,3,4", 0},
    };
    for (const auto& step : steps) {
        Impl().KeyPress(step.key, step.modifiers);
        EXPECT_EQ(Selected(*list), step.selected) << int(step.key);
        EXPECT_EQ(Focused(*list), list->ContainerFromIndex(std::size_t(step.focused)).get()) << int(step.key);
    }
}

TEST_F(SelectionTest, TabStripKeepsOneTabSelected) {
    auto strip = std::make_shared<TabStrip>();
    for (int i = 0; i < 3; ++i) {
        auto tab = std::make_shared<TabStripItem>();
        tab->SetContent(Value(std::shared_ptr<Control>(Block(40, 20))));
        strip->Items().Add(Value(std::shared_ptr<Control>(tab)));
    }
    strip->SetValue(Layoutable::VerticalAlignmentProperty, VerticalAlignment::Top);
    Show(strip);
    EXPECT_EQ(strip->SelectedIndex(), 0);
    EXPECT_EQ(strip->ContainerFromIndex(2)->Bounds(), Rect(80, 0, 40, 20));
    Impl().Click({90, 10});
    EXPECT_EQ(strip->SelectedIndex(), 2);
    Impl().KeyPress(Key::Left);
    EXPECT_EQ(strip->SelectedIndex(), 1);
    EXPECT_TRUE(strip->ContainerFromIndex(1)->GetClasses().Contains(":selected"));
    // Unselecting the only selected tab, or removing it, leaves a tab selected.
    strip->SetSelectedIndex(-1);
    EXPECT_EQ(strip->SelectedIndex(), 0);
    strip->Items().RemoveAt(0);
    EXPECT_EQ(strip->SelectedIndex(), 0);
    strip->Items().Clear();
    EXPECT_EQ(strip->SelectedIndex(), -1);
}

TEST_F(ItemsTest, ListBoxItemsFillTheListWidthInsideItsPaddingAndBorder) {
    auto list = std::make_shared<ListBox>();
    list->SetPadding(Thickness(4));
    list->SetValue(TemplatedControl::BorderThicknessProperty, Thickness(1));
    list->Items().Add(Value(std::shared_ptr<Control>(Block(50, 10))));
    auto item = std::make_shared<ListBoxItem>();
    item->SetPadding(Thickness(2));
    item->SetContent(Value(std::shared_ptr<Control>(Block(30, 10))));
    list->Items().Add(Value(std::shared_ptr<Control>(item)));
    list->SetWidth(100);
    list->SetValue(Layoutable::HorizontalAlignmentProperty, HorizontalAlignment::Left);
    list->SetValue(Layoutable::VerticalAlignmentProperty, VerticalAlignment::Top);
    Show(list);
    EXPECT_EQ(list->Bounds().GetSize(), Size(100, 34));
    EXPECT_EQ(list->ContainerFromIndex(0)->Bounds(), Rect(0, 0, 90, 10));
    EXPECT_EQ(list->ContainerFromIndex(1), item);
    EXPECT_EQ(item->Bounds(), Rect(0, 10, 90, 14));
}

TEST_F(ItemsTest, SeparatorTakesNeitherFocusNorPointer) {
    auto separator = std::make_shared<Separator>();
    separator->SetBackground(Brush(0xFF00FF00));
    separator->SetValue(Layoutable::VerticalAlignmentProperty, VerticalAlignment::Top);
    Show(separator);
    EXPECT_FALSE(separator->Focusable());
    EXPECT_FALSE(separator->IsHitTestVisible());
    EXPECT_EQ(separator->Bounds(), Rect(0, 0, 200, 1));
}

// ---- Menus

namespace {

// A command that counts its runs and can be switched off.
class CountingCommand final : public ICommand {
public:
    int runs = 0;
    bool enabled = true;
    CanExecuteChangedEvent& CanExecuteChanged() override { return m_changed; }
    bool CanExecute(const std::any&) override { return enabled; }
    void Execute(const std::any&) override { ++runs; }

private:
    CanExecuteChangedEvent m_changed;
};

std::shared_ptr<MenuItem> Item(std::string name, std::vector<std::shared_ptr<Control>> children = {}) {
    auto item = std::make_shared<MenuItem>();
    item->SetName(name);
    item->SetHeader(Value(std::shared_ptr<Control>(Block(40, 20))));
    for (auto& child : children) item->Items().Add(Value(child));
    return item;
}

// The names along the selected, open path: "File>Open*" (* = its sub-menu is open).
std::string Path(MenuBase& menu) {
    std::string s;
    SelectingItemsControl* owner = &menu;
    while (true) {
        auto* item = dynamic_cast<MenuItem*>(
            owner->SelectedIndex() < 0 ? nullptr
                                       : owner->ContainerFromIndex(std::size_t(owner->SelectedIndex())).get());
        if (!item) break;
        s += (s.empty() ? "" : ">") + item->Name() + (item->IsSubMenuOpen() ? "*" : "");
        if (!item->IsSubMenuOpen()) break;
        owner = item;
    }
    return s;
}

} // namespace

class MenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto disabled = Item("Disabled");
        disabled->SetIsEnabled(false);
        save = Item("Save");
        save->SetCommand(command);
        auto separator = std::make_shared<Separator>();
        menu = std::make_shared<Menu>();
        menu->Items().Add(Value(std::shared_ptr<Control>(
            Item("File", {Item("New"), Item("Recent", {Item("A"), Item("B")}), disabled, separator, save}))));
        menu->Items().Add(Value(std::shared_ptr<Control>(Item("Edit", {Item("Undo"), Item("Redo")}))));
        menu->Items().Add(Value(std::shared_ptr<Control>(Item("Help"))));
        menu->SetValue(Layoutable::VerticalAlignmentProperty, VerticalAlignment::Top);
        auto root = std::make_shared<StackPanel>();
        other = Block(10, 10);
        other->SetFocusable(true);
        root->Children().Add(menu);
        root->Children().Add(other);
        Show(root);
        other->Focus();
    }
    std::shared_ptr<Menu> menu;
    std::shared_ptr<MenuItem> save;
    std::shared_ptr<Border> other;
    std::shared_ptr<CountingCommand> command = std::make_shared<CountingCommand>();
};

TEST_F(MenuTest, KeyboardNavigationWalksTheBarAndItsSubMenus) {
    struct Step {
        Key key;
        const char* path;
    };
    const std::vector<Step> steps = {
        {Key::F10, "File"},
        {Key::Right, "Edit"},
        {Key::Right, "Help"},
        {Key::Right, "File"}, // round the end
        {Key::Down, "File*>New"},
        {Key::Down, "File*>Recent"},
        {Key::Right, "File*>Recent*>A"},
        {Key::Up, "File*>Recent*>B"}, // round the top
        {Key::Left, "File*>Recent"},
        {Key::Down, "File*>Save"}, // past the disabled item and the separator
        {Key::Down, "File*>New"},
        {Key::Right, "Edit*>Undo"}, // a leaf: on to the next bar item, its sub-menu open
        {Key::Left, "File*>New"},
        {Key::Escape, "File"},
        {Key::Left, "Help"},
        {Key::Escape, ""},
    };
    for (const auto& step : steps) {
        Impl().KeyPress(step.key);
        EXPECT_EQ(Path(*menu), step.path) << "after key " << int(step.key);
    }
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(Focused(*menu), other.get()) << "the focus goes back where it was";
}

TEST_F(MenuTest, EnterRunsTheItemAndClosesTheMenu) {
    int clicks = 0;
    save->AddHandler<RoutedEventArgs>(MenuItem::ClickEvent, [&](Interactive&, RoutedEventArgs&) { ++clicks; });
    // Alt alone enters the menu; Alt with another key does not.
    Impl().KeyDown(Key::LeftAlt);
    Impl().KeyPress(Key::F4, KeyModifiers::Alt);
    Impl().KeyUp(Key::LeftAlt);
    EXPECT_FALSE(menu->IsOpen());
    Impl().KeyPress(Key::LeftAlt);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(Focused(*menu), menu->ContainerFromIndex(0).get());
    for (Key key : {Key::Enter, Key::Up, Key::Enter}) Impl().KeyPress(key);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(command->runs, 1);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(Path(*menu), "");
    // A command that cannot run is not run; Click is still raised.
    command->enabled = false;
    for (Key key : {Key::F10, Key::Down, Key::Up, Key::Enter}) Impl().KeyPress(key);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(command->runs, 1);
}

TEST_F(MenuTest, PointerOpensBarItemsAndTheOpenSubMenuFollowsIt) {
    // Bar items are 40 wide: File at x 0-40, Edit 40-80, Help 80-120.
    Impl().MouseMove({60, 10});
    EXPECT_EQ(Path(*menu), "") << "hovering a closed menu selects nothing";
    Impl().Click({20, 10});
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(Path(*menu), "File*");
    Impl().MouseMove({60, 10});
    EXPECT_EQ(Path(*menu), "Edit*");
    Impl().Click({60, 10});
    EXPECT_EQ(Path(*menu), "");
    EXPECT_FALSE(menu->IsOpen());
    // A bar item without sub-items is clicked on release.
    int clicks = 0;
    menu->AddHandler<RoutedEventArgs>(MenuItem::ClickEvent, [&](Interactive&, RoutedEventArgs&) { ++clicks; });
    Impl().Click({100, 10});
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuTest, ItemStatesShowAsPseudoClasses) {
    auto* file = dynamic_cast<MenuItem*>(menu->ContainerFromIndex(0).get());
    auto* help = dynamic_cast<MenuItem*>(menu->ContainerFromIndex(2).get());
    EXPECT_FALSE(file->GetClasses().Contains(":empty"));
    EXPECT_TRUE(help->GetClasses().Contains(":empty"));
    help->Items().Add(Value(std::shared_ptr<Control>(Item("About"))));
    EXPECT_FALSE(help->GetClasses().Contains(":empty"));
    help->SetIsChecked(true);
    EXPECT_TRUE(help->GetClasses().Contains(":checked"));
    Impl().KeyPress(Key::F10);
    Impl().KeyPress(Key::Down);
    EXPECT_TRUE(file->GetClasses().Contains(":selected"));
    EXPECT_TRUE(file->GetClasses().Contains(":open"));
    auto line = std::make_shared<MenuItem>();
    line->SetHeader(Value(std::string("-")));
    EXPECT_TRUE(line->IsSeparator());
    EXPECT_TRUE(line->GetClasses().Contains(":separator"));
    EXPECT_EQ((KeyGesture{Key::S, KeyModifiers::Control | KeyModifiers::Shift}.ToString()), "Ctrl+Shift+S");
    EXPECT_EQ((KeyGesture{Key::D1, KeyModifiers::Alt}.ToString()), "Alt+1");
}

} // namespace Ostrel::UI::Testing
