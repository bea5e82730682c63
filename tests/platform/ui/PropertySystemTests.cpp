// The property system: the value-priority ladder, frames, inheritance through a tree, coercion, change
// records, registration by name and text conversion.
#include "platform/base/Exceptions.h"
#include "platform/ui/core/UIObject.h"
#include "platform/ui/tree/StyledElement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Ostrel::UI {

enum class Fruit : std::int32_t { Apple = 1, Pear = 2, Plum = 4 };
OSTREL_UI_FLAGS(Fruit, Apple, Pear, Plum)

namespace {

class Probe : public StyledElement {
    OSTREL_UI_OBJECT(Probe, StyledElement)

public:
    static const StyledProperty<double> WidthProperty;
    static const StyledProperty<double> SizeProperty; // inherited
    static const StyledProperty<std::int32_t> LimitedProperty;
    static const AttachedProperty<std::int32_t> RowProperty;
    static const AttachedProperty<Fruit> FruitProperty;

    std::vector<std::string> log;

    void Add(const std::shared_ptr<Probe>& child) { AddLogicalChild(child); }
    void Remove(Probe& child) { RemoveLogicalChild(child); }

protected:
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override {
        StyledElement::OnPropertyChanged(change);
        log.push_back(std::string(change.Property.Name()) + ":" + change.OldValue.ToString() + "->" +
                      change.NewValue.ToString() + "@" + Type::Of<BindingPriority>().EnumName(int(change.Priority)));
    }
};

std::int32_t ClampToTen(UIObject&, const std::int32_t& v) { return std::min(v, 10); }

constinit const StyledProperty<double> Probe::WidthProperty{"Width", Owner<Probe>, 1.0};
constinit const StyledProperty<double> Probe::SizeProperty{"Size", Owner<Probe>, 12.0, {.Inherits = true}};
constinit const StyledProperty<std::int32_t> Probe::LimitedProperty{"Limited", Owner<Probe>, 0, {}, &ClampToTen};
constinit const AttachedProperty<std::int32_t> Probe::RowProperty{"Row", Owner<Probe>, 0};
constinit const AttachedProperty<Fruit> Probe::FruitProperty{"Fruit", Owner<Probe>, Fruit::Apple};

OSTREL_UI_OBJECT_IMPL(Probe) {
    PropertyRegistry::Register(WidthProperty, SizeProperty, LimitedProperty, RowProperty, FruitProperty);
}

// Sets a value at a priority, through a frame for the style priorities (as styles do).
struct LadderSetter {
    BindingPriority priority;
    bool viaFrame;
};

std::shared_ptr<ValueFrame> Apply(Probe& probe, LadderSetter setter, double value) {
    if (!setter.viaFrame) {
        probe.SetValue(Probe::WidthProperty, value, setter.priority);
        return nullptr;
    }
    auto frame = std::make_shared<ValueFrame>(setter.priority);
    frame->SetValue(Probe::WidthProperty, value);
    probe.AddValueFrame(frame);
    return frame;
}

} // namespace

TEST(PropertySystem, EveryPairOfPriorityLevelsTheHigherWinsWhicheverIsSetFirst) {
    // Highest first; inherited and default are the fallbacks below them.
    const std::vector<std::pair<const char*, LadderSetter>> ladder = {
        {"Animation", {BindingPriority::Animation, false}},
        {"LocalValue", {BindingPriority::LocalValue, false}},
        {"StyleTrigger", {BindingPriority::StyleTrigger, true}},
        {"Template", {BindingPriority::Template, false}},
        {"Style", {BindingPriority::Style, true}},
    };
    for (size_t hi = 0; hi < ladder.size(); ++hi) {
        for (size_t lo = hi + 1; lo < ladder.size(); ++lo) {
            for (bool highFirst : {true, false}) {
                SCOPED_TRACE(std::string(ladder[hi].first) + " over " + ladder[lo].first +
                             (highFirst ? " (set first)" : " (set second)"));
                auto probe = std::make_shared<Probe>();
                std::shared_ptr<ValueFrame> high;
                if (highFirst) high = Apply(*probe, ladder[hi].second, 10);
                auto low = Apply(*probe, ladder[lo].second, 20);
                if (!highFirst) high = Apply(*probe, ladder[hi].second, 10);
                EXPECT_EQ(probe->GetValue(Probe::WidthProperty), 10);
                EXPECT_EQ(probe->GetValuePriority(Probe::WidthProperty), ladder[hi].second.priority);
                // Taking the higher one away uncovers the lower one.
                if (high)
                    probe->RemoveValueFrame(high);
                else
                    probe->SetValue(Probe::WidthProperty, Value::Unset(), ladder[hi].second.priority);
                EXPECT_EQ(probe->GetValue(Probe::WidthProperty), 20);
                EXPECT_EQ(probe->GetValuePriority(Probe::WidthProperty), ladder[lo].second.priority);
            }
        }
    }
}

