// UIObject: the base of every object with UI properties (elements, brushes, behaviours). Holds the value
// store: per property the values from each source with their priorities, the effective value, inheritance
// from a parent, and change notification.
#pragma once

#include "platform/base/Event.h"
#include "platform/ui/core/DirectProperty.h"
#include "platform/ui/core/Property.h"
#include "platform/ui/core/StyledProperty.h"
#include "platform/ui/core/UIPropertyChangedEventArgs.h"
#include "platform/ui/core/Value.h"
#include "platform/ui/core/ValueFrame.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace Ostrel::UI {

using PropertyChangedEvent = Event<const UIPropertyChangedEventArgs&>;

// Lives in std::shared_ptr (make one with std::make_shared); belongs to the thread that made it (the UI
// thread): setting values from another thread is an InvalidOperationException.
class UIObject : public std::enable_shared_from_this<UIObject> {
public:
    UIObject();
    virtual ~UIObject();
    UIObject(const UIObject&) = delete;
    UIObject& operator=(const UIObject&) = delete;

    static const Type& StaticType();
    virtual const Type& GetType() const { return StaticType(); }

    // ---- Typed access
    template <class T>
    T GetValue(const StyledProperty<T>& property) const {
        return GetValue(static_cast<const Property&>(property)).template Get<T>();
    }
    template <class TOwner, class T>
    T GetValue(const DirectProperty<TOwner, T>& property) const {
        return property.GetDirect(*this).template Get<T>();
    }
    template <class T>
    void SetValue(const StyledProperty<T>& property, std::type_identity_t<T> value,
                  BindingPriority priority = BindingPriority::LocalValue) {
        SetValue(static_cast<const Property&>(property), Value(std::move(value)), priority);
    }
    template <class TOwner, class T>
    void SetValue(const DirectProperty<TOwner, T>& property, std::type_identity_t<T> value) {
        property.SetDirect(*this, Value(std::move(value)));
    }

    // ---- Untyped access
    // The effective value: the best value of the highest priority, else the inherited one (inheriting
    // properties), else the default for this object's type.
    Value GetValue(const Property& property) const;
    // Sets the value of one priority. Unset removes that priority's value; DoNothing changes nothing. A value
    // of another type than the property's is an ArgumentException; a read-only property an
    // InvalidOperationException. Direct properties ignore the priority.
    void SetValue(const Property& property, const Value& value, BindingPriority priority = BindingPriority::LocalValue);
    // Removes the local value.
    void ClearValue(const Property& property) { SetValue(property, Value::Unset(), BindingPriority::LocalValue); }
    // Has a value of its own (any priority above inherited), not the default or an inherited one.
    bool IsSet(const Property& property) const;
    // Where the effective value comes from: a priority, Inherited, or Unset (the default).
    BindingPriority GetValuePriority(const Property& property) const;
    // The value set at exactly that priority (not through a frame); Unset when none.
    Value GetValueAtPriority(const Property& property, BindingPriority priority) const;
    // Applies the property's coercion again (after what it depends on changed).
    void CoerceValue(const Property& property);

    // Raised after the effective value of any property changed (after OnPropertyChanged and the class
    // handlers).
    PropertyChangedEvent& PropertyChanged();
    // Raised after a local value was set while an animated value hides it (a transition that should give way).
    Event<const Property&>& LocalValueSetUnderAnimation();

    // ---- Frames (styles, templates)
    void AddValueFrame(std::shared_ptr<ValueFrame> frame);
    // Adds a frame that ranks by an order reserved earlier (a style added when its selector starts to match
    // keeps its place among the element's styles).
    void AddValueFrame(std::shared_ptr<ValueFrame> frame, std::uint32_t order);
    // Reserves count consecutive frame orders, later than every order given so far; returns the first.
    static std::uint32_t ReserveFrameOrders(std::uint32_t count);
    void RemoveValueFrame(const std::shared_ptr<ValueFrame>& frame);
    const std::vector<std::shared_ptr<ValueFrame>>& ValueFrames() const;

    // ---- Inheritance
    // Where inheriting properties take their values from (the logical parent, else the visual parent).
    UIObject* InheritanceParent() const { return m_inheritanceParent; }

    // ---- Threads
    bool CheckAccess() const;
    void VerifyAccess() const;

    // A shared pointer to this object (it must already be owned by one).
    template <class T = UIObject>
    std::shared_ptr<T> SharedFrom() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

protected:
    // First of the change notifications of this object: the class reacts to its own property changes.
    virtual void OnPropertyChanged(const UIPropertyChangedEventArgs& change);

    // For direct properties: stores value in field and raises the change when it differs. Returns whether it
    // changed.
    template <class TOwner, class T>
    bool SetAndRaise(const DirectProperty<TOwner, T>& property, T& field, const T& value) {
        Value newValue(value);
        if (Value(field).Equals(newValue)) return false;
        Value oldValue(field);
        field = value;
        RaisePropertyChanged(property, oldValue, newValue, BindingPriority::LocalValue);
        return true;
    }
    void RaisePropertyChanged(const Property& property, const Value& oldValue, const Value& newValue,
                              BindingPriority priority);

    // Changes the inheritance parent; children that inherit get the change notifications of every
    // inheriting property whose value changes.
    void SetInheritanceParent(UIObject* parent);

private:
    // The values of one property from each source, and which one is effective (defined in the source file).
    struct Entry;
    struct Extra;

    friend class ValueFrame;

    Entry* FindEntry(const Property& property);
    const Entry* FindEntry(const Property& property) const;
    Entry& GetOrAddEntry(const Property& property);
    // Recomputes the effective value of a property and notifies when it changed.
    void Reevaluate(const Property& property, const Value& oldValue);
    void OnFrameChanged(ValueFrame& frame, const Property* onlyProperty);
    void InheritedValueChanged(const Property& property, const Value& oldValue, const Value& newValue);
    Value InheritedOrDefault(const Property& property) const;

    // The thread that made the object (a number of the toolkit's own for each thread).
    std::uint32_t m_thread;
    std::vector<Entry> m_entries; // sorted by property address
    UIObject* m_inheritanceParent = nullptr;
    std::vector<UIObject*> m_inheritanceChildren;
    std::unique_ptr<Extra> m_extra; // frames and the instance event, made when needed
};

} // namespace Ostrel::UI
