#include "text/TextRun.h"

#include "text/ShapedTextRun.h"
#include "text/TextCharacters.h"
#include "text/UnshapedTextRun.h"
#include "text/Utf16.h"

namespace Ostrel::Text {

std::string TextRun::ToString() const { return ToUtf8(m_text.Span()); }

ShapedTextRun* TextRun::ShapedCast() { return static_cast<ShapedTextRun*>(this); }
const UnshapedTextRun* TextRun::UnshapedCast() const { return static_cast<const UnshapedTextRun*>(this); }
const TextCharacters* TextRun::CharactersCast() const { return static_cast<const TextCharacters*>(this); }

} // namespace Ostrel::Text
