#pragma once

#include <memory>
#include <span>

#include "gfx/Forward.h"

namespace gfx {

// An immutable change applied to a path's geometry before it is stroked (dashes). Shared freely
// across threads. Paints apply it only when stroking (SKPaint::GetFillPath).
class SKPathEffect {
public:
    virtual ~SKPathEffect() = default;
    SKPathEffect(const SKPathEffect&) = delete;
    SKPathEffect& operator=(const SKPathEffect&) = delete;

    // Dashes: intervals alternate on and off lengths, starting `phase` into the pattern (a negative
    // phase counts back from the pattern's end). Returns null unless there is an even number (≥ 2) of
    // finite, non-negative intervals with a positive sum.
    static std::shared_ptr<SKPathEffect> CreateDash(std::span<const float> intervals, float phase);

    // Writes the changed src to dst and returns true; returns false (dst unspecified) when the effect
    // gives nothing for this path, e.g. a dash pattern that would need more than a million dashes.
    virtual bool FilterPath(SKPath& dst, const SKPath& src, float resScale = 1) const = 0;

protected:
    SKPathEffect() = default;
};

} // namespace gfx
