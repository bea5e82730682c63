// The stored text of a prototype link, as document readers, overrides and undo states hold it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/Flow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Ostrel::Vaz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Never throws: a damaged link is no link.
    const auto flows = FlowLink::Parse(text);
    if (flows->size() > 1) std::abort();
    if (flows->empty()) return 0;
    // What the writer stores, the reader reads back as the same link.
    const auto written = FlowLink::ToStoredText(flows->front());
    if (!written) std::abort();
    const auto again = FlowLink::Parse(std::string_view(*written));
    if (again->size() != 1 || FlowLink::ToStoredText(again->front()) != written) std::abort();
    return 0;
}
