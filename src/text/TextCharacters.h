#pragma once

#include "text/TextRun.h"

namespace Ostrel::Text {

// Unshaped characters of one style, as a text source hands them out.
class TextCharacters final : public TextRun {
public:
    // Throws ArgumentOutOfRangeException ("textRunProperties", "Invalid FontSize") for a style whose font
    // size is 0 or less.
    TextCharacters(TextMemory text, std::shared_ptr<TextStyle> properties);
};

} // namespace Ostrel::Text
