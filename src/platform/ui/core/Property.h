// Properties of UI objects: styled properties (with the value-priority ladder), attached properties
// (registered by one owner, set on any object) and direct properties (a field of the owner). Each property
// is one static object of its owner type, constant-initialized, so that using one from any static context
// is safe; its run-time data (default overrides, class handlers, owners) is created on first use.
#pragma once

#include "platform/ui/core/Type.h"
#include "platform/ui/core/Value.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Ostrel::UI {

class UIObject;
struct UIPropertyChangedEventArgs;

// Where a value comes from, highest first (smaller numbers win): an animation, a value set on the element
// itself, a style rule whose selector can change while the element lives (class, pseudo-class or
// [Prop=Value]), a value set inside a control template, a plain style (type, name or template position
// only), the value inherited from the parent; Unset is the property's default.
enum class BindingPriority : std::int8_t {
    Animation = -1,
    LocalValue = 0,
    StyleTrigger = 1,
    Template = 2,
    Style = 3,
    Inherited = 4,
    Unset = 127,
};
OSTREL_UI_ENUM(BindingPriority, Animation, LocalValue, StyleTrigger, Template, Style, Inherited, Unset)

enum class BindingMode : std::uint8_t { Default, OneWay, TwoWay, OneTime, OneWayToSource };
OSTREL_UI_ENUM(BindingMode, Default, OneWay, TwoWay, OneTime, OneWayToSource)

// Registration options, constant so that properties can be constant-initialized.
struct PropertyOptions {
    // The value flows from the parent to children that have no value of their own.
    bool Inherits = false;
    BindingMode DefaultBindingMode = BindingMode::OneWay;
};

namespace Detail {
template <class T>
const Type& TypeOfFn() {
    return Type::Of<T>();
}
struct PropertyRuntime;
} // namespace Detail

// A property's default as given at registration: the value itself for types that can be constants
// (numbers, enumerations, small structs), else a function that makes it (null: the type's empty value), so
// that properties stay constant-initialized.
template <class T, bool Constant = std::is_trivially_destructible_v<T>>
struct PropertyDefault;

template <class T>
struct PropertyDefault<T, true> {
    T value{};
    constexpr PropertyDefault() = default;
    constexpr PropertyDefault(T v) : value(v) {}
    T Get() const { return value; }
};

template <class T>
struct PropertyDefault<T, false> {
    T (*make)() = nullptr;
    constexpr PropertyDefault() = default;
    constexpr PropertyDefault(T (*f)()) : make(f) {}
    T Get() const { return make ? make() : T(); }
};

class Property {
public:
    using TypeFn = const Type& (*)();
    using ChangedHandler = std::function<void(UIObject& sender, const UIPropertyChangedEventArgs& change)>;

    enum class Kind : std::uint8_t { Styled, Attached, Direct };

    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    // "Background"
    std::string_view Name() const { return m_name; }
    // The type that registered the property.
    const Type& OwnerType() const { return m_owner(); }
    // "Border.Background"
    std::string FullName() const;
    const Type& PropertyType() const { return m_valueType(); }
    Kind GetKind() const { return m_kind; }
    bool IsAttached() const { return m_kind == Kind::Attached; }
    bool IsDirect() const { return m_kind == Kind::Direct; }
    virtual bool IsReadOnly() const { return false; }
    bool Inherits() const { return m_options.Inherits; }
    BindingMode DefaultBindingMode() const { return m_options.DefaultBindingMode; }

    // The default for objects of type (overrides of that type or its nearest base, else the registered
    // default).
    const Value& GetDefaultValue(const Type& type) const;
    const Value& GetDefaultValue() const;
    // Replaces the default for forType and its subclasses (used in a class's StaticInit).
    void OverrideDefaultValue(const Type& forType, Value value) const;

    // Applies the property's coercion to a value about to become effective; unchanged without one.
    virtual Value Coerce(UIObject& object, const Value& value) const;
    virtual bool HasCoercion() const { return false; }

    // Text to a value of the property's type (see Type::Parse).
    Value ParseValue(std::string_view text) const { return PropertyType().Parse(text); }

    // Runs handler for every change of this property on an object of type forType (or a subclass), after
    // the object's own OnPropertyChanged and before its instance handlers. For the whole process.
    void AddClassHandler(const Type& forType, ChangedHandler handler) const;
    template <class T>
    void AddClassHandler(std::function<void(T& sender, const UIPropertyChangedEventArgs& change)> handler) const {
        AddClassHandler(T::StaticType(),
                        [handler = std::move(handler)](UIObject& sender, const UIPropertyChangedEventArgs& change) {
                            handler(static_cast<T&>(sender), change);
                        });
    }
    // Registers the property for lookups by name on owner (AddOwner of a property another type registered).
    void AddOwner(const Type& owner) const;

    // Layout and drawing of objects of type forType follow this property (see Layoutable and Visual).
    void AffectsMeasure(const Type& forType) const;
    void AffectsArrange(const Type& forType) const;
    void AffectsRender(const Type& forType) const;
    bool AffectsMeasureOf(const Type& type) const;
    bool AffectsArrangeOf(const Type& type) const;
    bool AffectsRenderOf(const Type& type) const;

    // Direct properties: the owner's field.
    virtual Value GetDirect(const UIObject& object) const;
    virtual void SetDirect(UIObject& object, const Value& value) const;

    // Internal: the class handlers of this property applying to type, in registration order.
    void RaiseClassHandlers(UIObject& sender, const UIPropertyChangedEventArgs& change) const;
    Detail::PropertyRuntime& Runtime() const;

protected:
    constexpr Property(const char* name, TypeFn owner, TypeFn valueType, Kind kind, PropertyOptions options)
        : m_name(name), m_owner(owner), m_valueType(valueType), m_kind(kind), m_options(options) {}
    ~Property() = default;

    virtual Value MakeDefaultValue() const = 0;

private:
    const char* m_name;
    TypeFn m_owner;
    TypeFn m_valueType;
    Kind m_kind;
    PropertyOptions m_options;
    mutable std::atomic<Detail::PropertyRuntime*> m_runtime{nullptr};
};

// Lookups by name.
class PropertyRegistry {
public:
    // Registers properties with their owner type (done by the owner's StaticInit).
    static void Register(const Property& property);
    template <class... P>
    static void Register(const P&... properties) {
        (Register(static_cast<const Property&>(properties)), ...);
    }

    // A property of that name registered by type or a base (attached ones only by their full name
    // "Owner.Name"), or null.
    static const Property* FindRegistered(const Type& type, std::string_view name);
    static const Property* FindRegistered(const UIObject& object, std::string_view name);
    // "Grid.Row": the property registered under that owner and name, or null.
    static const Property* FindByFullName(std::string_view fullName);
    // The properties registered by type and its bases (not attached ones), in registration order.
    static std::vector<const Property*> GetRegistered(const Type& type);
    // The attached properties that may be set on objects of type.
    static std::vector<const Property*> GetRegisteredAttached(const Type& type);
    // Every inheriting property registered.
    static std::vector<const Property*> GetInherited();
};

} // namespace Ostrel::UI
