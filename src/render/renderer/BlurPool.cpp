#include "render/renderer/BlurPool.h"

#include <map>
#include <mutex>

#include "gfx/SKImageFilter.h"

namespace Ostrel::Rendering {

namespace {

constexpr std::size_t MaxKept = 10;

struct Filters {
    std::mutex mutex;
    std::map<float, std::shared_ptr<gfx::SKImageFilter>> bySigma;
};

Filters& Shared() {
    static Filters filters;
    return filters;
}

} // namespace

std::shared_ptr<gfx::SKImageFilter> BlurPool::Get(float sigma) {
    auto& filters = Shared();
    std::lock_guard lock(filters.mutex);
    auto& filter = filters.bySigma[sigma];
    if (!filter) filter = gfx::SKImageFilter::CreateBlur(sigma, sigma, gfx::SKShaderTileMode::Decal);
    return filter;
}

void BlurPool::Trim() {
    auto& filters = Shared();
    std::lock_guard lock(filters.mutex);
    while (filters.bySigma.size() > MaxKept) filters.bySigma.erase(filters.bySigma.begin());
}

std::size_t BlurPool::Count() {
    auto& filters = Shared();
    std::lock_guard lock(filters.mutex);
    return filters.bySigma.size();
}

} // namespace Ostrel::Rendering
