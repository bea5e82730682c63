// PropertyInfo: a compiled binding's record of one bindable property of a plain (view-model) type: its
// getter, its setter (none when read-only), its name (what change notices carry) and its value type. Views
// name records, never look properties up by name.
//
// A table of records is a .def file with one row per property:
//
//   OSTREL_PROPERTY(LayersViewModel, Search, std::shared_ptr<TreeSearchViewModel>, ReadOnly)
//   OSTREL_PROPERTY(TreeSearchViewModel, SearchText, std::string, Writable)
//
// expanded once into a header that only declares the records (OSTREL_PROPERTY_DECLARE) and once into a
// source that defines them against the view-model headers (OSTREL_PROPERTY_DEFINE): a missing member is a
// compile error there, and views include only the declarations. The record of Owner::Name is Owner_Name.
#pragma once

#include "platform/ui/core/Value.h"

#include <string_view>

namespace Ostrel::UI {

struct PropertyInfo {
    using Getter = Value (*)(const Value& source);
    using Setter = void (*)(const Value& source, const Value& value);
    using TypeFn = const Type& (*)();

    // "SearchText"; "Item" for an indexer, "Count" for a collection's count.
    const char* Name;
    Getter Get;
    // Null for a read-only property.
    Setter Set;
    TypeFn ValueType;

    bool CanWrite() const { return Set != nullptr; }
    std::string_view NameView() const { return Name; }
};

namespace Detail {
template <class T>
const Type& PropertyInfoTypeOf() {
    return Type::Of<T>();
}
} // namespace Detail

// The number of items of a collection type T (its Count()), one record per collection type.
template <class T>
const PropertyInfo& CountOf() {
    static constexpr PropertyInfo record{"Count",
                                         [](const Value& source) -> Value {
                                             auto owner = source.GetObject<T>();
                                             return owner ? Value(static_cast<std::int32_t>(owner->Count())) : Value();
                                         },
                                         nullptr, &Detail::PropertyInfoTypeOf<std::int32_t>};
    return record;
}

// The item at a constant index of a list (see Path::Indexer): the record names the step "Item".
inline constexpr PropertyInfo IndexerItem{"Item", nullptr, nullptr, nullptr};

} // namespace Ostrel::UI

#define OSTREL_PROPERTY_DECLARE(Owner, Name, Type, Access) extern const ::Ostrel::UI::PropertyInfo Owner##_##Name;

#define OSTREL_PROPERTY_GETTER(Owner, Name)                                        \
    [](const ::Ostrel::UI::Value& source) -> ::Ostrel::UI::Value {                 \
        auto owner = source.GetObject<Owner>();                                    \
        return owner ? ::Ostrel::UI::Value(owner->Name()) : ::Ostrel::UI::Value(); \
    }
#define OSTREL_PROPERTY_SETTER_Writable(Owner, Name, Type)                               \
    [](const ::Ostrel::UI::Value& source, const ::Ostrel::UI::Value& value) {            \
        if (auto owner = source.GetObject<Owner>()) owner->Set##Name(value.Get<Type>()); \
    }
#define OSTREL_PROPERTY_SETTER_ReadOnly(Owner, Name, Type) nullptr

#define OSTREL_PROPERTY_DEFINE(Owner, Name, Type, Access)                                                         \
    constinit const ::Ostrel::UI::PropertyInfo Owner##_##Name{#Name, OSTREL_PROPERTY_GETTER(Owner, Name),         \
                                                              OSTREL_PROPERTY_SETTER_##Access(Owner, Name, Type), \
                                                              &::Ostrel::UI::Detail::PropertyInfoTypeOf<Type>};
