// Logical and visual trees: attach and detach notifications and their order, initialization, name scopes,
// inheritance through a window's tree, and properties found by name and set from text.
#include "UiTestSupport.h"

#include "platform/ui/controls/TextElement.h"
#include "platform/ui/tree/NameScope.h"

namespace Ostrel::UI::Testing {

namespace {

class Recorder final : public Border {
    OSTREL_UI_OBJECT(Recorder, Border)

public:
    Recorder(std::string name, std::vector<std::string>* log) : m_log(log) { SetName(std::move(name)); }

protected:
    void OnAttachedToVisualTree(const VisualTreeAttachmentEventArgs& e) override {
        Border::OnAttachedToVisualTree(e);
        m_log->push_back("+visual " + Name());
    }
    void OnDetachedFromVisualTree(const VisualTreeAttachmentEventArgs& e) override {
        Border::OnDetachedFromVisualTree(e);
        m_log->push_back("-visual " + Name());
    }
    void OnAttachedToLogicalTree(const LogicalTreeAttachmentEventArgs& e) override {
        Border::OnAttachedToLogicalTree(e);
        m_log->push_back("+logical " + Name());
    }
    void OnDetachedFromLogicalTree(const LogicalTreeAttachmentEventArgs& e) override {
        Border::OnDetachedFromLogicalTree(e);
        m_log->push_back("-logical " + Name());
    }
    void OnInitialized() override { m_log->push_back("init " + Name()); }

private:
    std::vector<std::string>* m_log;
};

} // namespace

OSTREL_UI_OBJECT_IMPL(Recorder) {}

class Trees : public UiTest {};

TEST_F(Trees, JoiningAndLeavingAWindowNotifiesParentsBeforeChildren) {
    std::vector<std::string> log;
    auto outer = std::make_shared<Recorder>("outer", &log);
    auto inner = std::make_shared<Recorder>("inner", &log);
    outer->BeginInit();
    outer->SetChild(inner);
    EXPECT_FALSE(outer->IsInitialized());
    outer->EndInit();
    EXPECT_EQ(log, std::vector<std::string>{"init outer"});
    log.clear();
    MakeWindow();
    Show(outer);
    EXPECT_EQ(log, (std::vector<std::string>{"+logical outer", "init inner", "+logical inner", "+visual outer",
                                             "+visual inner"}));
    EXPECT_TRUE(inner->IsAttachedToVisualTree());
    EXPECT_EQ(inner->VisualRoot(), &GetWindow());
    EXPECT_EQ(inner->LogicalRoot(), &GetWindow());
    log.clear();
    GetWindow().SetContent(Value());
    EXPECT_EQ(log, (std::vector<std::string>{"-logical outer", "-logical inner", "-visual outer", "-visual inner"}));
    EXPECT_FALSE(inner->IsAttachedToVisualTree());
    // A control has one parent at a time.
    auto stack = std::make_shared<StackPanel>();
    EXPECT_THROW(stack->Children().Add(inner), InvalidOperationException);
    outer->SetChild(nullptr);
    stack->Children().Add(inner);
    EXPECT_EQ(inner->Parent(), stack.get());
}

TEST_F(Trees, NamesRegisterInTheNearestScopeAbove) {
    auto root = std::make_shared<StackPanel>();
    NameScope::SetNameScope(*root, std::make_shared<NameScope>());
    auto a = std::make_shared<Border>();
    a->SetName("a");
    auto nested = std::make_shared<StackPanel>();
    nested->SetName("nested");
    NameScope::SetNameScope(*nested, std::make_shared<NameScope>());
    auto deep = std::make_shared<Border>();
    deep->SetName("deep");
    nested->Children().Add(deep);
    root->Children().AddRange({a, nested});
    EXPECT_EQ(root->FindName("a"), a.get());
    EXPECT_EQ(root->FindName("nested"), nested.get());
    EXPECT_EQ(root->FindName("deep"), nullptr) << "behind a scope of its own";
    EXPECT_EQ(deep->FindName("deep"), deep.get());
    EXPECT_EQ(a->Find<Border>("a"), a.get());
    auto twin = std::make_shared<Border>();
    twin->SetName("a");
    EXPECT_THROW(root->Children().Add(twin), ArgumentException);
    root->Children().Remove(a.get());
    EXPECT_EQ(root->FindName("a"), nullptr);
    a->SetName("renamed");
    root->Children().Add(a);
    EXPECT_EQ(root->FindName("renamed"), a.get());
}

TEST_F(Trees, InheritedValuesFlowThroughTheWindowsTree) {
    MakeWindow();
    auto panel = std::make_shared<StackPanel>();
    auto middle = std::make_shared<Border>();
    auto leaf = std::make_shared<Border>();
    middle->SetChild(leaf);
    panel->Children().Add(middle);
    Show(panel);
    auto& window = GetWindow();
    window.SetValue(TextElement::FontSizeProperty, 14.0);
    window.SetValue(TextElement::ForegroundProperty, IBrushPtr(Brush(0xFF333333)));
    window.SetValue(Visual::FlowDirectionProperty, FlowDirection::RightToLeft);
    window.SetDataContext(Value(std::string("model")));
    middle->SetValue(TextElement::FontSizeProperty, 20.0);
    struct Case {
        const Property* property;
        Value leaf;
        BindingPriority priority;
    };
    const std::vector<Case> cases = {
        {&TextElement::FontSizeProperty, Value(20.0), BindingPriority::Inherited},
        {&TextElement::ForegroundProperty, window.GetValue(TextElement::ForegroundProperty),
         BindingPriority::Inherited},
        {&Visual::FlowDirectionProperty, Value(FlowDirection::RightToLeft), BindingPriority::Inherited},
        {&StyledElement::DataContextProperty, Value(std::string("model")), BindingPriority::Inherited},
        {&TextElement::FontWeightProperty, Value(FontWeight::Normal), BindingPriority::Unset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.property->Name()));
        EXPECT_EQ(leaf->GetValue(*c.property), c.leaf);
        EXPECT_EQ(leaf->GetValuePriority(*c.property), c.priority);
    }
    // Leaving the window takes its values away.
    std::vector<std::string> changes;
    Subscription s = leaf->PropertyChanged().Subscribe([&](const UIPropertyChangedEventArgs& e) {
        if (e.Property.Inherits()) changes.push_back(std::string(e.Property.Name()));
    });
    panel->Children().Remove(middle.get());
    EXPECT_EQ(leaf->GetValue(TextElement::FontSizeProperty), 20.0);
    EXPECT_TRUE(leaf->DataContext().IsNull());
    std::sort(changes.begin(), changes.end());
    EXPECT_EQ(changes, (std::vector<std::string>{"DataContext", "FlowDirection", "Foreground"}));
}

