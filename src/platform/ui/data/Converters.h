// Value converters of bindings: one value, or several for a multi-binding, into what the target needs and
// back. The parameter is the binding's converter parameter (text written in markup, or any value).
#pragma once

#include "platform/ui/core/Value.h"

#include <memory>
#include <vector>

namespace Ostrel::UI {

class IValueConverter {
public:
    virtual ~IValueConverter() = default;
    virtual Value Convert(const Value& value, const Type& targetType, const Value& parameter) = 0;
    virtual Value ConvertBack(const Value& value, const Type& targetType, const Value& parameter) = 0;
};

class IMultiValueConverter {
public:
    virtual ~IMultiValueConverter() = default;
    virtual Value Convert(const std::vector<Value>& values, const Type& targetType, const Value& parameter) = 0;
};

using ValueConverterPtr = std::shared_ptr<IValueConverter>;
using MultiValueConverterPtr = std::shared_ptr<IMultiValueConverter>;

// A converter for one direction only: ConvertBack is a NotSupportedException.
class OneWayValueConverter : public IValueConverter {
public:
    Value ConvertBack(const Value& value, const Type& targetType, const Value& parameter) override;
};

// The stock converters.
struct BoolConverters {
    // True when every value is true, false when all are booleans and one is false; unset when a value is not a
    // boolean.
    static const MultiValueConverterPtr& And();
    // True when one value is true, false when all are false; unset when a value is not a boolean.
    static const MultiValueConverterPtr& Or();
    static const ValueConverterPtr& Not();
};
struct BoolNullableConverters {
    // True only when every value is true; a null counts as false; unset for a value neither boolean nor null.
    static const MultiValueConverterPtr& And();
};
struct ObjectConverters {
    static const ValueConverterPtr& IsNull();
    static const ValueConverterPtr& IsNotNull();
};
struct StringConverters {
    static const ValueConverterPtr& IsNotNullOrEmpty();
    static const ValueConverterPtr& IsNullOrEmpty();
};

// ---- Converters views put on bindings

// value + integer parameter, for a double value; otherwise the value unchanged.
class AddConverter final : public OneWayValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
};
class SubtractConverter final : public OneWayValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
};
// value × parameter (invariant culture, thousands separators and exponents allowed), for a double value.
class MultiplyConverter final : public OneWayValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
};
class BoolToObjectConverter final : public OneWayValueConverter {
public:
    Value TrueValue;
    Value FalseValue;
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
};
// Caps preview font sizes: 8 below 8, the size up to 22, then compressed towards 30 at 256.
class FontSizeMaxConverter final : public OneWayValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
};
// "A/B/C" gives "A/B"; no "/" gives "".
class FullGroupedNameToTrimNameConverter final : public OneWayValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
};
// Whether the text holds a "/".
class FullGroupedNameToTrimVisibilityConverter final : public OneWayValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
};
class MoreThanConverter final : public OneWayValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
};
class LessOrEqualThanConverter final : public OneWayValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
};
class NotConverter final : public OneWayValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
};
// A scale as a percentage (ties to even) and back.
class ImageScaleConverter final : public IValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
    Value ConvertBack(const Value& value, const Type& targetType, const Value& parameter) override;
};
class InverseBooleanConverter final : public IValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
    Value ConvertBack(const Value& value, const Type& targetType, const Value& parameter) override;
};
// For radio-style bindings: whether the value equals the parameter; back, the parameter for true.
class IsEnumEqualConverter final : public IValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
    Value ConvertBack(const Value& value, const Type& targetType, const Value& parameter) override;
};
class IsEnumNotEqualConverter final : public IValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
    Value ConvertBack(const Value& value, const Type& targetType, const Value& parameter) override;
};
// Compares the text forms of value and parameter.
class IsEqualConverter final : public IValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
    Value ConvertBack(const Value& value, const Type& targetType, const Value& parameter) override;
};

} // namespace Ostrel::UI