TEST(PropertySystem, OwnValuesBeatInheritedOnesWhichBeatTheDefault) {
    auto parent = std::make_shared<Probe>();
    auto child = std::make_shared<Probe>();
    parent->Add(child);
    EXPECT_EQ(child->GetValue(Probe::SizeProperty), 12);
    EXPECT_EQ(child->GetValuePriority(Probe::SizeProperty), BindingPriority::Unset);
    parent->SetValue(Probe::SizeProperty, 20.0);
    EXPECT_EQ(child->GetValue(Probe::SizeProperty), 20);
    EXPECT_EQ(child->GetValuePriority(Probe::SizeProperty), BindingPriority::Inherited);
    // The lowest own value (a plain style) still beats the inherited one.
    auto style = std::make_shared<ValueFrame>(BindingPriority::Style);
    style->SetValue(Probe::SizeProperty, 30.0);
    child->AddValueFrame(style);
    EXPECT_EQ(child->GetValue(Probe::SizeProperty), 30);
    style->SetIsActive(false);
    EXPECT_EQ(child->GetValue(Probe::SizeProperty), 20);
}

TEST(PropertySystem, AmongFramesOfOnePriorityTheOneAddedLaterWinsAndANullSetterIsAValue) {
    auto probe = std::make_shared<Probe>();
    auto first = std::make_shared<ValueFrame>(BindingPriority::StyleTrigger);
    auto second = std::make_shared<ValueFrame>(BindingPriority::StyleTrigger);
    first->SetValue(Probe::WidthProperty, 5.0);
    second->SetValue(Probe::WidthProperty, 7.0);
    probe->AddValueFrame(first);
    probe->AddValueFrame(second);
    EXPECT_EQ(probe->GetValue(Probe::WidthProperty), 7);
    second->SetIsActive(false);
    EXPECT_EQ(probe->GetValue(Probe::WidthProperty), 5);
    second->SetIsActive(true);
    EXPECT_EQ(probe->GetValue(Probe::WidthProperty), 7);

    auto node = std::make_shared<Probe>();
    auto nulling = std::make_shared<ValueFrame>(BindingPriority::Style);
    nulling->SetValue(StyledElement::DataContextProperty, Value());
    node->SetValue(StyledElement::DataContextProperty, Value(std::string("vm")), BindingPriority::Template);
    auto child = std::make_shared<Probe>();
    node->Add(child);
    auto inheritedFromParent = std::make_shared<Probe>();
    inheritedFromParent->SetDataContext(Value(std::string("outer")));
    auto lone = std::make_shared<Probe>();
    inheritedFromParent->Add(lone);
    lone->AddValueFrame(nulling);
    // The style's null is the element's own value: the parent's data context no longer reaches it.
    EXPECT_TRUE(lone->DataContext().IsNull());
    EXPECT_EQ(lone->GetValuePriority(StyledElement::DataContextProperty), BindingPriority::Style);
}

TEST(PropertySystem, ChangeRecordsCarryOldNewAndPriorityAndEqualValuesRaiseNothing) {
    auto probe = std::make_shared<Probe>();
    probe->SetValue(Probe::WidthProperty, 3.0, BindingPriority::Style);
    probe->SetValue(Probe::WidthProperty, 4.0);
    probe->SetValue(Probe::WidthProperty, 4.0);
    probe->ClearValue(Probe::WidthProperty);
    probe->SetValue(Probe::WidthProperty, Value::Unset(), BindingPriority::Style);
    std::vector<std::string> expected = {"Width:1->3@Style", "Width:3->4@LocalValue", "Width:4->3@Style",
                                         "Width:3->1@Unset"};
    EXPECT_EQ(probe->log, expected);

    // NaN equals NaN and 0 equals -0: no change.
    probe->log.clear();
    probe->SetValue(Probe::WidthProperty, std::nan(""));
    probe->SetValue(Probe::WidthProperty, std::nan(""));
    probe->SetValue(Probe::WidthProperty, 0.0);
    probe->SetValue(Probe::WidthProperty, -0.0);
    EXPECT_EQ(probe->log.size(), 2u);
}

