// Runtime type records of the UI toolkit: what a property's value type is, what type a Value holds, the
// class chain of UI objects (for style keys and derived-type tests), enumeration members (for text
// conversion) and how a value is read from text.
#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Ostrel {
class INotifyPropertyChanged;
class INotifyCollectionChanged;
class ICommand;
class IList;
} // namespace Ostrel

namespace Ostrel::UI {

class Type;
class UIObject;
class Value;

// The polymorphic bases through which a Value holding an object can be read as another type it derives
// from (see Value::GetObject).
enum class ObjectRoot : std::uint8_t { UIObject, NotifyPropertyChanged, NotifyCollectionChanged, Command, List };
inline constexpr int ObjectRootCount = 5;

struct EnumMember {
    std::string_view Name;
    std::int64_t Value;
};

// Describes an enumeration for text conversion: found by argument-dependent lookup as
// DescribeEnum(E{}) (see OSTREL_UI_ENUM). Enumerations without one convert through their numbers.
struct EnumDescription {
    std::vector<EnumMember> Members;
    // Values combine with "|"; text may list several names separated by commas.
    bool IsFlags = false;
};

namespace Detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class X>
struct IsSharedPtr<std::shared_ptr<X>> : std::true_type {
    using Element = X;
};

template <class T>
concept HasStaticType = requires {
    { T::StaticType() } -> std::same_as<const Type&>;
};

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E e) {
    { DescribeEnum(e) } -> std::same_as<const EnumDescription&>;
};

template <class T>
concept Parsable = requires(std::string_view text) {
    { T::Parse(text) } -> std::convertible_to<T>;
};

template <class X>
concept ParsableObject = requires(std::string_view text) {
    { X::Parse(text) } -> std::convertible_to<std::shared_ptr<X>>;
};

template <class T>
concept EqualityComparable = requires(const T& a, const T& b) {
    { a == b } -> std::convertible_to<bool>;
};

template <class T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

} // namespace Detail

// One record per type; compare by address. Records are made on first use and live for the process.
class Type {
public:
    enum class Kind : std::uint8_t {
        // Any value at all: the type of untyped properties (DataContext, Tag, Content).
        Any,
        Boolean,
        Integer,
        Floating,
        Enum,
        String,
        // A plain value type (a struct): cannot hold null.
        Struct,
        // An object held through std::shared_ptr: may be null.
        Object,
    };

    // The operations a Value needs on what it holds (std::any of the stored C++ type).
    struct Ops {
        bool (*Equals)(const std::any& a, const std::any& b) = nullptr;
        std::string (*ToText)(const std::any& a) = nullptr;
        // Null when the type cannot be read from text.
        std::any (*Parse)(std::string_view text) = nullptr;
        // Enumerations: their number, and the value of a number.
        std::int64_t (*ToInteger)(const std::any& a) = nullptr;
        std::any (*FromInteger)(std::int64_t v) = nullptr;
        // Objects: writes the held pointer as std::shared_ptr<root> into out; false when it is no such root.
        bool (*ToRoot)(const std::any& a, ObjectRoot root, void* out) = nullptr;
        // Objects: the dynamic type (for UI objects their class; otherwise the static type).
        const Type* (*DynamicType)(const std::any& a) = nullptr;
        // Objects: the pointer is empty.
        bool (*IsNull)(const std::any& a) = nullptr;
    };

    struct Init {
        std::string Name;
        std::string FullName;
        Kind TypeKind = Kind::Struct;
        const Type* Base = nullptr;
        const std::type_info* StoredType = nullptr;
        Ops Operations;
        const EnumDescription* Enum = nullptr;
        std::uint8_t Roots = 0; // bit per ObjectRoot
        // The root this type is itself, or -1.
        std::int8_t RootSelf = -1;
        bool IsAbstract = false;
    };

    explicit Type(Init init);
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;

