#pragma once

#include <cstdint>

#include "text/TextRun.h"

namespace Ostrel::Text {

// Characters of one style and one bidi level whose font face covers them (or that no face covers).
class UnshapedTextRun final : public TextRun {
public:
    UnshapedTextRun(TextMemory text, std::shared_ptr<TextStyle> properties, std::int8_t bidiLevel)
        : TextRun(std::move(text), std::move(properties)), m_bidiLevel(bidiLevel) {}

    std::int8_t BidiLevel() const { return m_bidiLevel; }

private:
    std::int8_t m_bidiLevel;
};

} // namespace Ostrel::Text
