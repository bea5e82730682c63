// The converters views put on bindings, with the examples they are known by.
#include "gfx/SKColor.h"
#include "gfx/SKPath.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/data/Converters.h"
#include "platform/ui/media/Geometry.h"
#include "platform/ui/media/Point.h"
#include "platform/ui/media/Thickness.h"

#include <gtest/gtest.h>

#include <functional>

namespace Ostrel::UI {

namespace {

enum class ConvKind { First, Second };
OSTREL_UI_ENUM(ConvKind, First, Second)

Value Text(const char* text) { return Value(std::string(text)); }

} // namespace

TEST(Converters, ConvertAsTheirTablesSay) {
    auto add = std::make_shared<AddConverter>();
    auto subtract = std::make_shared<SubtractConverter>();
    auto multiply = std::make_shared<MultiplyConverter>();
    auto fontMax = std::make_shared<FontSizeMaxConverter>();
    auto trimName = std::make_shared<FullGroupedNameToTrimNameConverter>();
    auto trimVisible = std::make_shared<FullGroupedNameToTrimVisibilityConverter>();
    auto moreThan = std::make_shared<MoreThanConverter>();
    auto lessOrEqual = std::make_shared<LessOrEqualThanConverter>();
    auto isEqual = std::make_shared<IsEqualConverter>();
    auto isEnumEqual = std::make_shared<IsEnumEqualConverter>();
    auto notConverter = std::make_shared<NotConverter>();
    auto scale = std::make_shared<ImageScaleConverter>();
    auto inverse = std::make_shared<InverseBooleanConverter>();
    struct Case {
        const char* what;
        IValueConverter* converter;
        Value value, parameter, expected;
    } cases[] = {
        {"add", add.get(), Value(10.0), Text("5"), Value(15.0)},
        {"add needs an integer parameter", add.get(), Value(10.0), Text("2.5"), Value(10.0)},
        {"add needs a double value", add.get(), Value(std::int32_t(10)), Text("5"), Value(std::int32_t(10))},
        {"subtract", subtract.get(), Value(10.0), Text(" -2 "), Value(12.0)},
        {"multiply", multiply.get(), Value(3.0), Text("0.5"), Value(1.5)},
        {"multiply with thousands", multiply.get(), Value(3.0), Text("1,000"), Value(3000.0)},
        {"multiply by a bad text", multiply.get(), Value(3.0), Text("x"), Value(3.0)},
        {"font below 8", fontMax.get(), Value(4.0), {}, Value(8.0)},
        {"font 12", fontMax.get(), Value(12.0), {}, Value(12.0)},
        {"font 22", fontMax.get(), Value(22.0), {}, Value(22.0)},
        {"font 139", fontMax.get(), Value(139.0), {}, Value(26.0)},
        {"font 256", fontMax.get(), Value(256.0), {}, Value(30.0)},
        {"font 1000", fontMax.get(), Value(1000.0), {}, Value(30.0)},
        {"font of text", fontMax.get(), Text("12"), {}, Value(std::int32_t(0))},
        {"trim name", trimName.get(), Text("Buttons/Primary/Large"), {}, Text("Buttons/Primary")},
        {"trim plain name", trimName.get(), Text("Large"), {}, Text("")},
        {"trim rooted name", trimName.get(), Text("/Large"), {}, Text("")},
        {"trim visible", trimVisible.get(), Text("Buttons/Primary/Large"), {}, Value(true)},
        {"trim not visible", trimVisible.get(), Text("Large"), {}, Value(false)},
        {"trim visible rooted", trimVisible.get(), Text("/Large"), {}, Value(true)},
        {"more than vector", moreThan.get(), Value(Vector(0, 3)), Text("0"), Value(true)},
        {"more than vector 0", moreThan.get(), Value(Vector(5, 0)), Text("0"), Value(false)},
        {"more than double", moreThan.get(), Value(0.5), Text("0"), Value(true)},
        {"more than text", moreThan.get(), Text("abc"), Text("0"), Value()},
        {"more than null", moreThan.get(), Value(), Text("0"), Value()},
        {"less or equal", lessOrEqual.get(), Value(1.0), Text("1"), Value(true)},
        {"less or equal above", lessOrEqual.get(), Value(1.5), Text("1"), Value(false)},
        {"equal texts", isEqual.get(), Value(std::int32_t(3)), Text("3"), Value(true)},
        {"equal nulls", isEqual.get(), Value(), Value(), Value(true)},
        {"null is not empty", isEqual.get(), Value(), Text(""), Value(false)},
        {"enum equal", isEnumEqual.get(), Value(ConvKind::Second), Value(ConvKind::Second), Value(true)},
        {"enum not equal", isEnumEqual.get(), Value(ConvKind::First), Value(ConvKind::Second), Value(false)},
        {"enum null", isEnumEqual.get(), Value(), Value(ConvKind::Second), Value(false)},
        {"not null", notConverter.get(), Value(), {}, Value(true)},
        {"not true", notConverter.get(), Value(true), {}, Value(false)},
        {"not text", notConverter.get(), Text("true"), {}, Value(true)},
        {"scale tie down", scale.get(), Value(0.125), {}, Value(12.0)},
        {"scale tie up", scale.get(), Value(0.375), {}, Value(38.0)},
        {"scale of text", scale.get(), Text("1"), {}, Value(0.0)},
        {"inverse", inverse.get(), Value(true), {}, Value(false)},
        {"inverse of text", inverse.get(), Text("x"), {}, Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Value result = c.converter->Convert(c.value, Type::Of<Value>(), c.parameter);
        EXPECT_EQ(result, c.expected) << result.ToString();
        if (c.expected.HasValue() && result.HasValue()) {
            EXPECT_EQ(result.GetType(), c.expected.GetType());
        }
    }
}

TEST(Converters, ConvertBack) {
    const Value parameter(ConvKind::Second);
    EXPECT_EQ(ImageScaleConverter().ConvertBack(Value(50.0), Type::Of<double>(), {}), Value(0.5));
    EXPECT_EQ(IsEnumEqualConverter().ConvertBack(Value(true), Type::Of<ConvKind>(), parameter), parameter);
    EXPECT_TRUE(IsEnumEqualConverter().ConvertBack(Value(false), Type::Of<ConvKind>(), parameter).IsDoNothing());
    EXPECT_EQ(IsEnumNotEqualConverter().ConvertBack(Value(false), Type::Of<ConvKind>(), parameter), parameter);
    EXPECT_TRUE(IsEnumNotEqualConverter().ConvertBack(Value(true), Type::Of<ConvKind>(), parameter).IsDoNothing());
    EXPECT_EQ(IsEqualConverter().ConvertBack(Value(true), Type::Of<std::string>(), Text("3")), Text("3"));
    EXPECT_EQ(InverseBooleanConverter().ConvertBack(Value(false), Type::Of<bool>(), {}), Value(true));
    EXPECT_THROW(AddConverter().ConvertBack(Value(1.0), Type::Of<double>(), {}), NotSupportedException);

    BoolToObjectConverter choose;
    choose.TrueValue = Text("yes");
    choose.FalseValue = Text("no");
    EXPECT_EQ(choose.Convert(Value(true), Type::Of<Value>(), {}), Text("yes"));
    EXPECT_EQ(choose.Convert(Value(), Type::Of<Value>(), {}), Text("no"));
    EXPECT_EQ(choose.Convert(Text("true"), Type::Of<Value>(), {}), Text("no"));
}

// Colour, language and tree converters: a table of value, parameter and expected result; a null expected
// result means no value.
TEST(Converters, SharedResourceConvertersFollowTheirTables) {
    auto lang = std::make_shared<LangCodeToLangNativeMenuItemCheckedConverter>();
    auto toDouble = std::make_shared<ColorByteToDoubleConverter>();
    auto toPercent = std::make_shared<ColorByteToPercentageConverter>();
    auto hex = std::make_shared<ColorToHexValueConverter>();
    auto depth = std::make_shared<TreeDepthToMarginConverter>();
    auto collaboration = std::make_shared<CollaborationColorConverter>(
        std::vector<IBrushPtr>{std::make_shared<SolidColorBrush>(Color::FromArgb(0xFF007AFF)),
                               std::make_shared<SolidColorBrush>(Color::FromArgb(0xFF34C759)),
                               std::make_shared<SolidColorBrush>(Color::FromArgb(0xFFFF3B30))});
    const Type& any = Type::Of<Value>();
    struct Row {
        const char* what;
        std::function<Value()> convert;
        Value expected;
    };
    const Value zero(std::int32_t(0));
    for (const auto& [what, convert, expected] : std::vector<Row>{
             {"same code, other case", [&] { return lang->Convert(Text("en-US"), any, Text("EN-us")); }, Value(true)},
             {"empty codes", [&] { return lang->Convert(Text(""), any, Text("")); }, Value(false)},
             {"missing item code", [&] { return lang->Convert(Text("en"), any, Value()); }, Value(false)},
             {"byte to double", [&] { return toDouble->Convert(Value(std::uint8_t(200)), any, {}); }, Value(200.0)},
             {"double to byte", [&] { return toDouble->ConvertBack(Value(300.9), any, {}); }, Value(std::uint8_t(44))},
             {"null byte", [&] { return toDouble->Convert(Value(), any, {}); }, zero},
             {"128 as a percentage", [&] { return toPercent->Convert(Value(std::uint8_t(128)), any, {}); },
              Value(50.0)},
             {"255 as a percentage", [&] { return toPercent->Convert(Value(std::uint8_t(255)), any, {}); },
              Value(100.0)},
             {"100 % back", [&] { return toPercent->ConvertBack(Value(100.0), any, {}); }, Value(std::uint8_t(255))},
             {"50 % back", [&] { return toPercent->ConvertBack(Value(50.0), any, {}); }, Value(std::uint8_t(127))},
             {"101 % back keeps the low byte", [&] { return toPercent->ConvertBack(Value(101.0), any, {}); },
              Value(std::uint8_t(2))},
             {"null percentage back", [&] { return toPercent->ConvertBack(Value(), any, {}); }, zero},
             {"half-transparent red", [&] { return hex->Convert(Value(gfx::SKColor(0x80FF0000)), any, {}); },
              Text("80FF0000")},
             {"opaque red", [&] { return hex->Convert(Value(gfx::SKColor(0xFFFF0000)), any, {}); }, Text("FF0000")},
             {"no colour", [&] { return hex->Convert(Value(), any, {}); }, Text("00000000")},
             {"depth 3", [&] { return depth->Convert(Value(std::int32_t(3)), any, {}); },
              Value(Thickness(24, 0, 0, 0))},
             {"no depth", [&] { return depth->Convert(Value(), any, {}); }, Value(Thickness())},
             {"collaborator 2", [&] { return collaboration->Convert(Value(std::int32_t(2)), any, {}); },
              Value(collaboration->Palette()[2])},
             {"collaborator 3 (past the palette)",
              [&] { return collaboration->Convert(Value(std::int32_t(3)), any, {}); }, Value()},
             {"collaborator -1", [&] { return collaboration->Convert(Value(std::int32_t(-1)), any, {}); }, Value()},
             {"collaborator as a double", [&] { return collaboration->Convert(Value(2.0), any, {}); }, Value()},
         }) {
        EXPECT_EQ(convert(), expected) << what;
    }
    // Another type where a colour channel, colour or depth is expected is a cast failure; one-way converters do
    // not convert back.
    EXPECT_THROW(toDouble->Convert(Value(std::int32_t(3)), any, {}), InvalidCastException);
    EXPECT_THROW(toPercent->ConvertBack(Value(std::int32_t(3)), any, {}), InvalidCastException);
    EXPECT_THROW(hex->Convert(Text("red"), any, {}), InvalidCastException);
    EXPECT_THROW(depth->Convert(Value(3.0), any, {}), InvalidCastException);
    EXPECT_THROW(hex->ConvertBack(Text("FF0000"), any, {}), NotSupportedException);
}

TEST(Converters, BrushesFromColours) {
    const Type& any = Type::Of<Value>();
    SKColorToBrushConverter toBrush;
    auto first = toBrush.Convert(Value(gfx::SKColor(0x80102030)), any, {});
    EXPECT_EQ(first, toBrush.Convert(Value(gfx::SKColor(0x80102030)), any, {})); // one brush per colour
    EXPECT_EQ(first.GetObject<SolidColorBrush>()->Color(), Color::FromArgb(0x80102030));
    EXPECT_EQ(toBrush.Convert(Text("red"), any, {}), Value(SKColorToBrushConverter::TransparentBrush()));

    SKColorToBrushWithoutAlphaConverter opaque;
    EXPECT_EQ(opaque.Convert(Value(gfx::SKColor(0x80102030)), any, {}).GetObject<SolidColorBrush>()->Color(),
              Color::FromArgb(0xFF102030));
    EXPECT_THROW(opaque.Convert(Text("red"), any, {}), InvalidCastException);

    ColorToSolidColorBrushConverter solid;
    auto a = solid.Convert(Value(Color::FromArgb(0xFF00FF00)), any, {});
    EXPECT_NE(a, solid.Convert(Value(Color::FromArgb(0xFF00FF00)), any, {})); // a new brush each time
    EXPECT_EQ(solid.ConvertBack(a, any, {}), Value(Color::FromArgb(0xFF00FF00)));
    EXPECT_EQ(solid.Convert(Value(), any, {}), Value());
    EXPECT_THROW(solid.Convert(Text("green"), any, {}), InvalidCastException);

    // A toast that asks for attention never gets the same gradient twice in a row.
    ToastAttentionToBrashConverter toast;
    ASSERT_EQ(toast.Brushes().size(), 5u);
    Value last;
    for (int i = 0; i < 20; ++i) {
        Value next = toast.Convert(Value(true), any, {});
        ASSERT_NE(next.GetObject<LinearGradientBrush>(), nullptr);
        EXPECT_NE(next, last);
        last = next;
    }
    EXPECT_TRUE(toast.Convert(Value(false), any, {}).IsUnset()); // no "BlackBrush" resource here

    SKPathToGeometryConverter geometry;
    auto path = std::make_shared<gfx::SKPath>();
    path->AddRect(gfx::SKRect::Create(0, 0, 10, 5));
    auto shown = geometry.Convert(Value(path), any, {}).GetObject<Geometry>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Bounds(), Rect(0, 0, 10, 5));
    EXPECT_EQ(geometry.Convert(Text("M0 0"), any, {}), Value());
}

} // namespace Ostrel::UI
