// The list of published images kept in the settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/CdnLink.h"
#include "platform/base/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Ostrel::Vaz;
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    try {
        const auto links = CdnLink::ListFromJson(json);
        // What the writer makes, the reader must read back unchanged.
        if (CdnLink::ListFromJson(CdnLink::ListToJson(links)) != links) std::abort();
    } catch (const Ostrel::FormatException&) {
    }
    return 0;
}
