// Control templates (parts, template bindings, selection), content and items controls, data templates.
#include "UiTestSupport.h"

#include "platform/ui/contracts/IList.h"
#include "platform/ui/contracts/INotifyCollectionChanged.h"
#include "platform/ui/contracts/INotifyPropertyChanged.h"
#include "platform/ui/controls/ContentControl.h"
#include "platform/ui/controls/ContentPresenter.h"
#include "platform/ui/controls/ItemsControl.h"
#include "platform/ui/core/UiLog.h"
#include "platform/ui/data/Binding.h"
#include "platform/ui/markup/Builder.h"
#include "platform/ui/styling/Style.h"
#include "platform/ui/templates/ControlTemplate.h"
#include "platform/ui/templates/DataTemplate.h"
#include "platform/ui/tree/NameScope.h"

#include <any>

namespace Ostrel::UI::Testing {

namespace {

// Finds its parts when its template is applied.
class PartsProbe final : public TemplatedControl {
    OSTREL_UI_OBJECT(PartsProbe, TemplatedControl)

public:
    Border* border = nullptr;
    StackPanel* panel = nullptr;
    Canvas* missing = nullptr;
    int applied = 0;

protected:
    void OnApplyTemplate(const TemplateAppliedEventArgs& e) override {
        ++applied;
        border = e.Find<Border>("PART_Border");
        panel = e.Find<StackPanel>("PART_Panel");
        missing = e.Find<Canvas>("PART_Border"); // there, but of another type
    }
};
OSTREL_UI_OBJECT_IMPL(PartsProbe) {}

ControlTemplatePtr PartsTemplate() {
    return MakeTemplate([](TemplatedControl&) {
        return Make<Border>()
            .Name("PART_Border")
            .TemplateBind(Border::BackgroundProperty, TemplatedControl::BackgroundProperty)
            .TemplateBind(Border::PaddingProperty, TemplatedControl::PaddingProperty, BindingMode::TwoWay)
            .Child(Make<StackPanel>().Name("PART_Panel"));
    });
}

// Opacity shown as a percentage, and back.
class PercentConverter final : public IValueConverter {
public:
    Value Convert(const Value& value, const Type&, const Value&) override {
        return value.Is<double>() ? Value(Thickness(value.Get<double>() * 100)) : Value::Unset();
    }
    Value ConvertBack(const Value& value, const Type&, const Value&) override {
        return value.Is<Thickness>() ? Value(value.Get<Thickness>().Left / 100) : Value::Unset();
    }
};

class ItemVm final : public INotifyPropertyChanged {
public:
    explicit ItemVm(std::string name, bool group = false) : name(std::move(name)), isGroup(group) {}
    Ostrel::PropertyChangedEvent& PropertyChanged() override { return m_changed; }
    std::string name;
    bool isGroup;

private:
    Ostrel::PropertyChangedEvent m_changed;
};
class OtherVm final : public INotifyPropertyChanged {
public:
    Ostrel::PropertyChangedEvent& PropertyChanged() override { return m_changed; }

private:
    Ostrel::PropertyChangedEvent m_changed;
};

// A list of items that announces a reset on every change.
class ItemList final : public IList, public INotifyCollectionChanged {
public:
    std::vector<Value> items;
    CollectionChangedEvent changed;
    void Append(Value item) {
        items.push_back(std::move(item));
        changed.Raise(*this, NotifyCollectionChangedEventArgs{});
    }
    CollectionChangedEvent& CollectionChanged() override { return changed; }
    int Count() const override { return int(items.size()); }
    bool IsReadOnly() const override { return true; }
    bool IsFixedSize() const override { return false; }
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

// A data template that builds a Border tagged with what it was built for.
DataTemplatePtr Tagging(const Type& type, std::string tag) {
    return std::make_shared<FuncDataTemplate>(type, [tag](const Value&) {
        auto border = std::make_shared<Border>();
        border->SetTag(Value(tag));
        return border;
    });
}
DataTemplatePtr Tagging(FuncDataTemplate::MatchFunction match, std::string tag) {
    return std::make_shared<FuncDataTemplate>(std::move(match), [tag](const Value&) {
        auto border = std::make_shared<Border>();
        border->SetTag(Value(tag));
        return border;
    });
}

class TemplateTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Application::Current().Reset();
        ApplicationDataTemplates().clear();
        UiLog::SetSink([this](LogLevel, std::string_view area, std::string_view message) {
            m_log.push_back(std::string(area) + ": " + std::string(message));
        });
    }
    void TearDown() override {
        UiTest::TearDown();
        ApplicationDataTemplates().clear();
        UiLog::SetSink(nullptr);
    }
    std::vector<std::string> m_log;
};

} // namespace

