#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/Guid.h"

namespace Ostrel {

// The 22-character text form of identifiers in files, links and messages: the URL-safe Base64 of
// the GUID's 16 bytes (.NET byte order) without the closing "==".
class ShortGuid {
public:
    static constexpr size_t Length = 22;

    static std::string ToShortGuid(const Guid& guid);

    // Writes the 22 characters at the start of `buffer` and "==" into bytes 22 and 23.
    // Throws ArgumentException when the buffer holds fewer than 24 bytes.
    static void ToShortGuidBytes(const Guid& guid, std::span<uint8_t> buffer);

    // The 22 characters in a buffer owned by the calling thread: no allocation after the thread's
    // first call; the view stays valid until that thread's next call.
    static std::span<const uint8_t> ToShortGuidBytes(const Guid& guid);

    // Parses the first 22 characters; what follows is ignored. Throws FormatException when the text
    // is shorter or holds a character outside the alphabet.
    static Guid ToGuid(std::string_view text);

    // Exactly 22 bytes: the short form in ASCII. Any other length: a GUID in one of its hexadecimal
    // text forms, as UTF-8. Throws FormatException when neither reads.
    static Guid ToGuid(std::span<const uint8_t> bytes);

    // Adds one to the 16-byte form read as a little-endian number (wrapping to all zeros).
    static Guid Increment(const Guid& guid);
};

} // namespace Ostrel
