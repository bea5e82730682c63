#include "model/layout/StrategyTypeStringConverter.h"

#include "platform/base/Exceptions.h"
#include "platform/json/JsonWriter.h"

namespace Ostrel::Vaz {

std::string_view StrategyTypeStringConverter::Text(LayoutStrategyType value) {
    switch (value) {
        case LayoutStrategyType::None: return "None";
        case LayoutStrategyType::AutoLayout: return "AutoLayout";
        case LayoutStrategyType::Group: return "Group";
    }
    throw ArgumentOutOfRangeException("value");
}

void StrategyTypeStringConverter::Write(JsonWriter& writer, LayoutStrategyType value) { writer.String(Text(value)); }

LayoutStrategyType StrategyTypeStringConverter::Read(std::optional<std::string_view> text) {
    if (text == "None") return LayoutStrategyType::None;
    if (text == "Group") return LayoutStrategyType::Group;
    return LayoutStrategyType::AutoLayout;
}

} // namespace Ostrel::Vaz
