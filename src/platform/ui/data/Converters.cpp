#include "platform/ui/data/Converters.h"

#include "gfx/SKColor.h"
#include "gfx/SKPath.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/media/Geometry.h"
#include "platform/ui/media/Point.h"
#include "platform/ui/media/Thickness.h"
#include "platform/ui/styling/Style.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <random>
#include <unordered_map>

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

// ---- Converters of the shared resources

namespace Ostrel::UI {

namespace {

std::int32_t ConverterZero() { return 0; }

// The value as exactly a T; null gives fallback; anything else is an InvalidCastException.
template <class T>
std::optional<T> ConverterExact(const Value& value) {
    if (value.IsNull() || value.IsUnset()) return std::nullopt;
    if (const T* v = value.TryGet<T>()) return *v;
    Detail::ThrowInvalidCast(value, Type::Of<T>());
}

bool ConverterEqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string ConverterHex(std::initializer_list<std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (auto b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// One brush per colour for the process; two threads that miss at once may both make one, the later stays.
class BrushCache {
public:
    IBrushPtr Get(std::uint32_t argb) {
        {
            std::lock_guard lock(m_mutex);
            if (auto it = m_brushes.find(argb); it != m_brushes.end()) return it->second;
        }
        IBrushPtr brush = std::make_shared<SolidColorBrush>(Color::FromArgb(argb));
        std::lock_guard lock(m_mutex);
        return m_brushes[argb] = brush;
    }

private:
    std::mutex m_mutex;
    std::unordered_map<std::uint32_t, IBrushPtr> m_brushes;
};

} // namespace

Value LangCodeToLangNativeMenuItemCheckedConverter::Convert(const Value& value, const Type&, const Value& parameter) {
    const auto* code = value.TryGet<std::string>();
    const auto* item = parameter.TryGet<std::string>();
    return Value(code && item && !code->empty() && !item->empty() && ConverterEqualsIgnoringCase(*code, *item));
}

Value ColorByteToDoubleConverter::Convert(const Value& value, const Type&, const Value&) {
    auto channel = ConverterExact<std::uint8_t>(value);
    return channel ? Value(double(*channel)) : Value(ConverterZero());
}

Value ColorByteToDoubleConverter::ConvertBack(const Value& value, const Type&, const Value&) {
    auto number = ConverterExact<double>(value);
    if (!number) return Value(ConverterZero());
    return Value(std::uint8_t(std::int64_t(std::trunc(*number)) & 0xFF));
}

Value ColorByteToPercentageConverter::Convert(const Value& value, const Type&, const Value&) {
    auto channel = ConverterExact<std::uint8_t>(value);
    return channel ? Value(std::nearbyint(double(*channel) * 100 / 255)) : Value(ConverterZero());
}

Value ColorByteToPercentageConverter::ConvertBack(const Value& value, const Type&, const Value&) {
    auto percent = ConverterExact<double>(value);
    if (!percent) return Value(ConverterZero());
    return Value(std::uint8_t(std::int64_t(std::nearbyint(*percent * 2.55)) & 0xFF));
}

Value ColorToHexValueConverter::Convert(const Value& value, const Type&, const Value&) {
    gfx::SKColor color = ConverterExact<gfx::SKColor>(value).value_or(gfx::SKColor());
    if (color.Alpha() == 255) return Value(ConverterHex({color.Red(), color.Green(), color.Blue()}));
    return Value(ConverterHex({color.Alpha(), color.Red(), color.Green(), color.Blue()}));
}

Value ColorToSolidColorBrushConverter::Convert(const Value& value, const Type&, const Value&) {
    auto color = ConverterExact<Color>(value);
    if (!color) return Value();
    return Value(IBrushPtr(std::make_shared<SolidColorBrush>(*color)));
}

Value ColorToSolidColorBrushConverter::ConvertBack(const Value& value, const Type&, const Value&) {
    if (value.IsNull() || value.IsUnset()) return Value();
    auto brush = value.GetObject<SolidColorBrush>();
    if (!brush) Detail::ThrowInvalidCast(value, SolidColorBrush::StaticType());
    return Value(brush->Color());
}

const IBrushPtr& SKColorToBrushConverter::TransparentBrush() {
    static const auto* brush = new IBrushPtr(std::make_shared<SolidColorBrush>(Color::FromArgb(0x00FFFFFF)));
    return *brush;
}

Value SKColorToBrushConverter::Convert(const Value& value, const Type&, const Value&) {
    static auto* cache = new BrushCache();
    const auto* color = value.TryGet<gfx::SKColor>();
    return Value(color ? cache->Get(color->value) : TransparentBrush());
}

Value SKColorToBrushWithoutAlphaConverter::Convert(const Value& value, const Type&, const Value&) {
    static auto* cache = new BrushCache();
    gfx::SKColor color = ConverterExact<gfx::SKColor>(value).value_or(gfx::SKColor());
    return Value(cache->Get(color.value | 0xFF000000u));
}

Value CollaborationColorConverter::Convert(const Value& value, const Type&, const Value&) {
    const auto* index = value.TryGet<std::int32_t>();
    if (!index || *index < 0 || std::size_t(*index) >= m_palette.size()) return Value();
    return Value(m_palette[std::size_t(*index)]);
}

ToastAttentionToBrashConverter::ToastAttentionToBrashConverter() {
    static constexpr std::uint32_t stops[5][2] = {{0xFFFF4B81, 0xFFFF7B4B},
                                                  {0xFF8E6DB6, 0xFFD459B6},
                                                  {0xFFFF7E06, 0xFFFFA500},
                                                  {0xFF657DAB, 0xFF3D8FCA},
                                                  {0xFF2A8E3B, 0xFF72C648}};
    for (const auto& [from, to] : stops) {
        auto brush = std::make_shared<LinearGradientBrush>();
        brush->SetValue(LinearGradientBrush::StartPointProperty, RelativePoint(0, 0.5, RelativeUnit::Relative));
        brush->SetValue(LinearGradientBrush::EndPointProperty, RelativePoint(1, 0.5, RelativeUnit::Relative));
        brush->SetGradientStops({GradientStop{Color::FromArgb(from), 0}, GradientStop{Color::FromArgb(to), 1}});
        m_brushes.push_back(std::move(brush));
    }
}

Value ToastAttentionToBrashConverter::Convert(const Value& value, const Type&, const Value&) {
    if (const auto* attention = value.TryGet<bool>(); attention && *attention) {
        std::mt19937 random{std::random_device{}()};
        std::uniform_int_distribution<int> pick(0, int(m_brushes.size()) - 1);
        int index = pick(random);
        while (index == m_last) index = pick(random);
        m_last = index;
        return Value(m_brushes[std::size_t(index)]);
    }
    Value brush;
    if (Application::Current().Resources().TryGetResource("BlackBrush", Application::Current().ActualThemeVariant(),
                                                          brush))
        return brush;
    return Value::Unset();
}

Value TreeDepthToMarginConverter::Convert(const Value& value, const Type&, const Value&) {
    std::int32_t depth = ConverterExact<std::int32_t>(value).value_or(0);
    return Value(Thickness(8.0 * depth, 0, 0, 0));
}

Value SKPathToGeometryConverter::Convert(const Value& value, const Type&, const Value&) {
    std::shared_ptr<const gfx::SKPath> path;
    if (auto shared = value.GetObject<gfx::SKPath>())
        path = std::move(shared);
    else if (const auto* copy = value.TryGet<gfx::SKPath>())
        path = std::make_shared<gfx::SKPath>(*copy); // shares the path's storage
    if (!path) return Value();
    return Value(std::shared_ptr<Geometry>(std::make_shared<StreamGeometry>(std::move(path))));
}

} // namespace Ostrel::UI
