// Styles, selectors, precedence, resources and theme variants on real element trees.
#include "UiTestSupport.h"

#include "platform/ui/core/UiLog.h"
#include "platform/ui/styling/Style.h"

namespace Ostrel::UI::Testing {

namespace {

class StyleProbe : public Border {
    OSTREL_UI_OBJECT(StyleProbe, Border)

public:
    void SetPseudo(std::string_view name, bool on) { SetPseudoClass(name, on); }
};

class DerivedProbe final : public StyleProbe {
    OSTREL_UI_OBJECT(DerivedProbe, StyleProbe)
};

// Styled as a StyleProbe.
class KeyedProbe final : public StyleProbe {
    OSTREL_UI_OBJECT(KeyedProbe, StyleProbe)

public:
    const Type& StyleKey() const override { return StyleProbe::StaticType(); }
};

OSTREL_UI_OBJECT_IMPL(StyleProbe) {}
OSTREL_UI_OBJECT_IMPL(DerivedProbe) {}
OSTREL_UI_OBJECT_IMPL(KeyedProbe) {}

class StylingTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Application::Current().Reset();
        UiLog::SetSink([this](LogLevel, std::string_view area, std::string_view message) {
            m_log.push_back(std::string(area) + ": " + std::string(message));
        });
    }
    void TearDown() override {
        UiTest::TearDown();
        UiLog::SetSink(nullptr);
    }
    std::vector<std::string> m_log;
};

std::shared_ptr<StackPanel> Panel(std::vector<std::shared_ptr<Control>> children) {
    auto panel = std::make_shared<StackPanel>();
    for (auto& child : children) panel->Children().Add(child);
    return panel;
}

Color BackgroundColor(const Border& border) {
    auto brush = std::dynamic_pointer_cast<const SolidColorBrush>(border.Background());
    return brush ? brush->Color() : Color();
}

} // namespace

