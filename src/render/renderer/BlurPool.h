#pragma once

#include <memory>

namespace gfx {
class SKImageFilter;
}

namespace Ostrel::Rendering {

// Blur image filters shared by sigma (decal edges, no input), so that equal blurs are made once.
// Thread-safe.
class BlurPool {
public:
    BlurPool() = delete;

    static std::shared_ptr<gfx::SKImageFilter> Get(float sigma);
    // Keeps at most 10 filters: from 11 on, the smallest sigmas go first.
    static void Trim();
    static std::size_t Count();
};

} // namespace Ostrel::Rendering
