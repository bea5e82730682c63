#include "text/SimpleTextSource.h"

#include "text/TextCharacters.h"

namespace Ostrel::Text {

SimpleTextSource::SimpleTextSource(std::shared_ptr<const std::u16string> text, std::shared_ptr<TextStyle> style)
    : m_text(text ? std::move(text) : std::make_shared<const std::u16string>()), m_style(std::move(style)) {}

std::shared_ptr<TextRun> SimpleTextSource::GetTextRun(std::int32_t textSourceIndex) const {
    if (textSourceIndex != 0) return nullptr;
    return std::make_shared<TextCharacters>(TextMemory(m_text), m_style);
}

} // namespace Ostrel::Text
