// Colour texts: hexadecimal colours as typed, and as stored in JSON.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "gfx/SKColor.h"
#include "style/SkColorJsonConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = gfx::SKColor::TryParse(text);
    try {
        const gfx::SKColor thrown = gfx::SKColor::Parse(text);
        if (!parsed || *parsed != thrown) std::abort(); // the two forms must agree
    } catch (const std::invalid_argument&) {
        if (parsed) std::abort();
    }
    (void)Ostrel::SkColorJsonConverter::Read(text);
    return 0;
}