    // The short name ("Double", "Thickness", "Border").
    const std::string& Name() const { return m_init.Name; }
    // The name with its namespace, dot-separated ("System.Double", "Ostrel.UI.Thickness").
    const std::string& FullName() const { return m_init.FullName; }
    Kind GetKind() const { return m_init.TypeKind; }
    bool IsEnum() const { return m_init.TypeKind == Kind::Enum; }
    bool IsObject() const { return m_init.TypeKind == Kind::Object; }
    bool IsAny() const { return m_init.TypeKind == Kind::Any; }
    // Cannot hold null: booleans, numbers, enumerations and structs.
    bool IsValueType() const;
    bool IsAbstract() const { return m_init.IsAbstract; }
    // For UI classes: the class this one derives from.
    const Type* BaseType() const { return m_init.Base; }
    // The C++ type a Value of this type stores (std::shared_ptr<X> for objects).
    const std::type_info* StoredType() const { return m_init.StoredType; }
    const Ops& Operations() const { return m_init.Operations; }
    bool IsRoot(ObjectRoot root) const { return (m_init.Roots >> int(root)) & 1; }

    // This type is other, a base of other (UI classes), the untyped Any, or a root interface other derives
    // from.
    bool IsAssignableFrom(const Type& other) const;
    // A strict subclass test along the class chain.
    bool IsSubclassOf(const Type& other) const;
    // Whether value may be stored in a property of this type: null for non-value types, or a value whose
    // (dynamic) type is assignable.
    bool IsInstanceOfType(const Value& value) const;

    // ---- Enumerations
    std::span<const EnumMember> EnumMembers() const;
    bool IsFlagsEnum() const { return m_init.Enum && m_init.Enum->IsFlags; }
    // The member name of a value ("Left"); flags combine as "Left, Top"; a value without name is its number.
    std::string EnumName(std::int64_t value) const;

    // ---- Text
    bool CanParse() const { return m_init.Operations.Parse != nullptr || IsAny(); }
    // The value written as text: FormatException (or the type's own error) when the text is not one,
    // NotSupportedException when the type has no text form. Enumerations take member names (letter case
    // significant) or numbers. Any gives the text itself.
    Value Parse(std::string_view text) const;

    // The record of T (std::shared_ptr<X> and a polymorphic X share one record).
    template <class T>
    static const Type& Of();
    // The record of the type a std::any holds; null for an empty any or a type never described.
    static const Type* FromStored(const std::type_info& stored);
    // Every described type whose short or full name is name (UI classes, enumerations, structs).
    static const Type* FindByName(std::string_view name);

    // Builds the record of a UI class (used by OSTREL_UI_OBJECT).
    template <class T>
    static Type* MakeClass(std::string_view name, const Type* base);

private:
    Init m_init;
};