TEST_F(Trees, PropertiesAreFoundByNameAndSetFromText) {
    struct Case {
        const char* name;
        const char* text;
        std::function<bool(const Border&)> check;
    };
    const std::vector<Case> cases = {
        {"Canvas.Left", " 12.5", [](const Border& b) { return Canvas::GetLeft(b) == 12.5; }},
        {"TextElement.Foreground", "Red",
         [](const Border& b) {
             auto brush = std::dynamic_pointer_cast<SolidColorBrush>(b.GetValue(TextElement::ForegroundProperty));
             return brush && brush->Color() == Color::FromArgb(0xFFFF0000);
         }},
        {"TextElement.FontWeight", "Bold",
         [](const Border& b) { return b.GetValue(TextElement::FontWeightProperty) == FontWeight::Bold; }},
        {"Margin", "1,2,3,4", [](const Border& b) { return b.Margin() == Thickness(1, 2, 3, 4); }},
        {"CornerRadius", "4", [](const Border& b) { return b.CornerRadius() == CornerRadius(4); }},
        {"BoxShadow", "inset 0 0 2 0 #55FFFFFF, 0 0 4 0 #33000000",
         [](const Border& b) { return b.BoxShadow().Items.size() == 2 && b.BoxShadow().Items[0].IsInset; }},
        {"HorizontalAlignment", "Right",
         [](const Border& b) { return b.HorizontalAlignment() == HorizontalAlignment::Right; }},
        {"Background", "#80FF0000",
         [](const Border& b) {
             auto brush = std::dynamic_pointer_cast<SolidColorBrush>(b.Background());
             return brush && brush->Color() == Color::FromArgb(0x80FF0000);
         }},
        {"RenderTransformOrigin", "25%,75%",
         [](const Border& b) {
             return b.GetValue(Visual::RenderTransformOriginProperty) ==
                    RelativePoint(0.25, 0.75, RelativeUnit::Relative);
         }},
        {"Cursor", "Hand",
         [](const Border& b) { return b.Cursor() && b.Cursor()->StandardType() == StandardCursorType::Hand; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Border border;
        const Property* property = PropertyRegistry::FindRegistered(border, c.name);
        ASSERT_NE(property, nullptr);
        border.SetValue(*property, property->ParseValue(c.text));
        EXPECT_TRUE(c.check(border));
    }
    Border border;
    EXPECT_EQ(PropertyRegistry::FindRegistered(border, "Left"), nullptr) << "attached: only by full name";
    EXPECT_THROW(Canvas::LeftProperty.ParseValue("twelve"), FormatException);
    EXPECT_THROW(Border::MarginProperty.ParseValue("1,2,3"), FormatException);
    EXPECT_THROW(Border::BackgroundProperty.ParseValue("Reddish"), FormatException);
    auto attached = PropertyRegistry::GetRegisteredAttached(Canvas::StaticType());
    for (const Property* p : std::initializer_list<const Property*>{&Canvas::LeftProperty, &Canvas::TopProperty,
                                                                    &Canvas::RightProperty, &Canvas::BottomProperty})
        EXPECT_NE(std::find(attached.begin(), attached.end(), p), attached.end()) << p->Name();
}

TEST_F(Trees, TheDefaultTextEngineLaysOutWithInstalledGlyphs) {
    SimpleTextEngine engine;
    TextFormat format;
    format.Text = "Hello world";
    format.FontSize = 16;
    auto layout = engine.CreateLayout(format);
    EXPECT_GT(layout->Size().Width, 40);
    EXPECT_GT(layout->Size().Height, 16);
    format.MaxWidth = layout->Size().Width * 0.7;
    format.Wrapping = TextWrapping::Wrap;
    auto wrapped = engine.CreateLayout(format);
    EXPECT_EQ(wrapped->LineCount(), 2);
    // UTF-16 positions: the emoji counts twice.
    format.Text =
        "a\xF0\x9F\x98\x80"
        "b";
    format.Wrapping = TextWrapping::NoWrap;
    format.MaxWidth = std::numeric_limits<double>::infinity();
    auto emoji = FixedMetricsTextEngine().CreateLayout(format);
    // 8 units per character at size 16.
    EXPECT_EQ(emoji->HitTestTextPosition(3).X, 16);
    EXPECT_EQ(emoji->HitTestPoint(Point(18, 5)).CharacterIndex, 3);
    EXPECT_EQ(emoji->HitTestPoint(Point(10, 5)).CharacterIndex, 1);
}

} // namespace Ostrel::UI::Testing
