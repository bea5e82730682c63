// Conversions between the UTF-8 of the rest of the code base and the UTF-16 the text engine counts in.
#pragma once

#include <string>
#include <string_view>

namespace Ostrel::Text {

// Lone surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);
// Invalid or truncated sequences become U+FFFD, one per bad byte.
std::u16string ToUtf16(std::string_view text);

} // namespace Ostrel::Text
