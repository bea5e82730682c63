#include "geometry/DashPool.h"

#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "gfx/SKPathEffect.h"

namespace Ostrel {

namespace {

struct Pool {
    std::mutex lock;
    std::map<std::pair<float, float>, std::shared_ptr<gfx::SKPathEffect>> effects;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

constexpr std::size_t KeepAtMost = 10;

} // namespace

std::shared_ptr<gfx::SKPathEffect> DashPool::Make(float on, float off) {
    const std::array<float, 2> intervals{on, off};
    return gfx::SKPathEffect::CreateDash(intervals, 0);
}

std::optional<PooledDash> DashPool::Get(float on, float off) {
    if (!(on > 0) || !(off > 0)) return std::nullopt;
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    auto& effect = pool.effects[{on, off}];
    if (!effect) effect = Make(on, off);
    if (!effect) {
        pool.effects.erase({on, off});
        return std::nullopt;
    }
    return PooledDash{effect, on, off};
}

void DashPool::Trim() {
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    while (pool.effects.size() > KeepAtMost) pool.effects.erase(pool.effects.begin());
}

std::size_t DashPool::Count() {
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    return pool.effects.size();
}

Dash& Dash::Default() {
    static Dash dash(3, 2);
    return dash;
}

std::shared_ptr<gfx::SKPathEffect> Dash::GetEffect(float scale) {
    if (m_effect && std::abs(m_scale - scale) < 0.01f) return m_effect;
    m_scale = scale;
    const std::array<float, 2> intervals{m_on * scale, m_off * scale};
    m_effect = gfx::SKPathEffect::CreateDash(intervals, 0);
    return m_effect;
}

} // namespace Ostrel
