// Value converters of bindings: one value, or several for a multi-binding, into what the target needs and
// back. The parameter is the binding's converter parameter (text written in markup, or any value).
#pragma once

#include "platform/ui/core/Value.h"
#include "platform/ui/media/Brush.h"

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

// ---- Converters of the shared resources (languages, colours, trees, toasts)
//
// Type tests are exact: a value of another type than the one named does not match.

// Whether the language code (value) equals the menu item's code (parameter), ignoring ASCII case; false when
// either is missing or empty.
class LangCodeToLangNativeMenuItemCheckedConverter final : public OneWayValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
};

// A colour channel (std::uint8_t) as a double and back (the fraction dropped, the low 8 bits kept). Null gives
// the 32-bit integer 0 both ways; another type is an InvalidCastException.
class ColorByteToDoubleConverter final : public IValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
    Value ConvertBack(const Value& value, const Type& targetType, const Value& parameter) override;
};

// A colour channel as a whole percentage (ties to even; 128 gives 50) and back (round(p × 2.55), low 8 bits).
// Null gives the 32-bit integer 0 both ways; another type is an InvalidCastException.
class ColorByteToPercentageConverter final : public IValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
    Value ConvertBack(const Value& value, const Type& targetType, const Value& parameter) override;
};

// An SKColor as upper-case hexadecimal without "#": RRGGBB when opaque, else AARRGGBB. Null reads as the
// colour 0; another type is an InvalidCastException.
class ColorToHexValueConverter final : public OneWayValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
};

// A UI colour as a new solid brush (opacity 1) and back. Null gives null; another type is an
// InvalidCastException.
class ColorToSolidColorBrushConverter final : public IValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
    Value ConvertBack(const Value& value, const Type& targetType, const Value& parameter) override;
};

// An SKColor as a solid brush, one per distinct colour for the whole process (thread-safe); anything else
// gives the shared transparent brush.
class SKColorToBrushConverter final : public OneWayValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
    // The transparent brush every non-colour converts to.
    static const IBrushPtr& TransparentBrush();
};

// As SKColorToBrushConverter, with the colour made opaque; null reads as the colour 0, another type is an
// InvalidCastException.
class SKColorToBrushWithoutAlphaConverter final : public OneWayValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
};

// A collaborator's colour index (32-bit integer) as the palette brush at that index; null for an index
// outside the palette or a value that is not an integer.
class CollaborationColorConverter final : public OneWayValueConverter {
public:
    explicit CollaborationColorConverter(std::vector<IBrushPtr> palette) : m_palette(std::move(palette)) {}
    const std::vector<IBrushPtr>& Palette() const { return m_palette; }
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;

private:
    std::vector<IBrushPtr> m_palette;
};

// For a toast that asks for attention (true): one of five gradient brushes, never the same twice in a row;
// otherwise the application resource "BlackBrush" (unset when there is none). UI thread.
class ToastAttentionToBrashConverter final : public OneWayValueConverter {
public:
    ToastAttentionToBrashConverter();
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
    const std::vector<IBrushPtr>& Brushes() const { return m_brushes; }

private:
    std::vector<IBrushPtr> m_brushes;
    int m_last = -1;
};

// A tree depth (32-bit integer; null counts as 0) as a left margin of 8 per level; another type is an
// InvalidCastException.
class TreeDepthToMarginConverter final : public OneWayValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
};

// An SKPath (by value or shared) as a geometry over that same path; null for anything else.
class SKPathToGeometryConverter final : public OneWayValueConverter {
public:
    Value Convert(const Value& value, const Type& targetType, const Value& parameter) override;
};

} // namespace Ostrel::UI
