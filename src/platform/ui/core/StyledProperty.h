#pragma once

#include "platform/ui/core/Property.h"

namespace Ostrel::UI {

// A property whose value lives in the object's value store, with priorities, styles, inheritance and a
// default. Define one constant-initialized in the owner's source file:
//
//   const StyledProperty<double> Visual::OpacityProperty{"Opacity", Owner<Visual>, 1.0};
//
// and register it in the owner's StaticInit (PropertyRegistry::Register). T is the value type: a value
// type, std::string, std::shared_ptr<X> for objects, or Value for an untyped property.
template <class T>
class StyledProperty : public Property {
public:
    using ValueType = T;
    // Brings a value about to become effective into range (the one coercion hook).
    using CoerceFn = T (*)(UIObject& object, const T& value);

    constexpr StyledProperty(const char* name, TypeFn owner, PropertyDefault<T> defaultValue = {},
                             PropertyOptions options = {}, CoerceFn coerce = nullptr)
        : Property(name, owner, &Detail::TypeOfFn<T>, Kind::Styled, options),
          m_default(defaultValue),
          m_coerce(coerce) {}

    // The registered default (before overrides).
    T DefaultValue() const { return m_default.Get(); }
    bool HasCoercion() const override { return m_coerce != nullptr; }
    Value Coerce(UIObject& object, const Value& value) const override {
        if (!m_coerce || !value.HasValue()) return value;
        return Value(m_coerce(object, value.Get<T>()));
    }

protected:
    constexpr StyledProperty(const char* name, TypeFn owner, PropertyDefault<T> defaultValue, PropertyOptions options,
                             CoerceFn coerce, Kind kind)
        : Property(name, owner, &Detail::TypeOfFn<T>, kind, options), m_default(defaultValue), m_coerce(coerce) {}
    Value MakeDefaultValue() const override { return Value(m_default.Get()); }

private:
    PropertyDefault<T> m_default;
    CoerceFn m_coerce;
};

// A styled property registered by one type and settable on any UI object ("Grid.Row", "Canvas.Left").
template <class T>
class AttachedProperty : public StyledProperty<T> {
public:
    constexpr AttachedProperty(const char* name, Property::TypeFn owner, PropertyDefault<T> defaultValue = {},
                               PropertyOptions options = {}, typename StyledProperty<T>::CoerceFn coerce = nullptr)
        : StyledProperty<T>(name, owner, defaultValue, options, coerce, Property::Kind::Attached) {}
};

// The owner-type function for property definitions: Owner<Border>.
template <class T>
const Type& Owner() {
    return T::StaticType();
}

} // namespace Ostrel::UI