namespace Detail {

std::string ShortName(const std::type_info& info);
std::string FullName(const std::type_info& info);
std::string FormatDouble(double value);
std::any ParseBool(std::string_view text);
std::any ParseInt32(std::string_view text);
std::any ParseInt64(std::string_view text);
std::any ParseUInt32(std::string_view text);
std::any ParseDouble(std::string_view text);
std::any ParseFloat(std::string_view text);
[[noreturn]] void ThrowBadEnumText(const Type& type, std::string_view text);
std::int64_t ParseEnumText(const Type& type, std::string_view text);

template <class R>
struct RootOf;
template <>
struct RootOf<UIObject> {
    static constexpr ObjectRoot Value = ObjectRoot::UIObject;
};
template <>
struct RootOf<INotifyPropertyChanged> {
    static constexpr ObjectRoot Value = ObjectRoot::NotifyPropertyChanged;
};
template <>
struct RootOf<INotifyCollectionChanged> {
    static constexpr ObjectRoot Value = ObjectRoot::NotifyCollectionChanged;
};
template <>
struct RootOf<ICommand> {
    static constexpr ObjectRoot Value = ObjectRoot::Command;
};
template <>
struct RootOf<IList> {
    static constexpr ObjectRoot Value = ObjectRoot::List;
};

template <class R, class X>
bool CastToRoot(const std::shared_ptr<X>& p, ObjectRoot root, void* out) {
    if constexpr (std::is_base_of_v<R, X> || std::is_same_v<R, X>) {
        if (root == RootOf<R>::Value) {
            *static_cast<std::shared_ptr<R>*>(out) = p;
            return true;
        }
    }
    return false;
}

template <class X>
bool ObjectToRoot(const std::any& a, ObjectRoot root, void* out) {
    const auto& p = std::any_cast<const std::shared_ptr<X>&>(a);
    return CastToRoot<UIObject>(p, root, out) || CastToRoot<INotifyPropertyChanged>(p, root, out) ||
           CastToRoot<INotifyCollectionChanged>(p, root, out) || CastToRoot<ICommand>(p, root, out) ||
           CastToRoot<IList>(p, root, out);
}

template <class X>
constexpr std::int8_t RootSelfOf() {
    if constexpr (std::is_same_v<X, UIObject>) return std::int8_t(ObjectRoot::UIObject);
    if constexpr (std::is_same_v<X, INotifyPropertyChanged>) return std::int8_t(ObjectRoot::NotifyPropertyChanged);
    if constexpr (std::is_same_v<X, INotifyCollectionChanged>) return std::int8_t(ObjectRoot::NotifyCollectionChanged);
    if constexpr (std::is_same_v<X, ICommand>) return std::int8_t(ObjectRoot::Command);
    if constexpr (std::is_same_v<X, IList>) return std::int8_t(ObjectRoot::List);
    return -1;
}

template <class X>
constexpr std::uint8_t RootBits() {
    std::uint8_t bits = 0;
    auto add = [&bits]<class R>(R*) {
        if constexpr (std::is_base_of_v<R, X> || std::is_same_v<R, X>)
            bits |= std::uint8_t(1u << int(RootOf<R>::Value));
    };
    add(static_cast<UIObject*>(nullptr));
    add(static_cast<INotifyPropertyChanged*>(nullptr));
    add(static_cast<INotifyCollectionChanged*>(nullptr));
    add(static_cast<ICommand*>(nullptr));
    add(static_cast<IList*>(nullptr));
    return bits;
}

const Type* DynamicTypeOfUIObject(const UIObject* object);

template <class X>
Type::Init ObjectInit(std::string name, std::string fullName, const Type* base) {
    Type::Init init;
    init.Name = std::move(name);
    init.FullName = std::move(fullName);
    init.TypeKind = Type::Kind::Object;
    init.Base = base;
    init.StoredType = &typeid(std::shared_ptr<X>);
    init.Roots = RootBits<X>();
    init.RootSelf = RootSelfOf<X>();
    init.IsAbstract = std::is_abstract_v<X>;
    init.Operations.Equals = [](const std::any& a, const std::any& b) {
        const auto& pa = std::any_cast<const std::shared_ptr<X>&>(a);
        const auto* pb = std::any_cast<std::shared_ptr<X>>(&b);
        if (!pb) return false;
        if (pa == *pb) return true;
        if constexpr (!std::is_abstract_v<X> && EqualityComparable<X>) {
            if (pa && *pb) return *pa == **pb;
        }
        return false;
    };
    init.Operations.ToText = [](const std::any& a) -> std::string {
        const auto& p = std::any_cast<const std::shared_ptr<X>&>(a);
        if constexpr (HasToString<X>) {
            if (p) return p->ToString();
        }
        return p ? ShortName(typeid(*p)) : std::string();
    };
    if constexpr (ParsableObject<X>) {
        init.Operations.Parse = [](std::string_view text) -> std::any { return std::shared_ptr<X>(X::Parse(text)); };
    }
    init.Operations.ToRoot = &ObjectToRoot<X>;
    init.Operations.IsNull = [](const std::any& a) { return !std::any_cast<const std::shared_ptr<X>&>(a); };
    init.Operations.DynamicType = [](const std::any& a) -> const Type* {
        if constexpr (std::is_base_of_v<UIObject, X>) {
            return DynamicTypeOfUIObject(std::any_cast<const std::shared_ptr<X>&>(a).get());
        } else {
            return nullptr;
        }
    };
    return init;
}

template <class T>
Type::Init ValueInit() {
    Type::Init init;
    init.StoredType = &typeid(T);
    if constexpr (std::is_same_v<T, bool>) {
        init.Name = "Boolean";
        init.FullName = "System.Boolean";
        init.TypeKind = Type::Kind::Boolean;
        init.Operations.Parse = &ParseBool;
    } else if constexpr (std::is_same_v<T, std::string>) {
        init.Name = "String";
        init.FullName = "System.String";
        init.TypeKind = Type::Kind::String;
        init.Operations.Parse = [](std::string_view text) -> std::any { return std::string(text); };
    } else if constexpr (std::is_same_v<T, double>) {
        init.Name = "Double";
        init.FullName = "System.Double";
        init.TypeKind = Type::Kind::Floating;
        init.Operations.Parse = &ParseDouble;
    } else if constexpr (std::is_same_v<T, float>) {
        init.Name = "Single";
        init.FullName = "System.Single";
        init.TypeKind = Type::Kind::Floating;
        init.Operations.Parse = &ParseFloat;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        init.Name = "Int32";
        init.FullName = "System.Int32";
        init.TypeKind = Type::Kind::Integer;
        init.Operations.Parse = &ParseInt32;
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        init.Name = "Int64";
        init.FullName = "System.Int64";
        init.TypeKind = Type::Kind::Integer;
        init.Operations.Parse = &ParseInt64;
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        init.Name = "UInt32";
        init.FullName = "System.UInt32";
        init.TypeKind = Type::Kind::Integer;
        init.Operations.Parse = &ParseUInt32;
    } else if constexpr (std::is_enum_v<T>) {
        init.Name = ShortName(typeid(T));
        init.FullName = FullName(typeid(T));
        init.TypeKind = Type::Kind::Enum;
        if constexpr (DescribedEnum<T>) init.Enum = &DescribeEnum(T{});
        init.Operations.ToInteger = [](const std::any& a) {
            return static_cast<std::int64_t>(std::any_cast<const T&>(a));
        };
        init.Operations.FromInteger = [](std::int64_t v) -> std::any { return static_cast<T>(v); };
        init.Operations.Parse = [](std::string_view text) -> std::any {
            return static_cast<T>(ParseEnumText(Type::Of<T>(), text));
        };
    } else {
        init.Name = ShortName(typeid(T));
        init.FullName = FullName(typeid(T));
        init.TypeKind = Type::Kind::Struct;
        if constexpr (Parsable<T>) {
            init.Operations.Parse = [](std::string_view text) -> std::any { return T(T::Parse(text)); };
        }
    }
    if constexpr (std::is_floating_point_v<T>) {
        // Numerically equal (0 equals -0) or both NaN: setting the same number twice changes nothing.
        init.Operations.Equals = [](const std::any& a, const std::any& b) {
            const T* y = std::any_cast<T>(&b);
            if (!y) return false;
            T x = std::any_cast<T>(a);
            return x == *y || (x != x && *y != *y);
        };
        init.Operations.ToText = [](const std::any& a) { return FormatDouble(double(std::any_cast<T>(a))); };
    } else {
        init.Operations.Equals = [](const std::any& a, const std::any& b) {
            const T* y = std::any_cast<T>(&b);
            if constexpr (EqualityComparable<T>) {
                return y && std::any_cast<const T&>(a) == *y;
            } else {
                return false;
            }
        };
        init.Operations.ToText = [](const std::any& a) -> std::string {
            const T& v = std::any_cast<const T&>(a);
            if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_enum_v<T>) {
                return Type::Of<T>().EnumName(static_cast<std::int64_t>(v));
            } else if constexpr (std::is_integral_v<T>) {
                return std::to_string(v);
            } else if constexpr (HasToString<T>) {
                return v.ToString();
            } else {
                return ShortName(typeid(T));
            }
        };
    }
    return init;
}