TEST_F(TemplateTest, PartsAreFoundWhenTheTemplateIsApplied) {
    auto probe = std::make_shared<PartsProbe>();
    probe->SetTemplate(PartsTemplate());
    EXPECT_EQ(probe->TemplateRoot(), nullptr); // built at first templating, not before
    Show(probe);
    ASSERT_NE(probe->TemplateRoot(), nullptr);
    struct Row {
        const char* part;
        const void* found;
        const void* expected;
    };
    auto* root = probe->TemplateRoot().get();
    for (auto [part, found, expected] : std::vector<Row>{
             {"PART_Border", probe->border, root},
             {"PART_Panel", probe->panel, static_cast<Border*>(root)->Child().get()},
             {"PART_Border as a Canvas", probe->missing, nullptr},
         })
        EXPECT_EQ(found, expected) << part;
    EXPECT_EQ(probe->applied, 1);
    EXPECT_EQ(probe->border->TemplatedParent(), probe.get());
    EXPECT_EQ(probe->panel->TemplatedParent(), probe.get());

    // Template names stay in the template: two controls with the same template live side by side, and the
    // window's scope does not see them.
    auto second = std::make_shared<PartsProbe>();
    second->SetTemplate(PartsTemplate());
    auto panel = std::make_shared<StackPanel>();
    auto first = std::make_shared<PartsProbe>();
    first->SetTemplate(PartsTemplate());
    panel->Children().AddRange({first, second});
    Show(panel);
    EXPECT_NE(first->border, nullptr);
    EXPECT_NE(second->border, nullptr);
    EXPECT_NE(first->border, second->border);
    EXPECT_EQ(panel->FindName("PART_Border"), nullptr);
    EXPECT_TRUE(m_log.empty());

    // A new template drops the old tree and builds again.
    first->SetTemplate(PartsTemplate());
    m_platform.RunJobs();
    EXPECT_EQ(first->applied, 2);
}

TEST_F(TemplateTest, TemplateBindingsFollowTheControlAndWriteBackThroughTheConverter) {
    auto probe = std::make_shared<PartsProbe>();
    probe->SetTemplate(MakeTemplate([](TemplatedControl&) {
        return Make<Border>()
            .Name("PART_Border")
            .TemplateBind(Border::BackgroundProperty, TemplatedControl::BackgroundProperty)
            .TemplateBind(Border::PaddingProperty, Visual::OpacityProperty, BindingMode::TwoWay,
                          std::make_shared<PercentConverter>());
    }));
    probe->SetBackground(Brush(0xFF112233));
    probe->SetValue(Visual::OpacityProperty, 0.5);
    Show(probe);
    Border& border = *probe->border;
    EXPECT_EQ(border.Background(), probe->Background());
    EXPECT_EQ(border.GetValuePriority(Border::PaddingProperty), BindingPriority::Template);
    struct Step {
        const char* what;
        std::function<void()> act;
        double opacity;
        double padding;
    };
    for (const auto& [what, act, opacity, padding] : std::vector<Step>{
             {"as built", [] {}, 0.5, 50},
             {"control changes", [&] { probe->SetValue(Visual::OpacityProperty, 0.25); }, 0.25, 25},
             {"element changes", [&] { border.SetPadding(Thickness(80)); }, 0.8, 80},
             // The element's own local value now beats the template's.
             {"control again", [&] { probe->SetValue(Visual::OpacityProperty, 1.0); }, 1.0, 80},
             {"element cleared", [&] { border.ClearValue(Border::PaddingProperty); }, 1.0, 100},
         }) {
        act();
        EXPECT_DOUBLE_EQ(probe->Opacity(), opacity) << what;
        EXPECT_DOUBLE_EQ(border.Padding().Left, padding) << what;
    }
    auto newBrush = Brush(0xFF445566);
    probe->SetBackground(newBrush);
    EXPECT_EQ(border.Background(), newBrush);
}

