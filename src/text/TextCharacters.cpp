#include "text/TextCharacters.h"

#include <charconv>

#include "platform/base/Exceptions.h"
#include "style/TextStyle.h"

namespace Ostrel::Text {

TextCharacters::TextCharacters(TextMemory text, std::shared_ptr<TextStyle> properties)
    : TextRun(std::move(text), std::move(properties)) {
    const float size = Properties() ? Properties()->FontSize() : 0;
    if (!Properties() || size <= 0) {
        char value[32];
        const auto end = std::to_chars(value, value + sizeof value, size).ptr;
        throw ArgumentOutOfRangeException("textRunProperties",
                                          "Invalid FontSize Actual value was " + std::string(value, end) + ".");
    }
}

} // namespace Ostrel::Text