TEST_F(StylingTest, SelectorsMatchEveryForm) {
    auto probe = std::make_shared<StyleProbe>();
    probe->SetName("Target");
    probe->GetClasses().AddRange("a b");
    probe->SetPseudo(":pointerover", true);
    probe->SetValue(Visual::OpacityProperty, 0.5);
    auto derived = std::make_shared<DerivedProbe>();
    auto keyed = std::make_shared<KeyedProbe>();
    auto inner = std::make_shared<StackPanel>();
    auto grandchild = std::make_shared<StyleProbe>();
    inner->Children().Add(grandchild);
    auto root = Panel({probe, derived, keyed, inner});
    // A template part of probe.
    auto part = std::make_shared<Border>();
    part->SetTemplatedParent(probe.get());

    struct Case {
        const char* selector;
        const StyledElement* element;
        bool matches;
    } cases[] = {
        {"StyleProbe", probe.get(), true},
        {"StyleProbe", derived.get(), false}, // exact style key only
        {":is(StyleProbe)", derived.get(), true},
        {"StyleProbe", keyed.get(), true}, // reports StyleProbe as its key
        {"KeyedProbe", keyed.get(), false},
        {":is(Border)", probe.get(), true},
        {"Border", probe.get(), false},
        {".a", probe.get(), true},
        {".a.b", probe.get(), true},
        {".a.c", probe.get(), false},
        {"StyleProbe.b:pointerover", probe.get(), true},
        {":pressed", probe.get(), false},
        {"#Target", probe.get(), true},
        {"#Other", probe.get(), false},
        {"StyleProbe[Opacity=0.5]", probe.get(), true},
        {"StyleProbe[Opacity=0.5][IsVisible=True]", probe.get(), true},
        {"StyleProbe[Opacity=1]", probe.get(), false},
        {"StackPanel StyleProbe", grandchild.get(), true},
        {"StackPanel > StyleProbe", grandchild.get(), true},
        {"StackPanel > StackPanel > StyleProbe", grandchild.get(), true},
        {"StackPanel > StackPanel > StyleProbe", probe.get(), false},
        {"StyleProbe /template/ Border", part.get(), true},
        {"StyleProbe.c /template/ Border", part.get(), false},
        {"StyleProbe:not(.c)", probe.get(), true},
        {"StyleProbe:not(.a)", probe.get(), false},
        {":is(Control):not(:is(StyleProbe))", inner.get(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        EXPECT_EQ(Selector::Parse(c.selector)->Match(*c.element), c.matches);
    }
}

TEST_F(StylingTest, BadSelectorsAreFormatErrors) {
    for (const char* text :
         {"", "NoSuchType", "StyleProbe[NoSuch=1]", "StyleProbe >", ".a:is(", "StyleProbe[Opacity=x]"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Selector::Parse(text), FormatException);
    }
}

// A class or pseudo-class rule beats a template value, a type-only rule does not; a later rule of the same
// kind wins; a local value beats every style; a null setter is a value.
TEST_F(StylingTest, PrecedenceFollowsTheLadder) {
    auto red = Brush(0xFFFF0000), green = Brush(0xFF00FF00), blue = Brush(0xFF0000FF);
    auto& sheet = Application::Current().GetStyles();
    sheet.Add(Style("StyleProbe", {{Border::BackgroundProperty, red}}));
    sheet.Add(Style("StyleProbe.hot", {{Border::BackgroundProperty, green}}));
    sheet.Add(Style("StyleProbe.later", {{Border::BackgroundProperty, blue}}));
    sheet.Add(Style("StyleProbe", {{Visual::OpacityProperty, 0.5}}));
    sheet.Add(Style("StyleProbe", {{Visual::OpacityProperty, 0.25}}));
    sheet.Add(Style("StyleProbe.none", {{Border::BackgroundProperty, nullptr}}));

    auto probe = std::make_shared<StyleProbe>();
    probe->SetValue(Border::BackgroundProperty, Brush(0xFF123456), BindingPriority::Template);
    Show(probe);
    // Type-only rule loses to the template value.
    EXPECT_EQ(BackgroundColor(*probe), Color::FromArgb(0xFF123456));
    EXPECT_EQ(probe->Opacity(), 0.25); // the later of two type rules

    probe->GetClasses().Add("hot");
    EXPECT_EQ(BackgroundColor(*probe), Color::FromArgb(0xFF00FF00));
    EXPECT_EQ(probe->GetValuePriority(Border::BackgroundProperty), BindingPriority::StyleTrigger);
    probe->GetClasses().Add("later");
    EXPECT_EQ(BackgroundColor(*probe), Color::FromArgb(0xFF0000FF));
    probe->GetClasses().Remove("later");
    EXPECT_EQ(BackgroundColor(*probe), Color::FromArgb(0xFF00FF00));
    probe->GetClasses().Add("none");
    EXPECT_EQ(probe->Background(), nullptr);
    probe->GetClasses().Remove("none");

    probe->SetBackground(red);
    EXPECT_EQ(BackgroundColor(*probe), Color::FromArgb(0xFFFF0000));
    probe->ClearValue(Border::BackgroundProperty);
    probe->GetClasses().Remove("hot");
    EXPECT_EQ(BackgroundColor(*probe), Color::FromArgb(0xFF123456));
}

TEST_F(StylingTest, PseudoClassesAndAncestorClassesSwitchRules) {
    auto& sheet = Application::Current().GetStyles();
    sheet.Add(Style("StyleProbe:pointerover", {{Visual::OpacityProperty, 0.5}}));
    sheet.Add(Style("StackPanel.dim StyleProbe", {{Visual::OpacityProperty, 0.2}}));
    sheet.Add(Style("StyleProbe[Tag=on]", {{Border::BorderThicknessProperty, Thickness(3)}}));
    auto probe = std::make_shared<StyleProbe>();
    auto panel = Panel({probe});
    Show(panel);
    EXPECT_EQ(probe->Opacity(), 1);
    probe->SetPseudo(":pointerover", true);
    EXPECT_EQ(probe->Opacity(), 0.5);
    panel->GetClasses().Add("dim");
    EXPECT_EQ(probe->Opacity(), 0.2);
    panel->GetClasses().Remove("dim");
    probe->SetPseudo(":pointerover", false);
    EXPECT_EQ(probe->Opacity(), 1);
    probe->SetTag(Value("on"));
    EXPECT_EQ(probe->BorderThickness(), Thickness(3));
    probe->SetTag(Value("off"));
    EXPECT_EQ(probe->BorderThickness(), Thickness(0));
}

// Styles of an element reach it and its descendants only, and rank after the application's.
TEST_F(StylingTest, ViewStylesReachOnlyTheirSubtree) {
    Application::Current().GetStyles().Add(Style("StyleProbe", {{Visual::OpacityProperty, 0.9}}));
    auto inside = std::make_shared<StyleProbe>();
    auto outside = std::make_shared<StyleProbe>();
    auto view = Panel({inside});
    view->GetStyles().Add(Style("StyleProbe", {{Visual::OpacityProperty, 0.3}}));
    Show(Panel({view, outside}));
    EXPECT_EQ(inside->Opacity(), 0.3);
    EXPECT_EQ(outside->Opacity(), 0.9);
    // Leaving the tree takes the style values away.
    view->Children().Remove(inside.get());
    EXPECT_EQ(inside->Opacity(), 1);
}

TEST_F(StylingTest, ResourcesAreFoundInOrderAndUndefinedKeysStayUnresolved) {
    auto& app = Application::Current();
    app.Resources().Add("Key", Value(std::string("application")));
    auto sheet = std::make_shared<Styles>();
    sheet->Resources().Add("SheetOnly", Value(std::string("sheet")));
    app.GetStyles().Add(sheet);
    auto merged1 = std::make_shared<ResourceDictionary>();
    merged1->Add("Merged", Value(std::string("first merged")));
    auto merged2 = std::make_shared<ResourceDictionary>();
    merged2->Add("Merged", Value(std::string("last merged")));

    auto probe = std::make_shared<StyleProbe>();
    auto panel = Panel({probe});
    panel->Resources().AddMerged(merged1);
    panel->Resources().AddMerged(merged2);
    panel->Resources().ThemeDictionary(ThemeVariant::Light()).Add("Themed", Value(std::string("light")));
    panel->Resources().ThemeDictionary(ThemeVariant::Light()).Add("Merged", Value(std::string("theme")));
    panel->Resources().Add("Own", Value(std::string("panel")));
    probe->Resources().Add("Own", Value(std::string("probe")));
    Show(panel);

    struct Case {
        const char* key;
        const char* expected; // null: undefined
    } cases[] = {
        {"Own", "probe"},       // nearest element first
        {"Themed", "light"},    // the active theme's dictionary
        {"Merged", "theme"},    // theme before merged dictionaries
        {"Key", "application"}, // then the application's resources
        {"SheetOnly", "sheet"}, // then the application's sheets
        {"Missing", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Value value;
        bool found = TryFindResource(probe.get(), c.key, value);
        EXPECT_EQ(found, c.expected != nullptr);
        if (c.expected) {
            EXPECT_EQ(value.Get<std::string>(), c.expected);
        }
    }
    panel->Resources().ThemeDictionary(ThemeVariant::Light()).Remove("Merged");
    Value merged;
    ASSERT_TRUE(TryFindResource(probe.get(), "Merged", merged));
    EXPECT_EQ(merged.Get<std::string>(), "last merged");

    // A dynamic reference to an undefined key leaves the property at what else applies, without an error.
    SetMarkupValue(*probe, Visual::OpacityProperty, DynamicResource("NoSuchKey"));
    EXPECT_EQ(probe->Opacity(), 1);
    EXPECT_FALSE(probe->IsSet(Visual::OpacityProperty));
    EXPECT_TRUE(m_log.empty());
}

// A theme switch recolours the same elements through their dynamic references; nothing is rebuilt.
TEST_F(StylingTest, ThemeSwitchRecoloursWithoutRebuilding) {
    auto& app = Application::Current();
    app.Resources().ThemeDictionary(ThemeVariant::Light()).Add("Surface", Value(IBrushPtr(Brush(0xFFFFFFFF))));
    app.Resources().ThemeDictionary(ThemeVariant::Dark()).Add("Surface", Value(IBrushPtr(Brush(0xFF202020))));
    app.Resources().ThemeDictionary(ThemeVariant::Light()).Add("Ink", Value(IBrushPtr(Brush(0xFF000000))));
    app.Resources().ThemeDictionary(ThemeVariant::Dark()).Add("Ink", Value(IBrushPtr(Brush(0xFFEEEEEE))));
    app.GetStyles().Add(Style("StyleProbe", {{Border::BackgroundProperty, DynamicResource("Surface")}}));
    auto styled = std::make_shared<StyleProbe>();
    auto local = std::make_shared<Border>();
    SetMarkupValue(*local, Border::BackgroundProperty, DynamicResource("Ink"));
    auto pinned = std::make_shared<StyleProbe>();
    auto pinnedPanel = Panel({pinned});
    pinnedPanel->SetValue(StyledElement::RequestedThemeVariantProperty, ThemeVariant::Light());
    Show(Panel({styled, local, pinnedPanel}));
    int switches = 0;
    auto watch = app.ActualThemeVariantChanged().Subscribe([&] { ++switches; });

    struct Case {
        ThemeVariant variant;
        std::uint32_t surface, ink;
        int switches;
    } cases[] = {
        {ThemeVariant::Dark(), 0xFF202020, 0xFFEEEEEE, 1},
        {ThemeVariant::Dark(), 0xFF202020, 0xFFEEEEEE, 1},
        {ThemeVariant::Light(), 0xFFFFFFFF, 0xFF000000, 2},
        {ThemeVariant::Default(), 0xFFFFFFFF, 0xFF000000, 2}, // Default is Light
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant.ToString());
        app.SetRequestedThemeVariant(c.variant);
        EXPECT_EQ(BackgroundColor(*styled), Color::FromArgb(c.surface));
        EXPECT_EQ(BackgroundColor(*local), Color::FromArgb(c.ink));
        EXPECT_EQ(BackgroundColor(*pinned), Color::FromArgb(0xFFFFFFFF)); // its panel asks for Light
        EXPECT_EQ(switches, c.switches);
    }
}

TEST_F(StylingTest, DeferredResourceIsBuiltOnceAndShared) {
    int built = 0;
    Application::Current().Resources().AddDeferred("Shared", [&] {
        ++built;
        return Value(IBrushPtr(Brush(0xFF336699)));
    });
    auto a = std::make_shared<Border>(), b = std::make_shared<Border>();
    SetMarkupValue(*a, Border::BackgroundProperty, StaticResource("Shared"));
    SetMarkupValue(*b, Border::BackgroundProperty, DynamicResource("Shared"));
    Show(Panel({a, b}));
    EXPECT_EQ(built, 1);
    EXPECT_EQ(a->Background(), b->Background());
    EXPECT_EQ(BackgroundColor(*a), Color::FromArgb(0xFF336699));
}

TEST_F(StylingTest, SheetsAreRegisteredByResourcePath) {
    int built = 0;
    ResourceRegistry::RegisterStyles("avares://Ostrel.Theme/Tests/Probe.axaml", [&] {
        ++built;
        return std::make_shared<Styles>(Styles{Style("StyleProbe", {{Visual::OpacityProperty, 0.75}})});
    });
    auto sheet = ResourceRegistry::LoadStyles("avares://Ostrel.Theme/Tests/Probe.axaml");
    EXPECT_EQ(sheet, ResourceRegistry::LoadStyles("avares://Ostrel.Theme/Tests/Probe.axaml"));
    EXPECT_EQ(built, 1);
    EXPECT_THROW(ResourceRegistry::LoadStyles("avares://Ostrel.Theme/Missing.axaml"), KeyNotFoundException);
    Application::Current().GetStyles().Add(sheet);
    auto probe = std::make_shared<StyleProbe>();
    Show(probe);
    EXPECT_EQ(probe->Opacity(), 0.75);
}

// A style that gives each element a new object gives two elements two objects.
TEST_F(StylingTest, FreshValuesArePerElement) {
    Application::Current().GetStyles().Add(
        Style("StyleProbe", {{Control::TagProperty, Fresh([] { return Value(std::make_shared<Border>()); })}}));
    auto a = std::make_shared<StyleProbe>(), b = std::make_shared<StyleProbe>();
    Show(Panel({a, b}));
    ASSERT_TRUE(a->Tag().HasValue());
    EXPECT_NE(a->Tag().GetObject<Border>(), b->Tag().GetObject<Border>());
}

// Styles added to an element (or to the application) that is already in a window apply at once, to it and to
// everything below it, in their place among the others.
TEST_F(StylingTest, StylesAddedToAnElementInTheTreeApplyAtOnce) {
    auto inner = std::make_shared<StyleProbe>();
    auto outer = Panel({inner});
    Show(outer);
    EXPECT_EQ(inner->Opacity(), 1);
    outer->GetStyles().Add(Style("StyleProbe", {{Visual::OpacityProperty, 0.5}}));
    EXPECT_EQ(inner->Opacity(), 0.5);
    Application::Current().GetStyles().Add(Style("StyleProbe", {{Visual::OpacityProperty, 0.25}}));
    EXPECT_EQ(inner->Opacity(), 0.5); // the element's own ancestors' styles still rank after the application's
    auto sheet = std::make_shared<Styles>();
    outer->GetStyles().Add(sheet);
    sheet->Add(Style("StyleProbe", {{Control::TagProperty, Value(std::string("late"))}}));
    EXPECT_EQ(inner->Tag(), Value(std::string("late")));
}

// Rules are looked up by style key and class; a class added later brings in the rules that need it, ranked
// by their place in the sheet.
TEST_F(StylingTest, AClassAddedLaterBringsInItsRulesInSheetOrder) {
    auto& sheet = Application::Current().GetStyles();
    sheet.Add(Style("StyleProbe.a", {{Visual::OpacityProperty, 0.1}}));
    sheet.Add(Style(":is(Control).b", {{Visual::OpacityProperty, 0.2}}));
    sheet.Add(Style("#named", {{Control::TagProperty, Value(std::string("by name"))}}));
    sheet.Add(Style("Border.a", {{Visual::OpacityProperty, 0.3}})); // another style key: never applies
    auto probe = std::make_shared<StyleProbe>();
    probe->SetName("named");
    Show(probe);
    EXPECT_EQ(probe->Opacity(), 1);
    EXPECT_EQ(probe->Tag(), Value(std::string("by name")));
    probe->GetClasses().Add("b");
    EXPECT_EQ(probe->Opacity(), 0.2);
    probe->GetClasses().Add("a");
    EXPECT_EQ(probe->Opacity(), 0.2); // ".b" comes later in the sheet
    probe->GetClasses().Remove("b");
    EXPECT_EQ(probe->Opacity(), 0.1);
}

// A switch of the application's variant raises ActualThemeVariantChanged once on each element whose variant
// changed: those that follow the application, not those under an element with a variant of its own.
TEST_F(StylingTest, ThemeSwitchRaisesOncePerElementWhoseVariantChanged) {
    auto followA = std::make_shared<StyleProbe>();
    auto pinnedChild = std::make_shared<StyleProbe>();
    auto pinned = Panel({pinnedChild});
    pinned->SetValue(StyledElement::RequestedThemeVariantProperty, ThemeVariant::Dark());
    auto followB = std::make_shared<StyleProbe>();
    auto root = Panel({followA, pinned, Panel({followB})});
    Show(root);
    struct Row {
        const char* name;
        StyledElement* element;
        int expected;
    };
    std::vector<Row> rows{{"window", &GetWindow(), 1},           {"root", root.get(), 1},
                          {"followA", followA.get(), 1},         {"pinned", pinned.get(), 0},
                          {"pinnedChild", pinnedChild.get(), 0}, {"followB", followB.get(), 1}};
    std::vector<int> counts(rows.size());
    std::vector<Subscription> subs;
    for (size_t i = 0; i < rows.size(); ++i)
        subs.push_back(rows[i].element->ActualThemeVariantChanged().Subscribe([&counts, i] { ++counts[i]; }));
    Application::Current().SetRequestedThemeVariant(ThemeVariant::Dark());
    Application::Current().SetRequestedThemeVariant(ThemeVariant::Dark()); // no change, no event
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(counts[i], rows[i].expected) << rows[i].name;
    EXPECT_EQ(followB->ActualThemeVariant(), ThemeVariant::Dark());
}

// A window closed by a handler of another window while the application restyles or switches its theme is
// left out of the rest of that pass.
TEST_F(StylingTest, AWindowClosedDuringAnApplicationWideChangeIsLeftOut) {
    for (bool themeSwitch : {true, false}) {
        SCOPED_TRACE(themeSwitch ? "theme switch" : "application style added");
        auto first = m_platform.CreateWindow();
        auto second = m_platform.CreateWindow();
        std::weak_ptr<Window> closed = second;
        Subscription closesSecond = first->ActualThemeVariantChanged().Subscribe([&] { second.reset(); });
        if (themeSwitch) {
            Application::Current().SetRequestedThemeVariant(ThemeVariant::Dark());
        } else {
            auto closeSecond = Fresh([&] {
                second.reset();
                return Value(std::string("styled"));
            });
            Application::Current().GetStyles().Add(Style("Window", {{Control::TagProperty, closeSecond}}));
            EXPECT_EQ(first->Tag(), Value(std::string("styled")));
        }
        EXPECT_TRUE(closed.expired());
        Application::Current().Reset();
    }
}

} // namespace Ostrel::UI::Testing
