// Identifier texts as stored in files and links.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/base/Guid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto id = Ostrel::Guid::TryParse(text);
    // What the writer makes, the reader must take back unchanged.
    if (id && Ostrel::Guid::TryParse(id->ToString()) != id) std::abort();
    return 0;
}
