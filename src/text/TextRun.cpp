#include "text/TextRun.h"

#include "text/Utf16.h"

namespace Ostrel::Text {

std::string TextRun::ToString() const { return ToUtf8(m_text.Span()); }

} // namespace Ostrel::Text
