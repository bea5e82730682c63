#pragma once

#include <memory>
#include <string>

#include "text/ITextSource.h"

namespace Ostrel {
class TextStyle;
}

namespace Ostrel::Text {

// A short single-style text (a label): one run over the whole text at index 0, in its style as given (no copy,
// no casing).
class SimpleTextSource final : public ITextSource {
public:
    SimpleTextSource(std::shared_ptr<const std::u16string> text, std::shared_ptr<TextStyle> style);

    const std::shared_ptr<const std::u16string>& Text() const { return m_text; }
    const std::shared_ptr<TextStyle>& Style() const { return m_style; }

    std::shared_ptr<TextRun> GetTextRun(std::int32_t textSourceIndex) const override;

private:
    std::shared_ptr<const std::u16string> m_text;
    std::shared_ptr<TextStyle> m_style;
};

} // namespace Ostrel::Text
