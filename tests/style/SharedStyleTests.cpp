#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "style/ColorVariable.h"
#include "style/EmptyStyleLink.h"
#include "style/OverriddenStyleLink.h"
#include "style/SharedStyle.h"
#include "style/StyleExtensions.h"
#include "style/TextStyle.h"
#include "style/UnresolvedStyleLink.h"
#include "style/VazFill.h"
#include "style/VazStyle.h"

using namespace Ostrel;
using gfx::SKColor;

namespace {

std::shared_ptr<SharedStyle> TextShared(SKColor color) {
    auto style = SharedStyle::Create();
    auto text = std::make_shared<TextStyle>();
    text->SetColor(color);
    style->SetTextStyle(text);
    return style;
}

} // namespace

TEST(SharedStyle, NewStyleIsItsOwnLink) {
    auto style = SharedStyle::Create();
    EXPECT_EQ(style->Name(), "Style");
    EXPECT_EQ(style->Version(), 0);
    EXPECT_EQ(style->TextStyle(), nullptr);
    EXPECT_EQ(style->Type(), SharedStyleType::Layer);
    EXPECT_FALSE(style->IsForeign());
    EXPECT_FALSE(style->Id().IsEmpty());
    EXPECT_NE(style->Id(), SharedStyle::Create()->Id());
    EXPECT_EQ(style->SharedStyleId(), style->Id());
    EXPECT_EQ(style->GetSharedStyle(), style);
    EXPECT_EQ(style->Kind(), IStyleLink::LinkKind::SharedStyle);
    EXPECT_EQ(style->Style().Parent(), static_cast<IStyleParent*>(style.get()));
    EXPECT_EQ(style->ToString(), "Style ");
    style->Style().AddFill(std::make_shared<VazFill>(SKColor(0xFFFF0000u)));
    EXPECT_EQ(style->ToString(), "Style 1fills,");
}

TEST(SharedStyle, RenamingRule) {
    struct Case {
        std::string name;
        std::string stored;
        bool raised;
    };
    const Case cases[] = {
        {"Buttons/Primary", "Buttons / Primary", true},
        {"A / B/C", "A / B/C", true}, // contains " / ": stored as given
        {"Style", "Style", false},    // equal to the previous name
        {"", "", true},
    };
    for (const auto& c : cases) {
        auto style = SharedStyle::Create();
        std::vector<NameChangedEventArgs> seen;
        auto sub = style->NameChanged().Subscribe([&](SharedStyle& sender, const NameChangedEventArgs& e) {
            EXPECT_EQ(&sender, style.get());
            seen.push_back(e);
        });
        style->SetName(c.name);
        EXPECT_EQ(style->Name(), c.stored) << c.name;
        if (c.raised)
            EXPECT_EQ(seen, (std::vector<NameChangedEventArgs>{{c.name, "Style"}})) << c.name;
        else
            EXPECT_TRUE(seen.empty()) << c.name;
    }
}

TEST(SharedStyle, ApplyPropertiesFromCopiesIdentityAndBothStyles) {
    auto source = TextShared(SKColor(0xFF112233u));
    source->SetName("Head/Title");
    source->SetVersion(7);
    source->Style().AddFill(std::make_shared<VazFill>(SKColor(0xFFFF0000u)));

    auto target = SharedStyle::Create();
    VazStyle* ownStyle = &target->Style();
    int updates = 0;
    std::vector<NameChangedEventArgs> names;
    auto u = target->Updated().Subscribe([&](SharedStyle&) { ++updates; });
    auto n = target->NameChanged().Subscribe([&](SharedStyle&, const NameChangedEventArgs& e) { names.push_back(e); });

    target->ApplyPropertiesFrom(*source);
    EXPECT_EQ(target->Id(), source->Id());
    EXPECT_EQ(target->SharedStyleId(), source->SharedStyleId());
    EXPECT_EQ(target->Version(), 7);
    EXPECT_EQ(target->Name(), "Head / Title");
    EXPECT_EQ(names, (std::vector<NameChangedEventArgs>{{"Head / Title", "Style"}}));
    ASSERT_NE(target->TextStyle(), nullptr);
    EXPECT_NE(target->TextStyle(), source->TextStyle());
    EXPECT_EQ(target->TextStyle()->Parent(), static_cast<ITextStyleParent*>(target.get()));
    EXPECT_EQ(target->TextStyle()->Color(), SKColor(0xFF112233u));
    EXPECT_EQ(&target->Style(), ownStyle);
    EXPECT_TRUE(target->Style().EqualsByProperties(source->Style()));
    EXPECT_EQ(target->Type(), SharedStyleType::Text);
    EXPECT_EQ(updates, 0);

    // A second copy reuses the text style; a layer style removes it.
    auto text = target->TextStyle();
    source->TextStyle()->SetColor(SKColor(0xFF445566u));
    target->ApplyPropertiesFrom(*source);
    EXPECT_EQ(target->TextStyle(), text);
    EXPECT_EQ(text->Color(), SKColor(0xFF445566u));

    target->ApplyPropertiesFrom(*SharedStyle::Create());
    EXPECT_EQ(target->TextStyle(), nullptr);
    EXPECT_EQ(text->Parent(), nullptr);
    EXPECT_EQ(target->Style().Fills().size(), 0u);
}

