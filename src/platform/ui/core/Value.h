// Value: a type-erased value that keeps its runtime type (enumerations included), as properties, styles,
// bindings and converters pass values around.
#pragma once

#include "platform/ui/core/Type.h"

#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Ostrel::UI {

namespace Detail {
[[noreturn]] void ThrowInvalidCast(const Value& value, const Type& target);
[[noreturn]] void ThrowNullValue(const Type& target);
} // namespace Detail

// One of: null (no value, "none"), unset (the property keeps whatever else applies: its fallback, a
// lower-priority value, its default), do-nothing (a binding leaves its target alone), or a typed value.
// Objects are held as std::shared_ptr; a null pointer makes a null Value. Cheap to copy for small types
// (copies share nothing; objects share their pointee). Not synchronised; immutable values may be read from
// any thread.
class Value {
public:
    Value() noexcept = default;
    Value(std::nullptr_t) noexcept {}
    Value(const char* text) : Value(std::string(text)) {}
    Value(std::string_view text) : Value(std::string(text)) {}

    template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, Value> && !std::is_same_v<std::remove_cvref_t<T>, std::any> &&
             !std::is_pointer_v<std::remove_cvref_t<T>> && !std::is_array_v<std::remove_cvref_t<T>> &&
             !std::is_same_v<std::remove_cvref_t<T>, std::nullptr_t>) Value(T&& value) {
        using U = std::remove_cvref_t<T>;
        if constexpr (Detail::IsSharedPtr<U>::value) {
            if (!value) return;
            using X = std::remove_cv_t<typename Detail::IsSharedPtr<U>::Element>;
            m_any = std::shared_ptr<X>(std::const_pointer_cast<X>(std::forward<T>(value)));
            m_type = &Type::Of<std::shared_ptr<X>>();
        } else {
            m_any = U(std::forward<T>(value));
            m_type = &Type::Of<U>();
        }
        m_kind = Kind::Typed;
    }

    // The property keeps what else applies (AvaloniaProperty-style "unset").
    static Value Unset() { return Value(Kind::Unset); }
    // A binding's answer that leaves its target unchanged.
    static Value DoNothing() { return Value(Kind::DoNothing); }
    // The value a std::any holds, with its type looked up; an empty any is null. A type never described
    // to the toolkit is held but has no record (its GetType() is null; it compares by identity only).
    static Value FromAny(std::any value);

    bool IsNull() const { return m_kind == Kind::Null; }
    bool IsUnset() const { return m_kind == Kind::Unset; }
    bool IsDoNothing() const { return m_kind == Kind::DoNothing; }
    // A typed value (not null, unset or do-nothing).
    bool HasValue() const { return m_kind == Kind::Typed; }
    // The static type of the value; null unless HasValue() (or for an undescribed type).
    const Type* GetType() const { return m_type; }
    // For UI objects their own class; otherwise GetType().
    const Type* DynamicType() const;
    const std::any& Any() const { return m_any; }

    // Holds exactly a T (for objects: a std::shared_ptr of exactly that element type).
    template <class T>
    bool Is() const {
        return TryGet<T>() != nullptr;
    }
    template <class T>
    const T* TryGet() const {
        if constexpr (std::is_polymorphic_v<T>) {
            auto* p = std::any_cast<std::shared_ptr<T>>(&m_any);
            return p ? p->get() : nullptr;
        } else {
            return std::any_cast<T>(&m_any);
        }
    }
    // The value as a T: exactly a T, an object that is a T (see GetObject), or for a null Value the empty
    // pointer (object types) or std::nullopt. Anything else is an InvalidCastException; null for a value type
    // too.
    template <class T>
    T Get() const {
        if constexpr (std::is_same_v<T, Value>) {
            return *this;
        } else if constexpr (Detail::IsSharedPtr<T>::value) {
            if (!HasValue()) return T();
            auto p = GetObject<typename Detail::IsSharedPtr<T>::Element>();
            if (!p) Detail::ThrowInvalidCast(*this, Type::Of<T>());
            return p;
        } else {
            if (const T* v = std::any_cast<T>(&m_any)) return *v;
            if (!HasValue()) Detail::ThrowNullValue(Type::Of<T>());
            Detail::ThrowInvalidCast(*this, Type::Of<T>());
        }
    }
    // As Get, but fallback instead of an error.
    template <class T>
    T GetOr(T fallback) const {
        if constexpr (Detail::IsSharedPtr<T>::value) {
            auto p = GetObject<typename Detail::IsSharedPtr<T>::Element>();
            return p ? T(std::move(p)) : std::move(fallback);
        } else {
            const T* v = std::any_cast<T>(&m_any);
            return v ? *v : std::move(fallback);
        }
    }
    // The held object as a U: the exact pointer type, or through a polymorphic base the object has (a UI
    // object, a change-notifying object, a collection, a command, a list) when U derives from it. Null when
    // the value holds no such object.
    template <class U>
    std::shared_ptr<U> GetObject() const {
        using X = std::remove_cv_t<U>;
        if (auto* exact = std::any_cast<std::shared_ptr<X>>(&m_any)) return *exact;
        if (!m_type || !m_type->IsObject()) return nullptr;
        if constexpr (std::is_polymorphic_v<X>) {
            std::shared_ptr<X> result;
            (TryRoot<UIObject, X>(result) || TryRoot<INotifyPropertyChanged, X>(result) ||
             TryRoot<INotifyCollectionChanged, X>(result) || TryRoot<ICommand, X>(result) || TryRoot<IList, X>(result));
            return result;
        } else {
            return nullptr;
        }
    }

    // The invariant text form: numbers in the shortest round-trip form, booleans "True"/"False", enumeration
    // member names, types' own text forms; empty for null, "(unset)" and "(do nothing)" for the markers.
    std::string ToString() const;

    // Same kind and, for typed values, equal by the type's equality (numbers numerically, NaN equal to NaN,
    // objects by identity or their own ==).
    bool Equals(const Value& other) const;
    friend bool operator==(const Value& a, const Value& b) { return a.Equals(b); }

private:
    enum class Kind : std::uint8_t { Null, Unset, DoNothing, Typed };
    explicit Value(Kind kind) : m_kind(kind) {}

    template <class R, class X>
    bool TryRoot(std::shared_ptr<X>& result) const {
        if constexpr (std::is_base_of_v<R, X>) {
            std::shared_ptr<R> root;
            if (m_type->Operations().ToRoot && m_type->Operations().ToRoot(m_any, Detail::RootOf<R>::Value, &root)) {
                result = std::dynamic_pointer_cast<X>(root);
                return result != nullptr;
            }
        }
        return false;
    }

    std::any m_any;
    const Type* m_type = nullptr;
    Kind m_kind = Kind::Null;
};

} // namespace Ostrel::UI
