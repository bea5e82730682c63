#pragma once

#include "platform/ui/core/Property.h"

namespace Ostrel::UI {

// A property backed by a field of its owner: no priorities, styles or inheritance; the owner raises the
// change itself (UIObject::SetAndRaise). Read-only without a setter. Define one constant-initialized:
//
//   const DirectProperty<Visual, Rect> Visual::BoundsProperty{"Bounds", Owner<Visual>,
//       [](const Visual& v) { return v.Bounds(); }};
template <class TOwner, class T>
class DirectProperty : public Property {
public:
    using ValueType = T;
    using Getter = T (*)(const TOwner& owner);
    using Setter = void (*)(TOwner& owner, const T& value);

    constexpr DirectProperty(const char* name, TypeFn owner, Getter getter, Setter setter = nullptr,
                             PropertyDefault<T> unsetValue = {}, PropertyOptions options = {})
        : Property(name, owner, &Detail::TypeOfFn<T>, Kind::Direct, options),
          m_getter(getter),
          m_setter(setter),
          m_unset(unsetValue) {}

    bool IsReadOnly() const override { return m_setter == nullptr; }
    T Get(const TOwner& owner) const { return m_getter(owner); }
    // InvalidOperationException for a read-only property.
    void Set(TOwner& owner, const T& value) const;

    Value GetDirect(const UIObject& object) const override;
    void SetDirect(UIObject& object, const Value& value) const override;

protected:
    Value MakeDefaultValue() const override { return Value(m_unset.Get()); }

private:
    Getter m_getter;
    Setter m_setter;
    PropertyDefault<T> m_unset;
};

namespace Detail {
[[noreturn]] void ThrowReadOnly(const Property& property);
[[noreturn]] void ThrowNotOwner(const Property& property, const UIObject& object);
} // namespace Detail

template <class TOwner, class T>
void DirectProperty<TOwner, T>::Set(TOwner& owner, const T& value) const {
    if (!m_setter) Detail::ThrowReadOnly(*this);
    m_setter(owner, value);
}

template <class TOwner, class T>
Value DirectProperty<TOwner, T>::GetDirect(const UIObject& object) const {
    const auto* owner = dynamic_cast<const TOwner*>(&object);
    if (!owner) Detail::ThrowNotOwner(*this, object);
    return Value(m_getter(*owner));
}

template <class TOwner, class T>
void DirectProperty<TOwner, T>::SetDirect(UIObject& object, const Value& value) const {
    auto* owner = dynamic_cast<TOwner*>(&object);
    if (!owner) Detail::ThrowNotOwner(*this, object);
    if (!m_setter) Detail::ThrowReadOnly(*this);
    if (value.IsUnset()) {
        m_setter(*owner, m_unset.Get());
    } else {
        m_setter(*owner, value.Get<T>());
    }
}

} // namespace Ostrel::UI