TEST(PropertySystem, InheritedChangesReachEveryDescendantWithoutItsOwnValueInTreeOrder) {
    auto root = std::make_shared<Probe>();
    auto a = std::make_shared<Probe>();
    auto b = std::make_shared<Probe>();
    auto a1 = std::make_shared<Probe>();
    auto b1 = std::make_shared<Probe>();
    root->Add(a);
    root->Add(b);
    a->Add(a1);
    b->Add(b1);
    b->SetValue(Probe::SizeProperty, 40.0);
    for (auto* p : {a.get(), a1.get(), b.get(), b1.get()}) p->log.clear();

    root->SetValue(Probe::SizeProperty, 16.0);
    EXPECT_EQ(a->log, std::vector<std::string>{"Size:12->16@Inherited"});
    EXPECT_EQ(a1->log, std::vector<std::string>{"Size:12->16@Inherited"});
    EXPECT_TRUE(b->log.empty());
    EXPECT_TRUE(b1->log.empty());
    EXPECT_EQ(b1->GetValue(Probe::SizeProperty), 40);

    // Moving a subtree under another parent changes what it inherits.
    a->Remove(*a1);
    EXPECT_EQ(a1->GetValue(Probe::SizeProperty), 12);
    b->Add(a1);
    EXPECT_EQ(a1->GetValue(Probe::SizeProperty), 40);
    EXPECT_EQ(a1->log.back(), "Size:12->40@Inherited");

    // Data context flows the same way.
    int changes = 0;
    Subscription s = a1->DataContextChanged().Subscribe([&] { ++changes; });
    root->SetDataContext(Value(std::string("model")));
    EXPECT_EQ(a1->DataContext().Get<std::string>(), "model");
    EXPECT_EQ(changes, 1);
}

TEST(PropertySystem, CoercionAppliesToEveryValueSetAndToTheStoredValueAgainOnRequest) {
    auto probe = std::make_shared<Probe>();
    probe->SetValue(Probe::LimitedProperty, 25);
    EXPECT_EQ(probe->GetValue(Probe::LimitedProperty), 10);
    probe->SetValue(Probe::LimitedProperty, 4, BindingPriority::Style);
    EXPECT_EQ(probe->GetValue(Probe::LimitedProperty), 10);
    probe->ClearValue(Probe::LimitedProperty);
    EXPECT_EQ(probe->GetValue(Probe::LimitedProperty), 4);
}

namespace {

class DerivedProbe final : public Probe {
    OSTREL_UI_OBJECT(DerivedProbe, Probe)
};

} // namespace

OSTREL_UI_OBJECT_IMPL(DerivedProbe) { WidthProperty.OverrideDefaultValue(StaticType(), Value(5.0)); }

TEST(PropertySystem, DefaultsPerTypeAndClassHandlersRunBetweenTheObjectAndItsSubscribers) {
    auto base = std::make_shared<Probe>();
    auto derived = std::make_shared<DerivedProbe>();
    EXPECT_EQ(base->GetValue(Probe::WidthProperty), 1);
    EXPECT_EQ(derived->GetValue(Probe::WidthProperty), 5);

    static std::vector<std::string>* order = nullptr;
    static bool added = false;
    if (!added) {
        added = true;
        Probe::LimitedProperty.AddClassHandler<DerivedProbe>([](DerivedProbe& d, const UIPropertyChangedEventArgs&) {
            if (order) order->push_back("class after " + d.log.back());
        });
    }
    std::vector<std::string> seen;
    order = &seen;
    Subscription s = derived->PropertyChanged().Subscribe([&](const UIPropertyChangedEventArgs& e) {
        if (&e.Property == &Probe::LimitedProperty) seen.push_back("instance after " + derived->log.back());
    });
    derived->SetValue(Probe::LimitedProperty, 3);
    base->SetValue(Probe::LimitedProperty, 3); // not a DerivedProbe: no class handler
    order = nullptr;
    EXPECT_EQ(seen, (std::vector<std::string>{"class after Limited:0->3@LocalValue",
                                              "instance after Limited:0->3@LocalValue"}));
}

