// SVG path data: parsed, measured, written back and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gfx/SKPath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto path = gfx::SKPath::ParseSvgPathData(text);
    if (!path) return 0;
    (void)path->Bounds();
    (void)path->TightBounds();
    // What the writer makes, the reader must take.
    if (!gfx::SKPath::ParseSvgPathData(path->ToSvgPathData())) std::abort();
    return 0;
}
