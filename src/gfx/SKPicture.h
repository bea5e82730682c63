#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gfx/SKMatrix.h"
#include "gfx/SKRect.h"

namespace gfx {

class SKCanvas;

// A recorded sequence of canvas calls, played back onto any canvas. Immutable; shared freely.
class SKPicture {
public:
    using Ptr = std::shared_ptr<SKPicture>;
    // One recorded call, replayed on target; base is the target's matrix when playback began.
    using Op = std::function<void(SKCanvas& target, const SKMatrix& base)>;

    SKPicture(SKRect cullRect, std::vector<Op> ops) : m_cullRect(cullRect), m_ops(std::move(ops)) {}

    // The bounds given when recording began (drawing is not limited to it).
    const SKRect& CullRect() const { return m_cullRect; }
    int ApproximateOpCount() const { return int(m_ops.size()); }
    // Replays every call onto canvas under its current matrix and clip, leaving its state as it was.
    void Playback(SKCanvas& canvas) const;

private:
    SKRect m_cullRect;
    std::vector<Op> m_ops;
};

} // namespace gfx