TEST(PropertySystem, AttachedPropertiesAreFoundByNameAndSetFromText) {
    auto probe = std::make_shared<Probe>();
    const Property* row = PropertyRegistry::FindRegistered(*probe, "Probe.Row");
    ASSERT_EQ(row, &Probe::RowProperty);
    probe->SetValue(*row, row->ParseValue(" 3 "));
    EXPECT_EQ(probe->GetValue(Probe::RowProperty), 3);

    const Property* fruit = PropertyRegistry::FindByFullName("Probe.Fruit");
    ASSERT_EQ(fruit, &Probe::FruitProperty);
    probe->SetValue(*fruit, fruit->ParseValue("Pear, Plum"));
    EXPECT_EQ(probe->GetValue(Probe::FruitProperty), Fruit(6));
    EXPECT_EQ(probe->GetValue(*fruit).ToString(), "Pear, Plum");
    EXPECT_THROW(fruit->ParseValue("pear"), ArgumentException);

    // Plain names find the type's own properties; attached ones only by their full name.
    EXPECT_EQ(PropertyRegistry::FindRegistered(*probe, "Width"), &Probe::WidthProperty);
    EXPECT_EQ(PropertyRegistry::FindRegistered(*probe, "DataContext"), &StyledElement::DataContextProperty);
    EXPECT_EQ(PropertyRegistry::FindRegistered(*probe, "Row"), nullptr);
    auto attached = PropertyRegistry::GetRegisteredAttached(Probe::StaticType());
    EXPECT_NE(std::find(attached.begin(), attached.end(), &Probe::RowProperty), attached.end());
}

TEST(PropertySystem, ValuesOfTheWrongTypeAreRefused) {
    auto probe = std::make_shared<Probe>();
    EXPECT_THROW(probe->SetValue(Probe::WidthProperty, Value(std::string("3"))), ArgumentException);
    EXPECT_THROW(probe->SetValue(Probe::WidthProperty, Value()), ArgumentException);
    EXPECT_EQ(probe->GetValue(Probe::WidthProperty), 1);
}

TEST(Value, KeepsItsRuntimeTypeAndConvertsFromText) {
    struct Case {
        Value value;
        const Type* type;
        std::string text;
    };
    const std::vector<Case> cases = {
        {Value(true), &Type::Of<bool>(), "True"},
        {Value(2.5), &Type::Of<double>(), "2.5"},
        {Value(std::int32_t(-4)), &Type::Of<std::int32_t>(), "-4"},
        {Value("text"), &Type::Of<std::string>(), "text"},
        {Value(Fruit::Pear), &Type::Of<Fruit>(), "Pear"},
        {Value(BindingPriority::Style), &Type::Of<BindingPriority>(), "Style"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.GetType(), c.type);
        EXPECT_EQ(c.value.ToString(), c.text);
        EXPECT_EQ(c.type->Parse(c.text), c.value);
    }
    // Enumerations of different types with the same number differ.
    EXPECT_NE(Value(Fruit::Apple), Value(std::int32_t(1)));
    EXPECT_TRUE(Value::Unset().IsUnset());
    EXPECT_TRUE(Value::DoNothing().IsDoNothing());
    EXPECT_TRUE(Value(std::shared_ptr<Probe>()).IsNull());
    EXPECT_EQ(Type::Of<double>().Parse("1,000.5"), Value(1000.5));
    EXPECT_THROW(Type::Of<bool>().Parse("Yes"), FormatException);
    EXPECT_THROW(Value(2.5).Get<std::int32_t>(), InvalidCastException);
    EXPECT_THROW(Value().Get<double>(), NullReferenceException);
}

TEST(Value, ObjectsAreReadThroughTheirBases) {
    auto probe = std::make_shared<Probe>();
    Value v(probe);
    EXPECT_EQ(v.GetType(), &Probe::StaticType());
    EXPECT_EQ(v.GetObject<UIObject>(), probe);
    EXPECT_EQ(v.GetObject<StyledElement>(), probe);
    Value asBase(std::static_pointer_cast<UIObject>(probe));
    EXPECT_EQ(asBase.DynamicType(), &Probe::StaticType());
    EXPECT_EQ(asBase.GetObject<Probe>(), probe);
    EXPECT_TRUE(Type::Of<StyledElement>().IsInstanceOfType(asBase));
    EXPECT_EQ(Value::FromAny(std::any(probe)).GetObject<Probe>(), probe);
}

} // namespace Ostrel::UI
