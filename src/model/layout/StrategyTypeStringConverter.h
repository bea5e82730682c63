#pragma once

#include <optional>
#include <string_view>

#include "model/ILayoutStrategy.h"

namespace Ostrel {
class JsonWriter;
}

namespace Ostrel::Vaz {

// The JSON form of LayoutStrategyType: "None", "AutoLayout" or "Group".
class StrategyTypeStringConverter {
public:
    StrategyTypeStringConverter() = delete;

    // The text of a kind; ArgumentOutOfRangeException naming "value" for any other value.
    static std::string_view Text(LayoutStrategyType value);
    // Writes the text as the writer's next value.
    static void Write(JsonWriter& writer, LayoutStrategyType value);
    // The kind of an exact, case-sensitive text; any other text, and a null (none), read as AutoLayout.
    static LayoutStrategyType Read(std::optional<std::string_view> text);
};

} // namespace Ostrel::Vaz
