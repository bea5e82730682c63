// Overrides of text layers inside instances, and text in scaled instances.
#include <functional>

#include <gtest/gtest.h>

#include "../TextTestSupport.h"
#include "ComponentsTestSupport.h"
#include "style/InlineStyle.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {

// Component C (100 x 50) holding the text "Hello" (size 10) and a rectangle, with one instance on a page.
struct TextFixture {
    std::shared_ptr<ComponentsDoc> doc = ComponentsDoc::Make();
    std::shared_ptr<TestLayer> page = doc->AddPage();
    std::shared_ptr<ComponentLayer> component = MakeComponent(doc, "C");
    std::shared_ptr<TextLayer> text;
    std::shared_ptr<RectangleLayer> rect = Rect(doc, "R", 50, 10, 20, 20);
    std::shared_ptr<InstanceLayer> instance;

    explicit TextFixture(TextBehavior behavior = TextBehavior::Flexible) {
        text = MakeText("Hello", 10, doc->Weak().lock());
        text->SetTextBehavior(behavior, false, false);
        component->Layers().Add(text);
        component->Layers().Add(rect);
        page->Layers().Add(component);
        instance = MakeInstance(doc, component);
        page->Layers().Add(instance);
    }
    TextLayer& GeneratedText() { return dynamic_cast<TextLayer&>(*instance->Layers().At(0)); }

    template <class T>
    std::shared_ptr<T> On(const Layer& target) {
        auto o = std::make_shared<T>();
        o->SetTargetIds(std::vector<Guid>{target.Id()});
        return o;
    }
};

std::shared_ptr<InlineStyle> StyleRun(std::int32_t start, std::int32_t length, float size, std::uint32_t color) {
    auto style = TestTextStyle(size);
    style->SetColor(gfx::SKColor(color));
    return std::make_shared<InlineStyle>(start, length, *style, nullptr);
}

} // namespace

