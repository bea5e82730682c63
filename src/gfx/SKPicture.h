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

    SKPicture(SKRect cullRect, std::vector<Op> ops) : cullRect_(cullRect), ops_(std::move(ops)) {}

    // The bounds given when recording began (drawing is not limited to it).
    const SKRect& CullRect() const { return cullRect_; }
    int ApproximateOpCount() const { return int(ops_.size()); }
    // Replays every call onto canvas under its current matrix and clip, leaving its state as it was.
    void Playback(SKCanvas& canvas) const;

private:
    SKRect cullRect_;
    std::vector<Op> ops_;
};

} // namespace gfx
