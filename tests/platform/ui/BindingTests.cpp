// Compiled bindings: paths, re-read rules, weak sources, fallbacks, modes, converters, multi-bindings.
#include "UiTestSupport.h"

#include "platform/ui/behaviors/MarkupExtensions.h"
#include "platform/ui/contracts/IList.h"
#include "platform/ui/contracts/INotifyCollectionChanged.h"
#include "platform/ui/contracts/INotifyPropertyChanged.h"
#include "platform/ui/core/UiLog.h"
#include "platform/ui/data/Binding.h"
#include "platform/ui/styling/Style.h"

#include <any>

namespace Ostrel::UI::Testing {

// A list of texts that announces its changes.
class BindingList final : public IList, public INotifyCollectionChanged {
public:
    std::vector<std::string> items;
    CollectionChangedEvent changed;

    void Insert(int at, std::string text) {
        items.insert(items.begin() + at, text);
        changed.Raise(*this, NotifyCollectionChangedEventArgs::Added(std::any(text), at));
    }
    void Replace(int at, std::string text) {
        std::string old = items[size_t(at)];
        items[size_t(at)] = text;
        changed.Raise(*this, NotifyCollectionChangedEventArgs::Replaced(std::any(text), std::any(old), at));
    }
    void Append(std::string text) { Insert(int(items.size()), std::move(text)); }

    CollectionChangedEvent& CollectionChanged() override { return changed; }
    int Count() const override { return int(items.size()); }
    bool IsReadOnly() const override { return false; }
    bool IsFixedSize() const override { return false; }
    bool IsSynchronized() const override { return false; }
    const void* SyncRoot() const override { return this; }
    std::any ListItem(int index) const override { return items.at(size_t(index)); }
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

class BindingVm final : public INotifyPropertyChanged {
public:
    Ostrel::PropertyChangedEvent& PropertyChanged() override { return m_changed; }
    void Raise(const std::string& name) { m_changed.Raise(*this, PropertyChangedEventArgs(name)); }

    std::string Title() const { return m_title; }
    void SetTitle(std::string v) {
        m_title = std::move(v);
        Raise("Title");
    }
    bool Flag() const { return m_flag; }
    void SetFlag(bool v) {
        m_flag = v;
        Raise("Flag");
    }
    double Size() const { return m_size; }
    void SetSize(double v) {
        m_size = v;
        Raise("Size");
    }
    // Stores at most 10 (a two-way target shows what was stored).
    double Clamped() const { return m_clamped; }
    void SetClamped(double v) { m_clamped = std::min(v, 10.0); }
    std::shared_ptr<BindingVm> Child() const { return m_child; }
    std::shared_ptr<BindingList> Items() const { return m_items; }
    std::string Label() const { return m_label; }

    std::string m_title = "first";
    bool m_flag = true;
    double m_size = 3;
    double m_clamped = 0;
    std::shared_ptr<BindingVm> m_child;
    std::shared_ptr<BindingList> m_items = std::make_shared<BindingList>();
    std::string m_label = "label";

private:
    Ostrel::PropertyChangedEvent m_changed;
};

#define OSTREL_PROPERTY OSTREL_PROPERTY_DEFINE
#include "BindingViewModels.def"
#undef OSTREL_PROPERTY

namespace {

class BindingTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        UiLog::SetSink([this](LogLevel, std::string_view area, std::string_view message) {
            m_log.push_back(std::string(area) + ": " + std::string(message));
        });
    }
    void TearDown() override {
        UiLog::SetSink(nullptr);
        UiTest::TearDown();
    }
    std::vector<std::string> m_log;
};

std::shared_ptr<Border> BoundBorder(const std::shared_ptr<BindingVm>& vm) {
    auto border = std::make_shared<Border>();
    border->SetDataContext(Value(vm));
    return border;
}

} // namespace