TEST_F(TemplateTest, StylesReachTemplatePartsAndChooseTemplates) {
    // A template from a style, a /template/ rule on one of its parts, and a selecting template that picks
    // by the control's class.
    auto plain = PartsTemplate();
    auto tagged = MakeTemplate([](TemplatedControl&) {
        return Make<Border>().Name("PART_Border").With([](Border& b) { b.SetTag(Value(std::string("tagged"))); });
    });
    auto& sheet = Application::Current().GetStyles();
    sheet.Add(Style(
        "PartsProbe",
        {{TemplatedControl::TemplateProperty,
          ControlTemplatePtr(std::make_shared<SelectingControlTemplate>([plain, tagged](TemplatedControl& control) {
              return control.GetClasses().Contains("tagged") ? tagged : plain;
          }))}}));
    sheet.Add(Style("PartsProbe.red /template/ Border#PART_Border", {{Visual::OpacityProperty, 0.5}}));
    auto a = std::make_shared<PartsProbe>();
    auto b = std::make_shared<PartsProbe>();
    b->GetClasses().Add("tagged");
    auto panel = std::make_shared<StackPanel>();
    panel->Children().AddRange({a, b});
    Show(panel);
    ASSERT_NE(a->border, nullptr);
    ASSERT_NE(b->border, nullptr);
    EXPECT_FALSE(a->border->Tag().HasValue());
    EXPECT_EQ(b->border->Tag(), Value(std::string("tagged")));
    EXPECT_EQ(a->border->Opacity(), 1);
    a->GetClasses().Add("red");
    EXPECT_EQ(a->border->Opacity(), 0.5);

    // A selector that picks nothing leaves the control empty and says why.
    auto none = std::make_shared<PartsProbe>();
    none->SetTemplate(std::make_shared<SelectingControlTemplate>([](TemplatedControl&) { return nullptr; }));
    panel->Children().Add(none);
    m_platform.RunJobs();
    EXPECT_EQ(none->TemplateRoot(), nullptr);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("No template was chosen for PartsProbe"), std::string::npos) << m_log[0];
}

TEST_F(TemplateTest, DataTemplatesAreChosenByTypeAndByMatchFunction) {
    auto group = std::make_shared<ItemVm>("g", true);
    auto leaf = std::make_shared<ItemVm>("l");
    auto other = std::make_shared<OtherVm>();
    auto host = std::make_shared<StackPanel>();
    auto inner = std::make_shared<StackPanel>();
    host->Children().Add(inner);
    // Nearest first: the inner panel's templates, then the host's, then the application's.
    inner->DataTemplates().push_back(Tagging(
        [](const Value& v) {
            auto item = v.GetObject<ItemVm>();
            return item && item->isGroup;
        },
        "group"));
    host->DataTemplates().push_back(Tagging(Type::Of<std::shared_ptr<ItemVm>>(), "item"));
    host->DataTemplates().push_back(Tagging(Type::Of<std::string>(), "text"));
    ApplicationDataTemplates().push_back(Tagging([](const Value& v) { return v.HasValue(); }, "anything"));
    struct Row {
        const char* data;
        Value value;
        const char* expected; // null: no template
    };
    for (const auto& [data, value, expected] : std::vector<Row>{
             {"group item", Value(group), "group"},
             {"leaf item", Value(leaf), "item"},
             {"text", Value(std::string("x")), "text"},
             {"another view model", Value(other), "anything"},
             {"a number", Value(2.0), "anything"},
             {"null", Value(), nullptr},
         }) {
        auto found = FindDataTemplate(*inner, value);
        if (!expected) {
            EXPECT_EQ(found, nullptr) << data;
            continue;
        }
        ASSERT_NE(found, nullptr) << data;
        EXPECT_EQ(found->Build(value)->Tag(), Value(std::string(expected))) << data;
    }
    // A match function that throws does not match.
    FuncDataTemplate throwing([](const Value&) -> bool { throw std::runtime_error("no"); }, nullptr);
    EXPECT_FALSE(throwing.Match(Value(leaf)));
}

