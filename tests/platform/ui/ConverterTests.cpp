// The converters views put on bindings, with the examples they are known by.
#include "platform/base/Exceptions.h"
#include "platform/ui/data/Converters.h"
#include "platform/ui/media/Point.h"
#include "platform/ui/media/Thickness.h"

#include <gtest/gtest.h>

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

} // namespace Ostrel::UI