Type* RegisterType(Type::Init init);

// The record of Any (untyped).
const Type& AnyType();

template <class X>
const Type& ObjectTypeOf() {
    if constexpr (HasStaticType<X>) {
        return X::StaticType();
    } else {
        static const Type* const record =
            RegisterType(ObjectInit<X>(ShortName(typeid(X)), FullName(typeid(X)), nullptr));
        return *record;
    }
}

} // namespace Detail

template <class T>
const Type& Type::Of() {
    using U = std::remove_cv_t<std::remove_reference_t<T>>;
    if constexpr (Detail::IsSharedPtr<U>::value) {
        // Objects travel as std::shared_ptr, polymorphic or not.
        return Detail::ObjectTypeOf<std::remove_cv_t<typename Detail::IsSharedPtr<U>::Element>>();
    } else if constexpr (std::is_same_v<U, Value>) {
        return Detail::AnyType();
    } else if constexpr (Detail::HasStaticType<U> || std::is_polymorphic_v<U>) {
        return Detail::ObjectTypeOf<U>();
    } else {
        static const Type* const record = Detail::RegisterType(Detail::ValueInit<U>());
        return *record;
    }
}

template <class T>
Type* Type::MakeClass(std::string_view name, const Type* base) {
    return Detail::RegisterType(Detail::ObjectInit<T>(std::string(name), Detail::FullName(typeid(T)), base));
}

} // namespace Ostrel::UI