TEST(SharedStyle, LinkedVariableRaisesUpdatedOncePerUser) {
    auto variable = ColorVariable::Create(Guid::NewGuid(), "Brand", SKColor(0xFF000000u));
    auto style = TextShared(SKColor(0xFF000000u));
    for (int i = 0; i < 2; ++i) {
        auto fill = std::make_shared<VazFill>(SKColor(0xFF000000u));
        style->Style().AddFill(fill);
        fill->SetColorVariable(variable);
    }
    style->TextStyle()->SetColorVariable(variable);

    int updates = 0;
    auto sub = style->Updated().Subscribe([&](SharedStyle& sender) {
        EXPECT_EQ(&sender, style.get());
        ++updates;
    });
    variable->SetValue(SKColor(0xFF00FF00u));
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(style->TextStyle()->Color(), SKColor(0xFF00FF00u));
    EXPECT_EQ(style->Style().Fills()[1]->Color(), SKColor(0xFF00FF00u));
}

TEST(SharedStyle, DestroyedStyleLeavesNothingDangling) {
    auto variable = ColorVariable::Create(Guid::NewGuid(), "Brand", SKColor(0xFF000000u));
    auto style = TextShared(SKColor(0xFF000000u));
    auto fill = std::make_shared<VazFill>(SKColor(0xFF000000u));
    style->Style().AddFill(fill);
    fill->SetColorVariable(variable);
    auto text = style->TextStyle();
    text->SetColorVariable(variable);
    int updates = 0;
    Subscription view = style->Updated().Subscribe([&](SharedStyle&) { ++updates; });

    style.reset();
    EXPECT_EQ(text->Parent(), nullptr);
    variable->SetValue(SKColor(0xFFFFFFFFu)); // the kept fill and text style still follow, nobody is told
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(text->Color(), SKColor(0xFFFFFFFFu));
    EXPECT_FALSE(view.IsActive());
}

TEST(StyleLinks, KindsIdsAndIdentity) {
    const auto& empty = EmptyStyleLink::Instance();
    EXPECT_EQ(empty, EmptyStyleLink::Instance());
    EXPECT_EQ(empty->Kind(), IStyleLink::LinkKind::Empty);
    EXPECT_EQ(empty->SharedStyleId(), std::nullopt);
    EXPECT_EQ(empty->GetSharedStyle(), nullptr);

    Guid id = Guid::NewGuid();
    auto a = std::make_shared<UnresolvedStyleLink>(id);
    auto b = std::make_shared<UnresolvedStyleLink>(id);
    EXPECT_EQ(a->SharedStyleId(), id);
    EXPECT_EQ(a->GetSharedStyle(), nullptr);
    EXPECT_NE(std::shared_ptr<IStyleLink>(a), std::shared_ptr<IStyleLink>(b)); // identity only

    auto base = SharedStyle::Create();
    auto over = SharedStyle::Create();
    auto link = OverriddenStyleLink::Override(*base, over);
    EXPECT_EQ(link->Kind(), IStyleLink::LinkKind::Overridden);
    EXPECT_EQ(link->ReplacedStyle(), base);
    EXPECT_EQ(link->GetSharedStyle(), over);
    EXPECT_EQ(link->SharedStyleId(), over->Id());

    // Overriding a layer that followed no style remembers none; a missing overriding style has no id.
    auto fromEmpty = OverriddenStyleLink::Override(*empty, over);
    EXPECT_EQ(fromEmpty->ReplacedStyle(), nullptr);
    OverriddenStyleLink missing(base, nullptr);
    EXPECT_EQ(missing.SharedStyleId(), std::nullopt);
    EXPECT_EQ(missing.GetSharedStyle(), nullptr);
}

TEST(SharedStyle, TooWhiteAndTooBlack) {
    struct Case {
        const char* what;
        std::shared_ptr<SharedStyle> style;
        bool white;
        bool black;
    };
    auto whiteFill = SharedStyle::Create();
    whiteFill->Style().AddFill(std::make_shared<VazFill>(SKColor(0xFFFFFFFFu)));
    auto blackFill = SharedStyle::Create();
    blackFill->Style().AddFill(std::make_shared<VazFill>(SKColor(0xFF000000u)));
    auto whiteTextBlackFill = TextShared(SKColor(0xFFFFFFFFu));
    whiteTextBlackFill->Style().AddFill(std::make_shared<VazFill>(SKColor(0xFF000000u)));
    auto greyText = TextShared(SKColor(0xFF808080u));
    greyText->Style().AddFill(std::make_shared<VazFill>(SKColor(0xFFFFFFFFu)));
    const Case cases[] = {
        {"empty", SharedStyle::Create(), false, false},
        {"white fill", whiteFill, true, false},
        {"black fill", blackFill, false, true},
        {"white text wins, else the fill", whiteTextBlackFill, true, true},
        {"grey text falls back to the fill", greyText, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StyleExtensions::IsTooWhite(*c.style), c.white) << c.what;
        EXPECT_EQ(StyleExtensions::IsTooBlack(*c.style), c.black) << c.what;
    }
}
