#include "platform/ui/data/Converters.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/media/Point.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace Ostrel::UI {

Value OneWayValueConverter::ConvertBack(const Value&, const Type&, const Value&) { throw NotSupportedException(""); }

namespace {

class FuncMultiConverter final : public IMultiValueConverter {
public:
    using Fn = Value (*)(const std::vector<Value>&);
    explicit FuncMultiConverter(Fn fn) : m_fn(fn) {}
    Value Convert(const std::vector<Value>& values, const Type&, const Value&) override { return m_fn(values); }

private:
    Fn m_fn;
};

class FuncConverter final : public OneWayValueConverter {
public:
    using Fn = Value (*)(const Value&);
    explicit FuncConverter(Fn fn) : m_fn(fn) {}
    Value Convert(const Value& value, const Type&, const Value&) override { return m_fn(value); }

private:
    Fn m_fn;
};

std::string_view ConvTrim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The text form of a value; none for null.
std::optional<std::string> ConvText(const Value& value) {
    if (!value.HasValue()) return std::nullopt;
    return value.ToString();
}

// 32-bit integer rules: optional sign, blanks around.
std::optional<std::int32_t> ConvParseInt(const Value& parameter) {
    auto text = ConvText(parameter);
    if (!text) return std::nullopt;
    std::string_view t = ConvTrim(*text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    std::int32_t result = 0;
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), result);
    if (error != std::errc() || end != t.data() + t.size() || t.empty()) return std::nullopt;
    return result;
}

// Floating-point rules with thousands separators; with every style: parentheses for a negative number,
// leading or trailing sign, a currency sign.
std::optional<double> ConvParseDouble(std::string_view text, bool everyStyle) {
    std::string_view t = ConvTrim(text);
    bool negative = false;
    if (everyStyle) {
        if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
            negative = true;
            t = ConvTrim(t.substr(1, t.size() - 2));
        }
        if (!t.empty() && (t.back() == '-' || t.back() == '+')) {
            negative ^= t.back() == '-';
            t = ConvTrim(t.substr(0, t.size() - 1));
        }
        if (t.starts_with("\xC2\xA4")) t = ConvTrim(t.substr(2));
    }
    std::string digits;
    for (char c : t) {
        if (c != ',') digits += c;
    }
    if (digits.empty() || digits.find_first_not_of("+-.0123456789eE") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(digits.c_str(), &end);
    if (end != digits.c_str() + digits.size()) return std::nullopt;
    return negative ? -value : value;
}

std::optional<double> ConvDouble(const Value& value) {
    if (const double* d = value.TryGet<double>()) return *d;
    return std::nullopt;
}

Value AllBooleans(const std::vector<Value>& values, bool isAnd) {
    for (const auto& v : values) {
        if (!v.Is<bool>()) return Value::Unset();
    }
    for (const auto& v : values) {
        bool b = v.Get<bool>();
        if (isAnd && !b) return Value(false);
        if (!isAnd && b) return Value(true);
    }
    return Value(isAnd);
}

} // namespace

const MultiValueConverterPtr& BoolConverters::And() {
    static const MultiValueConverterPtr converter = std::make_shared<FuncMultiConverter>(
        [](const std::vector<Value>& values) { return AllBooleans(values, true); });
    return converter;
}

const MultiValueConverterPtr& BoolConverters::Or() {
    static const MultiValueConverterPtr converter = std::make_shared<FuncMultiConverter>(
        [](const std::vector<Value>& values) { return AllBooleans(values, false); });
    return converter;
}

const ValueConverterPtr& BoolConverters::Not() {
    static const ValueConverterPtr converter = std::make_shared<FuncConverter>(
        [](const Value& v) { return v.Is<bool>() ? Value(!v.Get<bool>()) : Value::Unset(); });
    return converter;
}

const MultiValueConverterPtr& BoolNullableConverters::And() {
    static const MultiValueConverterPtr converter =
        std::make_shared<FuncMultiConverter>([](const std::vector<Value>& values) {
            for (const auto& v : values) {
                if (!v.IsNull() && !v.Is<bool>()) return Value::Unset();
            }
            for (const auto& v : values) {
                if (v.IsNull() || !v.Get<bool>()) return Value(false);
            }
            return Value(true);
        });
    return converter;
}

const ValueConverterPtr& ObjectConverters::IsNull() {
    static const ValueConverterPtr converter =
        std::make_shared<FuncConverter>([](const Value& v) { return Value(!v.HasValue()); });
    return converter;
}

const ValueConverterPtr& ObjectConverters::IsNotNull() {
    static const ValueConverterPtr converter =
        std::make_shared<FuncConverter>([](const Value& v) { return Value(v.HasValue()); });
    return converter;
}

const ValueConverterPtr& StringConverters::IsNotNullOrEmpty() {
    static const ValueConverterPtr converter = std::make_shared<FuncConverter>([](const Value& v) {
        const std::string* text = v.TryGet<std::string>();
        return Value(text && !text->empty());
    });
    return converter;
}

