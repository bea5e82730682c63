#pragma once

#include <memory>
#include <optional>

#include "gfx/Forward.h"

namespace Ostrel {

// A pooled dash: the effect and the on and off lengths it was made for.
struct PooledDash {
    std::shared_ptr<gfx::SKPathEffect> Effect;
    float On = 0;
    float Off = 0;
};

// Dash path effects shared by every dashed stroke, one per (on, off) pair, so that drawing does not make
// an effect per draw. Effects are shared: trimming the pool never frees one that a paint still holds.
// Safe from any thread.
class DashPool {
public:
    DashPool() = delete;

    // The pooled dash of intervals (on, off) and phase 0, made on first use; none when either length is
    // 0 or less or the effect cannot be made.
    static std::optional<PooledDash> Get(float on, float off);
    static std::shared_ptr<gfx::SKPathEffect> Make(float on, float off);
    // Drops pooled effects, lowest (on, off) first, while 11 or more are held.
    static void Trim();
    static std::size_t Count();
};

// A dash of on and off lengths in document units whose effect follows the drawing scale.
class Dash {
public:
    Dash(float on, float off) : m_on(on), m_off(off) {}

    // The shared 3 on, 2 off dash.
    static Dash& Default();

    float On() const { return m_on; }
    float Off() const { return m_off; }
    // The effect for the lengths times scale; the cached one while the scale changes by less than 0.01.
    // Render thread only.
    std::shared_ptr<gfx::SKPathEffect> GetEffect(float scale);
    void Dispose() { m_effect.reset(); }

private:
    float m_on;
    float m_off;
    float m_scale = 0;
    std::shared_ptr<gfx::SKPathEffect> m_effect;
};

} // namespace Ostrel
