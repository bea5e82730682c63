// Image bytes of any kind through format sniffing and every decoder, in both channel orders.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "gfx/SKBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    std::string error;
    // The first byte picks the form asked for, so that both channel orders and alpha forms are reached.
    const bool straight = size > 0 && (data[0] & 1);
    gfx::SKBitmap bitmap =
        straight ? gfx::SKBitmap::Decode(bytes, &error, gfx::SKColorType::Rgba8888, gfx::SKAlphaType::Unpremul)
                 : gfx::SKBitmap::Decode(bytes, &error);
    if (!bitmap.IsNull()) {
        // Touch the corners: the whole buffer must exist.
        (void)bitmap.GetPixel(0, 0);
        (void)bitmap.GetPixel(bitmap.Width() - 1, bitmap.Height() - 1);
    }
    return 0;
}