const ValueConverterPtr& StringConverters::IsNullOrEmpty() {
    static const ValueConverterPtr converter = std::make_shared<FuncConverter>([](const Value& v) {
        const std::string* text = v.TryGet<std::string>();
        return Value(!text || text->empty());
    });
    return converter;
}

// ---- Converters of views

Value AddConverter::Convert(const Value& value, const Type&, const Value& parameter) {
    auto number = ConvDouble(value);
    auto add = ConvParseInt(parameter);
    return number && add ? Value(*number + *add) : value;
}

Value SubtractConverter::Convert(const Value& value, const Type&, const Value& parameter) {
    auto number = ConvDouble(value);
    auto subtract = ConvParseInt(parameter);
    return number && subtract ? Value(*number - *subtract) : value;
}

Value MultiplyConverter::Convert(const Value& value, const Type&, const Value& parameter) {
    auto number = ConvDouble(value);
    auto text = ConvText(parameter);
    if (!number || !text) return value;
    auto factor = ConvParseDouble(*text, true);
    return factor ? Value(*number * *factor) : value;
}

Value BoolToObjectConverter::Convert(const Value& value, const Type&, const Value&) {
    return value.Is<bool>() && value.Get<bool>() ? TrueValue : FalseValue;
}

Value FontSizeMaxConverter::Convert(const Value& value, const Type&, const Value&) {
    auto x = ConvDouble(value);
    if (!x) return Value(std::int32_t(0));
    if (*x < 8) return Value(8.0);
    if (*x < 22) return Value(*x);
    if (*x <= 256) return Value(22 + (*x - 22) / 234 * 8);
    return Value(30.0);
}

Value FullGroupedNameToTrimNameConverter::Convert(const Value& value, const Type&, const Value&) {
    const std::string* text = value.TryGet<std::string>();
    if (!text) return value;
    size_t slash = text->rfind('/');
    return Value(slash == std::string::npos ? std::string() : text->substr(0, slash));
}

Value FullGroupedNameToTrimVisibilityConverter::Convert(const Value& value, const Type&, const Value&) {
    const std::string* text = value.TryGet<std::string>();
    return Value(text && text->find('/') != std::string::npos);
}

Value MoreThanConverter::Convert(const Value& value, const Type&, const Value& parameter) {
    if (const Vector* vector = value.TryGet<Vector>()) {
        if (auto limit = ConvParseInt(parameter)) return Value(vector->Y > *limit);
    }
    if (!value.HasValue()) return Value();
    auto number = ConvParseDouble(value.ToString(), false);
    auto limit = ConvParseInt(parameter);
    if (!number || !limit) return Value();
    return Value(*number > *limit);
}

Value LessOrEqualThanConverter::Convert(const Value& value, const Type&, const Value& parameter) {
    if (!value.HasValue()) return Value();
    auto number = ConvParseDouble(value.ToString(), false);
    auto limit = ConvParseInt(parameter);
    if (!number || !limit) return Value();
    return Value(*number <= *limit);
}

Value NotConverter::Convert(const Value& value, const Type&, const Value&) {
    return Value(!(value.Is<bool>() && value.Get<bool>()));
}

Value ImageScaleConverter::Convert(const Value& value, const Type&, const Value&) {
    auto x = ConvDouble(value);
    return Value(x ? std::nearbyint(*x * 100) : 0.0); // the default rounding mode: ties to even
}

Value ImageScaleConverter::ConvertBack(const Value& value, const Type&, const Value&) {
    auto x = ConvDouble(value);
    return Value(x ? *x * 0.01 : 0.0);
}

Value InverseBooleanConverter::Convert(const Value& value, const Type&, const Value&) {
    return value.Is<bool>() ? Value(!value.Get<bool>()) : Value();
}

Value InverseBooleanConverter::ConvertBack(const Value& value, const Type& type, const Value& parameter) {
    return Convert(value, type, parameter);
}

Value IsEnumEqualConverter::Convert(const Value& value, const Type&, const Value& parameter) {
    if (!value.HasValue()) return Value(false);
    return Value(value.Equals(parameter));
}

Value IsEnumEqualConverter::ConvertBack(const Value& value, const Type&, const Value& parameter) {
    return value.Is<bool>() && value.Get<bool>() ? parameter : Value::DoNothing();
}

Value IsEnumNotEqualConverter::Convert(const Value& value, const Type&, const Value& parameter) {
    if (!value.HasValue()) return Value(false);
    return Value(!value.Equals(parameter));
}

Value IsEnumNotEqualConverter::ConvertBack(const Value& value, const Type&, const Value& parameter) {
    return value.Is<bool>() && value.Get<bool>() ? Value::DoNothing() : parameter;
}

Value IsEqualConverter::Convert(const Value& value, const Type&, const Value& parameter) {
    return Value(ConvText(value) == ConvText(parameter));
}

Value IsEqualConverter::ConvertBack(const Value& value, const Type&, const Value& parameter) {
    return value.Is<bool>() && value.Get<bool>() ? parameter : Value::DoNothing();
}

} // namespace Ostrel::UI