// ---- Enumeration descriptions
//
//   enum class HorizontalAlignment : int32_t { Stretch, Left, Center, Right };
//   OSTREL_UI_ENUM(HorizontalAlignment, Stretch, Left, Center, Right)
//
// at namespace scope, in the enumeration's namespace, after its definition (up to 256 members; values come
// from the enumeration itself, so explicit values are fine). OSTREL_UI_FLAGS is the same for flag sets.
#define OSTREL_UI_PARENS ()
#define OSTREL_UI_EXPAND(...) OSTREL_UI_EXPAND4(OSTREL_UI_EXPAND4(OSTREL_UI_EXPAND4(OSTREL_UI_EXPAND4(__VA_ARGS__))))
#define OSTREL_UI_EXPAND4(...) OSTREL_UI_EXPAND3(OSTREL_UI_EXPAND3(OSTREL_UI_EXPAND3(OSTREL_UI_EXPAND3(__VA_ARGS__))))
#define OSTREL_UI_EXPAND3(...) OSTREL_UI_EXPAND2(OSTREL_UI_EXPAND2(OSTREL_UI_EXPAND2(OSTREL_UI_EXPAND2(__VA_ARGS__))))
#define OSTREL_UI_EXPAND2(...) OSTREL_UI_EXPAND1(OSTREL_UI_EXPAND1(OSTREL_UI_EXPAND1(OSTREL_UI_EXPAND1(__VA_ARGS__))))
#define OSTREL_UI_EXPAND1(...) __VA_ARGS__
#define OSTREL_UI_ENUM_ENTRY(E, m) ::Ostrel::UI::EnumMember{#m, static_cast<std::int64_t>(E::m)},
#define OSTREL_UI_FOR_EACH(E, ...) __VA_OPT__(OSTREL_UI_EXPAND(OSTREL_UI_FOR_EACH_HELPER(E, __VA_ARGS__)))
#define OSTREL_UI_FOR_EACH_HELPER(E, a1, ...) \
    OSTREL_UI_ENUM_ENTRY(E, a1) __VA_OPT__(OSTREL_UI_FOR_EACH_AGAIN OSTREL_UI_PARENS(E, __VA_ARGS__))
#define OSTREL_UI_FOR_EACH_AGAIN() OSTREL_UI_FOR_EACH_HELPER

#define OSTREL_UI_DESCRIBE(E, flags, ...)                                                                    \
    inline const ::Ostrel::UI::EnumDescription& DescribeEnum(E) {                                            \
        static const ::Ostrel::UI::EnumDescription description{{OSTREL_UI_FOR_EACH(E, __VA_ARGS__)}, flags}; \
        return description;                                                                                  \
    }
#define OSTREL_UI_ENUM(E, ...) OSTREL_UI_DESCRIBE(E, false, __VA_ARGS__)
#define OSTREL_UI_FLAGS(E, ...) OSTREL_UI_DESCRIBE(E, true, __VA_ARGS__)

// ---- UI classes
//
//   class Border : public Decorator {
//       OSTREL_UI_OBJECT(Border, Decorator)
//   ...
// gives the class its record (Border::StaticType(), GetType()) and runs Border::StaticInit() once when the
// record is first asked for, after the base class's. StaticInit is where a class adds itself as owner of
// properties, overrides their defaults and registers class handlers; the class defines it (it may be empty).
#define OSTREL_UI_OBJECT(Self, Parent)                                                                               \
public:                                                                                                              \
    using BaseClass = Parent;                                                                                        \
    static const ::Ostrel::UI::Type& StaticType() {                                                                  \
        static ::Ostrel::UI::Type* const record = ::Ostrel::UI::Type::MakeClass<Self>(#Self, &Parent::StaticType()); \
        static std::atomic<int> state{0};                                                                            \
        if (state.load(std::memory_order_acquire) == 0 && state.exchange(1) == 0) Self::StaticInit();                \
        return *record;                                                                                              \
    }                                                                                                                \
    const ::Ostrel::UI::Type& GetType() const override { return StaticType(); }                                      \
                                                                                                                     \
private:                                                                                                             \
    static void StaticInit();

// In the class's source file: defines StaticInit (the body follows) and makes sure the class is described
// before main runs, so that lookups by name find its properties.
#define OSTREL_UI_OBJECT_IMPL(Self)                                                   \
    [[maybe_unused]] static const bool s_describe##Self = (Self::StaticType(), true); \
    void Self::StaticInit()
