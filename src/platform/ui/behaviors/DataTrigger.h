// DataTrigger: watches one bound value and runs the Set actions whose When equals it; when none ran, gives
// its Default to its Property. With the helpers it needs: value comparison, text-to-value conversion and
// finding a property by the name written in a view.
#pragma once

#include "platform/ui/behaviors/Behavior.h"
#include "platform/ui/core/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::UI {

class DataTrigger;

// One setter action of a trigger.
class Set final : public UIObject {
    OSTREL_UI_OBJECT(Set, UIObject)

public:
    static const StyledProperty<std::string> PropertyProperty;
    static const StyledProperty<Value> TargetProperty;
    static const StyledProperty<Value> ValueProperty;
    static const StyledProperty<Value> WhenProperty;

    // Assigns Value (converted to the property's type) to the property named Property (or the trigger's) of
    // Target (or sender); false when there is no target, no name, no such property or a read-only one. A
    // value that cannot be assigned is an ArgumentException.
    bool Execute(UIObject* sender);

private:
    friend class DataTrigger;
    DataTrigger* m_owner = nullptr;
    // Found on the first execution that finds one, then kept.
    const UI::Property* m_resolved = nullptr;
};

// The actions of a trigger, in order; announces its changes.
class SetCollection final : public INotifyCollectionChanged {
public:
    std::size_t Count() const { return m_items.size(); }
    const std::shared_ptr<Set>& operator[](std::size_t i) const { return m_items.at(i); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    void Add(std::shared_ptr<Set> action);
    void RemoveAt(std::size_t index);
    CollectionChangedEvent& CollectionChanged() override { return m_changed; }

private:
    std::vector<std::shared_ptr<Set>> m_items;
    CollectionChangedEvent m_changed;
    friend class DataTrigger;
    int m_walking = 0;
};

class DataTrigger final : public Behavior {
    OSTREL_UI_OBJECT(DataTrigger, Behavior)

public:
    static const StyledProperty<Value> BindingProperty;
    static const StyledProperty<Value> DefaultProperty;
    static const StyledProperty<std::string> PropertyProperty;

    DataTrigger();
    SetCollection& Actions() { return *m_actions; }

    void OnAttached() override;
    // The evaluation (see the class comment); nothing while detached or without a bound value.
    static void OnValueChanged(UIObject* trigger);

private:
    std::shared_ptr<SetCollection> m_actions = std::make_shared<SetCollection>();
    Subscription m_actionsChanged;
};

struct BindingValueComparer {
    // right written as text is read as left's type first; ordered kinds compare by their order.
    static bool Compare(const Value& left, const Value& right);
    static bool EvaluateComparable(const Value& left, const Value& right);
};

struct TypeConverterHelper {
    // Text as a value of type: text, character, boolean, 32-bit integer, double, enumeration; null for other
    // types. FormatException (or OverflowException) for text that is no such value.
    static Value Convert(std::string_view text, const Type* destinationType);
    // value as type: null stays null (a NullReferenceException for value types); values of the type as they
    // are; text to Thickness or brush; otherwise through the text form.
    static Value CastValue(const Value& value, const Type& type);
};

struct PropertyNavigator {
    // A plain name on the target's type, or "Owner.Name" (see FindAttachedProperty); null when none.
    static const UI::Property* GetProperty(const UIObject* target, std::string_view name);
    static const UI::Property* FindAttachedProperty(const UIObject* target, std::string_view name);
};

} // namespace Ostrel::UI
