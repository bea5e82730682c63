#include "platform/ui/core/Type.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/core/UIObject.h"
#include "platform/ui/core/Value.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <unordered_map>

namespace Ostrel::UI {

namespace {

struct TypeRegistry {
    std::mutex mutex;
    std::unordered_map<const std::type_info*, Type*> byStored;
    std::unordered_multimap<std::string, Type*> byName;
};

TypeRegistry& TypeRecords() {
    static TypeRegistry* registry = new TypeRegistry(); // lives for the process, as the records do
    return *registry;
}

std::string DemangledName(const std::type_info& info) {
    int status = 0;
    char* name = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : info.name();
    std::free(name);
    return result;
}

std::string_view TrimText(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

template <class T>
T ParseIntegerText(std::string_view text) {
    std::string_view t = TrimText(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    T value{};
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (error == std::errc::result_out_of_range)
        throw OverflowException("Value was either too large or too small for " + std::string(Type::Of<T>().Name()) +
                                ".");
    if (t.empty() || error != std::errc() || end != t.data() + t.size())
        throw FormatException("The input string '" + std::string(text) + "' was not in a correct format.");
    return value;
}

} // namespace

namespace Detail {

std::string FullName(const std::type_info& info) {
    std::string name = DemangledName(info);
    std::string result;
    result.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            result += '.';
            ++i;
        } else {
            result += name[i];
        }
    }
    return result;
}

std::string ShortName(const std::type_info& info) {
    std::string full = DemangledName(info);
    // The last component outside template arguments.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return full.substr(start);
}

std::string FormatDouble(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

std::any ParseBool(std::string_view text) {
    std::string_view t = TrimText(text);
    if (EqualsIgnoringCase(t, "true")) return true;
    if (EqualsIgnoringCase(t, "false")) return false;
    throw FormatException("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
}

std::any ParseInt32(std::string_view text) { return ParseIntegerText<std::int32_t>(text); }
std::any ParseInt64(std::string_view text) { return ParseIntegerText<std::int64_t>(text); }
std::any ParseUInt32(std::string_view text) { return ParseIntegerText<std::uint32_t>(text); }

std::any ParseDouble(std::string_view text) {
    std::string_view t = TrimText(text);
    if (t == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (t == "Infinity" || t == "+Infinity") return std::numeric_limits<double>::infinity();
    if (t == "-Infinity") return -std::numeric_limits<double>::infinity();
    // Invariant form: an optional sign, digits with thousands separators, a point, an exponent.
    std::string digits;
    digits.reserve(t.size());
    for (char c : t) {
        if (c != ',') digits += c;
    }
    std::string_view d = digits;
    if (!d.empty() && d.front() == '+') d.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(d.data(), d.data() + d.size(), value);
    if (d.empty() || error != std::errc() || end != d.data() + d.size() || (!t.empty() && t.front() == ','))
        throw FormatException("The input string '" + std::string(text) + "' was not in a correct format.");
    return value;
}

std::any ParseFloat(std::string_view text) { return float(std::any_cast<double>(ParseDouble(text))); }

void ThrowBadEnumText(const Type& type, std::string_view text) {
    throw ArgumentException("Requested value '" + std::string(text) + "' was not found in " + type.Name() + ".");
}

std::int64_t ParseEnumText(const Type& type, std::string_view text) {
    std::string_view t = TrimText(text);
    if (t.empty()) throw ArgumentException("Must specify valid information for parsing in the string.", "value");
    auto parseOne = [&type, text](std::string_view part) -> std::int64_t {
        part = TrimText(part);
        if (!part.empty() &&
            (part.front() == '-' || part.front() == '+' || (part.front() >= '0' && part.front() <= '9')))
            return ParseIntegerText<std::int64_t>(part);
        for (const EnumMember& m : type.EnumMembers()) {
            if (m.Name == part) return m.Value;
        }
        ThrowBadEnumText(type, text);
    };
    std::int64_t result = 0;
    size_t start = 0;
    for (;;) {
        size_t comma = t.find(',', start);
        std::int64_t v =
            parseOne(t.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        result |= v;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return result;
}

const Type* DynamicTypeOfUIObject(const UIObject* object) { return object ? &object->GetType() : nullptr; }

Type* RegisterType(Type::Init init) {
    auto* type = new Type(std::move(init)); // lives for the process
    auto& registry = TypeRecords();
    std::lock_guard lock(registry.mutex);
    if (type->StoredType()) registry.byStored.emplace(type->StoredType(), type);
    registry.byName.emplace(type->Name(), type);
    if (type->FullName() != type->Name()) registry.byName.emplace(type->FullName(), type);
    return type;
}

const Type& AnyType() {
    static const Type* const record = [] {
        Type::Init init;
        init.Name = "Object";
        init.FullName = "System.Object";
        init.TypeKind = Type::Kind::Any;
        return RegisterType(std::move(init));
    }();
    return *record;
}

void ThrowInvalidCast(const Value& value, const Type& target) {
    const Type* from = value.GetType();
    throw InvalidCastException("Unable to cast object of type '" + (from ? from->FullName() : std::string("null")) +
                               "' to type '" + target.FullName() + "'.");
}

void ThrowNullValue(const Type& target) { throw NullReferenceException(target.FullName()); }

} // namespace Detail

Type::Type(Init init) : m_init(std::move(init)) {}

bool Type::IsValueType() const {
    switch (m_init.TypeKind) {
        case Kind::Boolean:
        case Kind::Integer:
        case Kind::Floating:
        case Kind::Enum:
        case Kind::Struct: return true;
        default: return false;
    }
}

bool Type::IsSubclassOf(const Type& other) const {
    for (const Type* t = m_init.Base; t; t = t->BaseType()) {
        if (t == &other) return true;
    }
    return false;
}

bool Type::IsAssignableFrom(const Type& other) const {
    if (&other == this || IsAny()) return true;
    if (other.IsSubclassOf(*this)) return true;
    // This type is one of the root interfaces (ICommand, INotifyPropertyChanged, ...) and other implements it.
    return m_init.RootSelf >= 0 && other.IsRoot(ObjectRoot(m_init.RootSelf));
}

bool Type::IsInstanceOfType(const Value& value) const {
    if (IsAny()) return true;
    if (value.IsNull()) return !IsValueType();
    if (!value.HasValue()) return false;
    const Type* type = value.GetType();
    if (!type) return false;
    if (IsAssignableFrom(*type)) return true;
    // An object held through one of its bases may still be of this type (a UI object, by its class).
    const Type* dynamic = value.DynamicType();
    return dynamic && dynamic != type && IsAssignableFrom(*dynamic);
}

std::span<const EnumMember> Type::EnumMembers() const {
    if (!m_init.Enum) return {};
    return m_init.Enum->Members;
}

std::string Type::EnumName(std::int64_t value) const {
    for (const EnumMember& m : EnumMembers()) {
        if (m.Value == value) return std::string(m.Name);
    }
    if (IsFlagsEnum() && value != 0) {
        std::string text;
        std::int64_t rest = value;
        for (const EnumMember& m : EnumMembers()) {
            if (m.Value != 0 && (rest & m.Value) == m.Value) {
                if (!text.empty()) text += ", ";
                text += m.Name;
                rest &= ~m.Value;
            }
        }
        if (rest == 0) return text;
    }
    return std::to_string(value);
}

Value Type::Parse(std::string_view text) const {
    if (IsAny()) return Value(std::string(text));
    if (!m_init.Operations.Parse) throw NotSupportedException("Cannot convert text to " + FullName() + ".");
    return Value::FromAny(m_init.Operations.Parse(text));
}

const Type* Type::FromStored(const std::type_info& stored) {
    if (stored == typeid(void)) return nullptr;
    auto& registry = TypeRecords();
    std::lock_guard lock(registry.mutex);
    auto it = registry.byStored.find(&stored);
    if (it != registry.byStored.end()) return it->second;
    // type_info objects of one type may differ across shared objects; compare by name then.
    for (auto& [info, type] : registry.byStored) {
        if (*info == stored) return type;
    }
    return nullptr;
}

const Type* Type::FindByName(std::string_view name) {
    auto& registry = TypeRecords();
    std::lock_guard lock(registry.mutex);
    auto it = registry.byName.find(std::string(name));
    return it == registry.byName.end() ? nullptr : it->second;
}

} // namespace Ostrel::UI
