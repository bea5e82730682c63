#include <limits>
#include <unordered_set>

#include <gtest/gtest.h>

#include "model/components/NodeOverride.h"
#include "style/ColorVariable.h"
#include "style/VazFill.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;

namespace {

std::shared_ptr<ColorOverride> ColorAt(std::vector<Guid> path, ColorOverrideType property, int index) {
    auto o = std::make_shared<ColorOverride>();
    o->SetTargetIds(std::move(path));
    o->Property = property;
    o->Index = index;
    return o;
}

template <class T>
std::shared_ptr<T> At(std::vector<Guid> path) {
    auto o = std::make_shared<T>();
    o->SetTargetIds(std::move(path));
    return o;
}

} // namespace

TEST(OverrideModel, ReplacementRuleByKindTargetAndColourSlot) {
    Guid a = Guid::NewGuid(), b = Guid::NewGuid();
    struct Case {
        const char* what;
        std::shared_ptr<NodeOverride> held;
        std::shared_ptr<NodeOverride> added;
        bool replaced;
    };
    const Case cases[] = {
        {"same kind and path", At<VisibilityOverride>({a}), At<VisibilityOverride>({a}), true},
        {"other path", At<VisibilityOverride>({a}), At<VisibilityOverride>({b}), false},
        {"path in other order", At<VisibilityOverride>({a, b}), At<VisibilityOverride>({b, a}), false},
        {"other kind", At<VisibilityOverride>({a}), At<LockOverride>({a}), false},
        {"fill 0 over fill 0", ColorAt({a}, ColorOverrideType::Fill, 0), ColorAt({a}, ColorOverrideType::Fill, 0),
         true},
        {"fill 1 over fill 0", ColorAt({a}, ColorOverrideType::Fill, 0), ColorAt({a}, ColorOverrideType::Fill, 1),
         false},
        {"border 0 over fill 0", ColorAt({a}, ColorOverrideType::Fill, 0), ColorAt({a}, ColorOverrideType::Border, 0),
         false},
        {"image over fills", At<FillsOverride>({a}), At<ImageOverride>({a}), true},
        {"fills over image", At<ImageOverride>({a}), At<FillsOverride>({a}), true},
        {"image over fills of another layer", At<FillsOverride>({a}), At<ImageOverride>({b}), false},
        {"empty paths", At<SizeOverride>({}), At<SizeOverride>({}), true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.held->IsSameTypeAndTarget(*c.added), c.replaced) << c.what;
}

TEST(OverrideModel, DefaultsAndLayoutKinds) {
    LayoutMinMaxOverride minMax;
    EXPECT_EQ(minMax.MaxWidth, std::numeric_limits<float>::infinity());
    EXPECT_EQ(minMax.MaxHeight, std::numeric_limits<float>::infinity());
    EXPECT_EQ(BlendingOverride().Opacity, 1.0f);
    EXPECT_TRUE(VisibilityOverride().TargetIds().empty());
    for (int value = 0; value <= 47; ++value) {
        bool expected = (value >= 26 && value <= 34) || (value >= 36 && value <= 38) || value == 42;
        EXPECT_EQ(ComponentOverrideTypeExtensions::IsLayoutOverride(static_cast<OverrideType>(value)), expected)
            << value;
    }
}

TEST(OverrideModel, CloneSharesPathsAndImmutableValuesButCopiesStyleItems) {
    auto radius = At<CornerRadiusOverride>({Guid::NewGuid()});
    radius->CornerRadius = std::make_shared<const std::vector<float>>(std::vector<float>{1, 2, 3, 4});
    auto radiusClone = std::static_pointer_cast<CornerRadiusOverride>(radius->Clone());
    EXPECT_EQ(radiusClone->CornerRadius, radius->CornerRadius);
    EXPECT_EQ(radiusClone->TargetIdsShared(), radius->TargetIdsShared());

    auto fills = At<FillsOverride>({Guid::NewGuid()});
    fills->Fills = {std::make_shared<VazFill>(gfx::SKColor(0xFF112233u))};
    auto fillsClone = std::static_pointer_cast<FillsOverride>(fills->Clone());
    ASSERT_EQ(fillsClone->Fills.size(), 1u);
    EXPECT_NE(fillsClone->Fills[0], fills->Fills[0]);
    EXPECT_EQ(fillsClone->Fills[0]->Color().value, 0xFF112233u);
    EXPECT_TRUE(fillsClone->Equals(*fills));
}

TEST(OverrideModel, ColourLinkFollowsVariableAndEndsWithTheOverride) {
    auto variable =
        ColorVariable::Create(Guid::NewGuid(), "Brand", gfx::SKColor(0xFF000001u), ColorVariableType::Custom, 0);
    std::size_t before = variable->ValueChanged().HandlerCount();
    {
        auto tint = std::make_shared<TintOverride>();
        tint->SetColorVariable(variable);
        EXPECT_EQ(tint->Color.value, 0xFF000001u);
        auto clone = std::static_pointer_cast<TintOverride>(tint->Clone());
        variable->SetValue(gfx::SKColor(0xFF000002u));
        EXPECT_EQ(tint->Color.value, 0xFF000002u);
        EXPECT_EQ(clone->Color.value, 0xFF000002u);
        EXPECT_EQ(variable->ValueChanged().HandlerCount(), before + 2);
        // Writing null keeps the colour and leaves the variable.
        tint->SetColorVariable(nullptr);
        variable->SetValue(gfx::SKColor(0xFF000003u));
        EXPECT_EQ(tint->Color.value, 0xFF000002u);
    }
    // The clone's subscription ended with it.
    variable->SetValue(gfx::SKColor(0xFF000004u));
    EXPECT_EQ(variable->ValueChanged().HandlerCount(), before);
}

TEST(OverrideModel, EqualOverridesHashAlike) {
    Guid a = Guid::NewGuid();
    auto first = ColorAt({a}, ColorOverrideType::Fill, 2);
    auto second = ColorAt({a}, ColorOverrideType::Fill, 2);
    first->Color = second->Color = gfx::SKColor(0xFF445566u);
    EXPECT_TRUE(first->Equals(*second));
    EXPECT_EQ(first->GetHashCode(), second->GetHashCode());
    second->Color = gfx::SKColor(0xFF000000u);
    EXPECT_FALSE(first->Equals(*second));

    auto padding = At<LayoutPaddingOverride>({a});
    auto clone = padding->Clone();
    EXPECT_TRUE(clone->Equals(*padding));
    EXPECT_EQ(clone->GetHashCode(), padding->GetHashCode());
    EXPECT_FALSE(padding->Equals(*At<LayoutPaddingOverride>({})));
}

TEST(OverrideModel, TextForms) {
    auto visible = std::make_shared<VisibilityOverride>();
    visible->IsVisible = true;
    EXPECT_EQ(visible->ToString(), "Visibility_ -> IsVisible: True");
    auto nested = std::make_shared<NestedComponentOverride>();
    EXPECT_EQ(nested->ToString(), "NestedComponent_ -> empty");
    auto radius = std::make_shared<CornerRadiusOverride>();
    EXPECT_EQ(radius->ToString(), "CornerRadius_ -> None");
    radius->CornerRadius = std::make_shared<const std::vector<float>>(std::vector<float>{1.5f, 2});
    EXPECT_EQ(radius->ToString(), "CornerRadius_ -> 1.5, 2");
    auto color = ColorAt({}, ColorOverrideType::Border, 1);
    color->Color = gfx::SKColor(0x80FF0010u);
    EXPECT_EQ(color->ToString(), "Color_Border-1 -> #80ff0010 no variable");
    auto lines = std::make_shared<TextMaxLinesOverride>();
    lines->MaxLines = 3;
    lines->SetTargetIds(std::vector<Guid>{Guid::NewGuid(), Guid::NewGuid()});
    std::string text = lines->ToString();
    EXPECT_EQ(text.substr(0, 13), "TextMaxLines_");
    EXPECT_EQ(text.size(), 13 + 22 + 1 + 22 + 5u);
    EXPECT_EQ(text.substr(text.size() - 5), " -> 3");
}

TEST(OverrideModel, ComponentTypeNames) {
    const std::pair<const char*, int> cases[] = {
        {"Button", 10},          {"button", 0},  {"Toggle Button", 13},
        {"DateTime Picker", 44}, {"Scroll", 75}, {"Popup \\ ToolTip", 122},
        {"Device Frame", 202},   {"", 0},
    };
    for (const auto& [name, value] : cases) EXPECT_EQ(static_cast<int>(ComponentTypes::ToType(name)), value) << name;
}
