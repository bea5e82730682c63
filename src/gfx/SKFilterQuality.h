#pragma once

#include <cstdint>

namespace gfx {

// How pixels are sampled when an image is drawn or scaled to another size.
// None: nearest pixel. Low: bilinear. Medium: bilinear, averaging over the covered area when shrinking
// (mipmap-like). High: bicubic, averaging likewise when shrinking.
enum class SKFilterQuality : int32_t { None = 0, Low = 1, Medium = 2, High = 3 };

} // namespace gfx