// A change notice re-reads on the exact name or the empty name only.
TEST_F(BindingTest, ReReadsOnlyOnExactOrEmptyName) {
    auto vm = std::make_shared<BindingVm>();
    auto border = BoundBorder(vm);
    SetBinding(*border, Control::TagProperty, Bind(Path{&BindingVm_Title}));
    EXPECT_EQ(border->Tag().Get<std::string>(), "first");
    struct Case {
        const char* notice;
        const char* expected;
    } cases[] = {{"Label", "first"}, {"title", "first"}, {"Title", "second"}, {"", "third"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        vm->m_title = n == 0 ? "first" : n == 1 ? "first" : n == 2 ? "second" : "third";
        if (n < 2) vm->m_title = "changed quietly " + std::to_string(n);
        vm->Raise(c.notice);
        if (n < 2)
            EXPECT_EQ(border->Tag().Get<std::string>(), "first");
        else
            EXPECT_EQ(border->Tag().Get<std::string>(), c.expected);
        ++n;
    }
}

TEST_F(BindingTest, NestedPathsFollowEveryStepAndFallbackReplacesTheWholePath) {
    auto vm = std::make_shared<BindingVm>();
    auto border = BoundBorder(vm);
    auto binding = Bind(Path{&BindingVm_Child, &BindingVm_Flag}.Not());
    binding->SetFallbackValue(Value(std::string("fallback")));
    SetBinding(*border, Control::TagProperty, binding);
    // No child: the fallback, not a negation of a missing value.
    EXPECT_EQ(border->Tag().Get<std::string>(), "fallback");
    vm->m_child = std::make_shared<BindingVm>();
    vm->Raise("Child");
    EXPECT_EQ(border->Tag().Get<bool>(), false);
    vm->m_child->SetFlag(false);
    EXPECT_EQ(border->Tag().Get<bool>(), true);
    // Without a fallback a broken path leaves the property at its default.
    auto plain = BoundBorder(std::make_shared<BindingVm>());
    SetBinding(*plain, Visual::OpacityProperty, Bind(Path{&BindingVm_Child, &BindingVm_Size}));
    EXPECT_EQ(plain->Opacity(), 1);
    EXPECT_FALSE(plain->IsSet(Visual::OpacityProperty));
}

TEST_F(BindingTest, SourcesAreHeldWeakly) {
    auto vm = std::make_shared<BindingVm>();
    auto border = std::make_shared<Border>();
    auto binding = Bind(Path{&BindingVm_Size});
    binding->SetSource(vm).SetFallbackValue(Value(0.25));
    SetBinding(*border, Visual::OpacityProperty, binding);
    EXPECT_EQ(border->Opacity(), 3);
    std::weak_ptr<BindingVm> weak = vm;
    vm.reset();
    EXPECT_TRUE(weak.expired()); // the binding did not keep it
    // A read after the source has gone gives the fallback.
    auto later = std::make_shared<Border>();
    SetBinding(*later, Visual::OpacityProperty, binding);
    EXPECT_EQ(later->Opacity(), 0.25);
}

TEST_F(BindingTest, ModesWriteAndReRead) {
    auto vm = std::make_shared<BindingVm>();
    auto border = BoundBorder(vm);
    // Two-way: a write calls the setter, then the target shows what the source stored.
    SetBinding(*border, Visual::OpacityProperty, Bind(Path{&BindingVm_Clamped}, BindingMode::TwoWay));
    EXPECT_EQ(border->Opacity(), 0);
    border->SetValue(Visual::OpacityProperty, 7.0);
    EXPECT_EQ(vm->m_clamped, 7);
    border->SetValue(Visual::OpacityProperty, 42.0);
    EXPECT_EQ(vm->m_clamped, 10);
    EXPECT_EQ(border->Opacity(), 10);

    // One time: read once, changes ignored.
    auto once = BoundBorder(vm);
    SetBinding(*once, Control::TagProperty, Bind(Path{&BindingVm_Title}, BindingMode::OneTime));
    vm->SetTitle("later");
    EXPECT_EQ(once->Tag().Get<std::string>(), "first");

    // One way to source: the target's value goes to the source, never back.
    auto toSource = BoundBorder(vm);
    toSource->SetValue(Border::BorderThicknessProperty, Thickness(2));
    SetBinding(*toSource, Visual::OpacityProperty, Bind(Path{&BindingVm_Size}, BindingMode::OneWayToSource));
    EXPECT_EQ(toSource->Opacity(), 1);
    toSource->SetValue(Visual::OpacityProperty, 0.5);
    EXPECT_EQ(vm->m_size, 0.5);

    // A read-only property cannot be written: logged, nothing written.
    auto readOnly = BoundBorder(vm);
    SetBinding(*readOnly, Control::TagProperty, Bind(Path{&BindingVm_Label}, BindingMode::TwoWay));
    readOnly->SetTag(Value(std::string("typed")));
    EXPECT_EQ(vm->m_label, "label");
    ASSERT_FALSE(m_log.empty());
    EXPECT_NE(m_log.back().find("has no setter"), std::string::npos);
}

TEST_F(BindingTest, IndexerRefreshesOnChangesThatTouchItsIndex) {
    auto vm = std::make_shared<BindingVm>();
    vm->m_items->items = {"a", "b", "c"};
    auto border = BoundBorder(vm);
    auto binding = Bind(Path{&BindingVm_Items}.Indexer(1));
    binding->SetFallbackValue(Value(std::string("none")));
    SetBinding(*border, Control::TagProperty, binding);
    EXPECT_EQ(border->Tag().Get<std::string>(), "b");
    auto& items = *vm->m_items;
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* expected;
    } cases[] = {
        {"replace after", [&] { items.Replace(2, "C"); }, "b"},
        {"add after", [&] { items.Append("d"); }, "b"},
        {"add before", [&] { items.Insert(0, "z"); }, "a"},
        {"replace at", [&] { items.Replace(1, "A"); }, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(border->Tag().Get<std::string>(), c.expected);
    }
    // A quiet change is seen only at the next notice that touches the index.
    items.items = {"only"};
    items.changed.Raise(items, NotifyCollectionChangedEventArgs{});
    EXPECT_EQ(border->Tag().Get<std::string>(), "none");
}

TEST_F(BindingTest, ElementSelfAncestorAndUiPropertySteps) {
    auto named = std::make_shared<Border>();
    named->SetName("Source");
    named->SetValue(Visual::OpacityProperty, 0.5);
    auto target = std::make_shared<Border>();
    target->SetValue(Border::BorderThicknessProperty, Thickness(4));
    auto panel = std::make_shared<StackPanel>();
    panel->SetTag(Value(std::string("panel tag")));
    panel->Children().Add(named);
    panel->Children().Add(target);
    SetBinding(*target, Visual::OpacityProperty, Bind(Path().ElementName("Source").Property(Visual::OpacityProperty)));
    SetBinding(*target, Control::TagProperty,
               Bind(Path().Ancestor(StackPanel::StaticType()).Property(Control::TagProperty)));
    Show(panel);
    EXPECT_EQ(target->Opacity(), 0.5);
    EXPECT_EQ(target->Tag().Get<std::string>(), "panel tag");
    named->SetValue(Visual::OpacityProperty, 0.75);
    EXPECT_EQ(target->Opacity(), 0.75);

    auto self = std::make_shared<Border>();
    self->SetValue(Border::BorderThicknessProperty, Thickness(3));
    SetBinding(*self, Control::TagProperty, Bind(Path().Self().Property(Border::BorderThicknessProperty)));
    EXPECT_EQ(self->Tag().Get<Thickness>(), Thickness(3));
}

TEST_F(BindingTest, ConvertersAndTextConversion) {
    auto vm = std::make_shared<BindingVm>();
    auto border = BoundBorder(vm);
    auto binding = Bind(Path{&BindingVm_Size});
    binding->SetConverter(std::make_shared<MultiplyConverter>(), Value(std::string("0.1")));
    SetBinding(*border, Visual::OpacityProperty, binding);
    EXPECT_DOUBLE_EQ(border->Opacity(), 0.3);
    // Text that reads as the target's type is converted; text that does not is logged and gives the default.
    vm->SetTitle("0.5");
    SetBinding(*border, Visual::OpacityProperty, Bind(Path{&BindingVm_Title}));
    EXPECT_EQ(border->Opacity(), 0.5);
    EXPECT_TRUE(m_log.empty());
    vm->SetTitle("half");
    EXPECT_EQ(border->Opacity(), 1);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].rfind("Binding: ", 0), 0u);
}