TEST_F(TemplateTest, ContentIsShownThroughTheContentTemplateOrAsAControl) {
    auto control = std::make_shared<ContentControl>();
    control->SetTemplate(MakeTemplate([](TemplatedControl&) {
        return Make<Border>().Child(
            Make<ContentPresenter>()
                .Name("PART_ContentPresenter")
                .TemplateBind(ContentPresenter::ContentProperty, ContentControl::ContentProperty)
                .TemplateBind(ContentPresenter::ContentTemplateProperty, ContentControl::ContentTemplateProperty));
    }));
    auto vm = std::make_shared<ItemVm>("a");
    control->DataTemplates().push_back(Tagging(Type::Of<std::shared_ptr<ItemVm>>(), "found up the tree"));
    control->SetContent(Value(vm));
    Show(control);
    auto* presenter = control->TemplateRoot()->FindName("PART_ContentPresenter");
    auto* contentPresenter = dynamic_cast<ContentPresenter*>(presenter);
    ASSERT_NE(contentPresenter, nullptr);
    ASSERT_NE(contentPresenter->Child(), nullptr);
    EXPECT_EQ(contentPresenter->Child()->Tag(), Value(std::string("found up the tree")));
    EXPECT_EQ(contentPresenter->Child()->DataContext(), Value(vm));

    control->SetContentTemplate(Tagging(Type::Of<std::shared_ptr<ItemVm>>(), "content template"));
    EXPECT_EQ(contentPresenter->Child()->Tag(), Value(std::string("content template")));

    // A control as content is the content control's logical child, shown by the presenter.
    auto border = std::make_shared<Border>();
    control->SetContent(Value(std::shared_ptr<Control>(border)));
    EXPECT_EQ(contentPresenter->Child(), border);
    EXPECT_EQ(border->Parent(), control.get());
    EXPECT_EQ(border->VisualParent(), contentPresenter);
    control->SetContent(Value());
    EXPECT_EQ(contentPresenter->Child(), nullptr);
    EXPECT_EQ(border->Parent(), nullptr);
}

TEST_F(TemplateTest, ItemsAreShownInTheItemsPanelWithTheItemTemplate) {
    auto items = std::make_shared<ItemList>();
    items->items = {Value(std::make_shared<ItemVm>("a")), Value(std::make_shared<ItemVm>("b"))};
    auto list = std::make_shared<ItemsControl>();
    list->SetItemsPanel(std::make_shared<ItemsPanelTemplate>([] { return std::make_shared<Canvas>(); }));
    list->SetItemTemplate(Tagging(Type::Of<std::shared_ptr<ItemVm>>(), "row"));
    list->SetItemsSource(Value(std::static_pointer_cast<IList>(items)));
    Show(list);
    ASSERT_NE(dynamic_cast<Canvas*>(list->ItemsPanelRoot()), nullptr);
    ASSERT_EQ(list->ItemsPanelRoot()->Children().Count(), 2u);
    auto* first = dynamic_cast<ContentPresenter*>(list->ContainerFromIndex(0).get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Child()->Tag(), Value(std::string("row")));
    EXPECT_EQ(first->Child()->DataContext(), Value(items->items[0]));
    // A control item is shown as it is; changes of the list reach the panel.
    auto border = std::make_shared<Border>();
    items->Append(Value(std::shared_ptr<Control>(border)));
    ASSERT_EQ(list->ItemsPanelRoot()->Children().Count(), 3u);
    EXPECT_EQ(list->ContainerFromIndex(2), border);
}

TEST_F(TemplateTest, TreeDataTemplatesNameTheChildrenOfAnItem) {
    auto parentVm = std::make_shared<ItemVm>("parent", true);
    FuncTreeDataTemplate groups([](const Value& v) { return v.GetObject<ItemVm>() && v.GetObject<ItemVm>()->isGroup; },
                                [](const Value&) { return std::make_shared<Border>(); }, Path().Self());
    EXPECT_TRUE(groups.Match(Value(parentVm)));
    EXPECT_FALSE(groups.Match(Value(std::make_shared<ItemVm>("leaf"))));
    // The selector reads the item's children through the path, with the item as its source.
    auto selector = std::dynamic_pointer_cast<Binding>(groups.ItemsSelector(Value(parentVm)));
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->ReadSource(), Value(parentVm));
    FuncTreeDataTemplate leaves(Type::Of<std::shared_ptr<ItemVm>>(), nullptr, Path());
    EXPECT_EQ(leaves.ItemsSelector(Value(parentVm)), nullptr);
}

} // namespace Ostrel::UI::Testing