// Each text kind changes the generated text layer, leaves the master alone, and goes away with its
// override; the same override on a rectangle changes nothing.
TEST(InstanceText, TextKindsChangeTheGeneratedTextOnly) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<NodeOverride>(TextFixture&, const Layer&)> make;
        std::function<void(TextLayer&)> check;
    };
    const Case cases[] = {
        {"text",
         [](TextFixture& f, const Layer& t) {
             auto o = f.On<StringValueOverride>(t);
             o->Text = "World!";
             return o;
         },
         [](TextLayer& t) { EXPECT_EQ(t.Text(), "World!"); }},
        {"no text", [](TextFixture& f, const Layer& t) { return f.On<StringValueOverride>(t); },
         [](TextLayer& t) { EXPECT_EQ(t.Text(), ""); }},
        {"colour",
         [](TextFixture& f, const Layer& t) {
             auto o = f.On<TextColorOverride>(t);
             o->Color = gfx::SKColor(0xFF00AA00u);
             return o;
         },
         [](TextLayer& t) {
             EXPECT_EQ(t.BaseTextStyle()->Color().value, 0xFF00AA00u);
             ASSERT_FALSE(t.Inlines().empty());
             for (const auto& run : t.Inlines()) EXPECT_EQ(run->Style()->Color().value, 0xFF00AA00u);
         }},
        {"inlines",
         [](TextFixture& f, const Layer& t) {
             auto o = f.On<InlinesOverride>(t);
             o->Inlines = {StyleRun(0, 2, 20, 0xFFAA0000u), StyleRun(2, 3, 14, 0xFF0000AAu)};
             return o;
         },
         [](TextLayer& t) {
             ASSERT_EQ(t.Inlines().size(), 2u);
             EXPECT_EQ(t.Inlines()[1]->Start(), 2);
             EXPECT_FLOAT_EQ(t.Inlines()[1]->Style()->FontSize(), 14);
             // The first run's style becomes the base style.
             EXPECT_FLOAT_EQ(t.BaseTextStyle()->FontSize(), 20);
             EXPECT_EQ(t.BaseTextStyle()->Color().value, 0xFFAA0000u);
         }},
        {"behaviour",
         [](TextFixture& f, const Layer& t) {
             auto o = f.On<TextBehaviorOverride>(t);
             o->TextBehavior = TextBehavior::Fixed;
             return o;
         },
         [](TextLayer& t) { EXPECT_EQ(t.TextBehavior(), TextBehavior::Fixed); }},
        {"truncate",
         [](TextFixture& f, const Layer& t) {
             auto o = f.On<TextTruncateOverride>(t);
             o->Truncate = true;
             return o;
         },
         [](TextLayer& t) { EXPECT_TRUE(t.Truncate()); }},
        {"max lines",
         [](TextFixture& f, const Layer& t) {
             auto o = f.On<TextMaxLinesOverride>(t);
             o->MaxLines = 3;
             return o;
         },
         [](TextLayer& t) { EXPECT_EQ(t.MaxLines(), 3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextFixture f;
        auto o = c.make(f, *f.text);
        f.instance->AddOverride(o);
        f.instance->AddOverride(c.make(f, *f.rect));
        f.instance->Rebuild();
        c.check(f.GeneratedText());
        EXPECT_EQ(f.text->Text(), "Hello");
        EXPECT_FLOAT_EQ(f.text->BaseTextStyle()->FontSize(), 10);
        EXPECT_EQ(FirstFill(*f.instance->Layers().At(1)), 0xFF0000FFu);

        // Without the override the next rebuild shows the master again.
        f.instance->RemoveOverride(*o);
        f.instance->Rebuild();
        auto& shown = f.GeneratedText();
        EXPECT_EQ(shown.Text(), "Hello");
        EXPECT_EQ(shown.TextBehavior(), TextBehavior::Flexible);
        EXPECT_FALSE(shown.Truncate());
        EXPECT_EQ(shown.MaxLines(), 0);
        EXPECT_FLOAT_EQ(shown.BaseTextStyle()->FontSize(), 10);
    }
}

TEST(InstanceText, TextKindsAreReportedAndStringValueIsNot) {
    TextFixture f;
    f.instance->Rebuild();
    auto& text = f.GeneratedText();
    auto& rect = *f.instance->Layers().At(1);
    auto value = f.On<StringValueOverride>(*f.text);
    value->Text = "x";
    auto truncate = f.On<TextTruncateOverride>(*f.text);
    auto size = f.On<SizeOverride>(*f.text);
    size->Size = {40, 20};
    EXPECT_FALSE(InstanceLayer::ApplyFoundOverride(*f.instance, text, nullptr, *value, 1, 1).has_value());
    EXPECT_EQ(text.Text(), "x");
    EXPECT_EQ(InstanceLayer::ApplyFoundOverride(*f.instance, rect, nullptr, *truncate, 1, 1),
              OverrideType::TextTruncate);
    // A size override reaches a rectangle without changing it.
    EXPECT_EQ(InstanceLayer::ApplyFoundOverride(*f.instance, rect, nullptr, *size, 1, 1), OverrideType::Size);
    EXPECT_FLOAT_EQ(rect.Width(), 20);
}

// Component C holds text T; component P holds instance N of C, which may override T's text; instance J of
// P may override the same text through N. J shows its own text; N elsewhere keeps the inner one.
TEST(InstanceText, NestedOverridesOuterWins) {
    struct Case {
        bool inner;
        bool outer;
        const char* shownInJ;
    };
    const Case cases[] = {
        {false, false, "Hello"},
        {true, false, "inner"},
        {false, true, "outer"},
        {true, true, "outer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inner << c.outer);
        auto doc = ComponentsDoc::Make();
        auto page = doc->AddPage();
        auto cComp = MakeComponent(doc, "C");
        auto t = MakeText("Hello", 10, doc->Weak().lock());
        cComp->Layers().Add(t);
        page->Layers().Add(cComp);
        auto pComp = MakeComponent(doc, "P");
        auto n = MakeInstance(doc, cComp);
        pComp->Layers().Add(n);
        page->Layers().Add(pComp);
        auto text = [](std::vector<Guid> path, const char* value) {
            auto o = std::make_shared<StringValueOverride>();
            o->SetTargetIds(std::move(path));
            o->Text = value;
            return o;
        };
        if (c.inner) n->AddOverride(text({t->Id()}, "inner"));
        n->Rebuild();
        auto j = MakeInstance(doc, pComp);
        if (c.outer) j->AddOverride(text({n->Id(), t->Id()}, "outer"));
        page->Layers().Add(j);
        j->Rebuild();
        ASSERT_EQ(j->Layers().Count(), 1);
        auto& nested = *j->Layers().At(0);
        ASSERT_EQ(nested.Layers().Count(), 1);
        EXPECT_EQ(dynamic_cast<TextLayer&>(*nested.Layers().At(0)).Text(), c.shownInJ);
        EXPECT_EQ(dynamic_cast<TextLayer&>(*n->Layers().At(0)).Text(), c.inner ? "inner" : "Hello");
    }
}

TEST(InstanceText, ScaledInstancesScaleTextSizes) {
    struct Case {
        float scale;
        float baseSize;
        float runSize;
    };
    // Sizes are cut to one decimal and snapped to a whole number within 0.11 of it.
    const Case cases[] = {{2, 20, 28}, {0.5f, 5, 7}, {1.25f, 12.5f, 17.5f}, {1.01f, 10, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        TextFixture f(TextBehavior::Fixed);
        {
            auto hold = f.text->RefreshBlocker().Block();
            f.text->ApplyInlinesFrom({StyleRun(0, 5, 14, 0xFF000000u)});
        }
        f.instance->SetScale(c.scale);
        f.instance->Rebuild();
        auto& t = f.GeneratedText();
        EXPECT_FLOAT_EQ(t.BaseTextStyle()->FontSize(), c.baseSize);
        ASSERT_EQ(t.Inlines().size(), 1u);
        EXPECT_FLOAT_EQ(t.Inlines()[0]->Style()->FontSize(), c.runSize);
        EXPECT_FLOAT_EQ(f.text->BaseTextStyle()->FontSize(), 10);
    }
}

// A size override of a text layer is stored at the instance's scale: it is divided by the scale when applied,
// and the scaled instance shows it at the stored size, rebuild after rebuild.
TEST(InstanceText, SizeOverrideOfTextShowsTheStoredSizeInScaledInstances) {
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        TextFixture f(TextBehavior::Fixed);
        auto size = f.On<SizeOverride>(*f.text);
        size->Size = {80, 30};
        f.instance->AddOverride(size);
        f.instance->SetScale(scale);
        for (int pass = 0; pass < 2; ++pass) {
            f.instance->Rebuild();
            EXPECT_FLOAT_EQ(f.GeneratedText().Width(), 80);
            EXPECT_FLOAT_EQ(f.GeneratedText().Height(), 30);
        }
    }
}

// An inline override that reaches a text through a nested instance of scale 2 is divided by that scale.
TEST(InstanceText, InlinesThroughAScaledNestedInstanceAreDivided) {
    auto doc = ComponentsDoc::Make();
    auto page = doc->AddPage();
    auto c = MakeComponent(doc, "C");
    auto t = MakeText("Hello", 10, doc->Weak().lock());
    c->Layers().Add(t);
    page->Layers().Add(c);
    auto p = MakeComponent(doc, "P");
    auto n = MakeInstance(doc, c);
    p->Layers().Add(n);
    page->Layers().Add(p);
    auto q = MakeComponent(doc, "Q", 200, 100);
    auto m = MakeInstance(doc, p);
    m->SetScale(2);
    q->Layers().Add(m);
    page->Layers().Add(q);
    auto k = MakeInstance(doc, q);
    auto inlines = std::make_shared<InlinesOverride>();
    inlines->SetTargetIds(std::vector<Guid>{m->Id(), n->Id(), t->Id()});
    inlines->Inlines = {StyleRun(0, 5, 60, 0xFF000000u)};
    k->AddOverride(inlines);
    page->Layers().Add(k);
    k->Rebuild();
    auto& shown = dynamic_cast<TextLayer&>(*k->Layers().At(0)->Layers().At(0)->Layers().At(0));
    EXPECT_FLOAT_EQ(shown.BaseTextStyle()->FontSize(), 30);
    ASSERT_EQ(shown.Inlines().size(), 1u);
    EXPECT_FLOAT_EQ(shown.Inlines()[0]->Style()->FontSize(), 30);
}