// And/Or give unset on a non-boolean input; AndNullable counts null as false.
TEST_F(BindingTest, MultiBindings) {
    auto a = std::make_shared<BindingVm>(), b = std::make_shared<BindingVm>();
    auto flagOf = [](const std::shared_ptr<BindingVm>& vm) {
        auto binding = std::make_shared<Binding>(Path{&BindingVm_Flag});
        binding->SetSource(vm);
        return Value(binding);
    };
    auto title = std::make_shared<Binding>(Path{&BindingVm_Title});
    title->SetSource(a);
    auto nullChild = std::make_shared<Binding>(Path{&BindingVm_Child});
    nullChild->SetSource(a);

    auto border = std::make_shared<Border>();
    SetBinding(*border, Visual::IsVisibleProperty, And({flagOf(a), flagOf(b)}).ProvideValue());
    EXPECT_TRUE(border->IsVisible());
    b->SetFlag(false);
    EXPECT_FALSE(border->IsVisible());
    SetBinding(*border, Visual::IsVisibleProperty, Or({flagOf(a), flagOf(b)}).ProvideValue());
    EXPECT_TRUE(border->IsVisible());

    struct Case {
        const char* what;
        std::shared_ptr<MultiBinding> binding;
        Value expected; // unset: no value
    } cases[] = {
        {"and with text", And({flagOf(a), Value(title)}).ProvideValue(), Value::Unset()},
        {"or with text", Or({flagOf(b), Value(title)}).ProvideValue(), Value::Unset()},
        {"and nullable with null", AndNullable({flagOf(a), flagOf(a), Value(nullChild), flagOf(a)}).ProvideValue(),
         Value(false)},
        {"and nullable with text", AndNullable({flagOf(a), flagOf(a), Value(title), flagOf(a)}).ProvideValue(),
         Value::Unset()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto target = std::make_shared<Border>();
        target->SetValue(Control::TagProperty, Value(std::string("kept")), BindingPriority::Style);
        SetBinding(*target, Control::TagProperty, c.binding);
        if (c.expected.IsUnset())
            EXPECT_EQ(target->Tag().Get<std::string>(), "kept");
        else
            EXPECT_EQ(target->Tag(), c.expected);
    }
}

TEST_F(BindingTest, MarkupExtensionsCheckTheirArguments) {
    auto flag = Value(std::make_shared<Binding>(Path{&BindingVm_Flag}));
    try {
        And({flag, flag, Value(1.0)});
        FAIL();
    } catch (const BindingChainException& e) {
        EXPECT_STREQ(e.what(), "'And' MarkupExtension binging error");
    }
    EXPECT_THROW(Or({flag, Value(std::string("x"))}), BindingChainException);
    EXPECT_THROW(Or({flag, flag, flag, flag, flag}), ArgumentException); // no form with five
    EXPECT_NO_THROW(Or({flag, flag, flag, flag, flag, flag, flag}));
    EXPECT_THROW(AndNullable({flag, flag}), ArgumentException);
    And two({flag, flag});
    auto first = two.ProvideValue(), second = two.ProvideValue();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Bindings(), second->Bindings());
    EXPECT_EQ(Opacity::Disabled, 0.4);
    EXPECT_FALSE(IsDebug::ProvideValue());
    auto notEmpty = IsNotNullOrEmpty::ProvideValue();
    EXPECT_EQ(notEmpty->Convert(Value(std::string()), Type::Of<bool>(), {}), Value(false));
    EXPECT_EQ(notEmpty->Convert(Value(std::string("a")), Type::Of<bool>(), {}), Value(true));
    EXPECT_EQ(IsNull::ProvideValue()->Convert(Value(), Type::Of<bool>(), {}), Value(true));
    EXPECT_EQ(IsNotNull::ProvideValue()->Convert(Value(), Type::Of<bool>(), {}), Value(false));
}

// A binding in a style setter gives each styled element its own link.
TEST_F(BindingTest, StyleSettersBindPerElement) {
    Application::Current().Reset();
    Application::Current().GetStyles().Add(
        Style("Border.titled", {{Control::TagProperty, Bind(Path{&BindingVm_Title})}}));
    auto a = std::make_shared<BindingVm>(), b = std::make_shared<BindingVm>();
    b->m_title = "other";
    auto first = BoundBorder(a), second = BoundBorder(b);
    first->GetClasses().Add("titled");
    second->GetClasses().Add("titled");
    auto panel = std::make_shared<StackPanel>();
    panel->Children().Add(first);
    panel->Children().Add(second);
    Show(panel);
    EXPECT_EQ(first->Tag().Get<std::string>(), "first");
    EXPECT_EQ(second->Tag().Get<std::string>(), "other");
    a->SetTitle("renamed");
    EXPECT_EQ(first->Tag().Get<std::string>(), "renamed");
    first->GetClasses().Remove("titled");
    EXPECT_FALSE(first->Tag().HasValue());
}

} // namespace Ostrel::UI::Testing
