#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "gfx/Forward.h"
#include "gfx/SKPath.h"
#include "gfx/SKRect.h"

namespace gfx {

enum class SKPaintStyle : uint8_t { Fill, Stroke, StrokeAndFill };
enum class SKStrokeCap : uint8_t { Butt, Round, Square };
enum class SKStrokeJoin : uint8_t { Miter, Round, Bevel };

// How to paint: a plain value, cheap to copy. The path effect is shared (effects are immutable).
class SKPaint {
public:
    SKPaint() = default;

    // ---- Stroking
    SKPaintStyle Style() const { return style_; }
    void SetStyle(SKPaintStyle style) { style_ = style; }
    bool IsStroke() const { return style_ != SKPaintStyle::Fill; }
    void SetIsStroke(bool stroke) { style_ = stroke ? SKPaintStyle::Stroke : SKPaintStyle::Fill; }
    // Width of the stroke; 0 is a hairline. Negative values are ignored.
    float StrokeWidth() const { return strokeWidth_; }
    void SetStrokeWidth(float width) {
        if (width >= 0) strokeWidth_ = width;
    }
    SKStrokeCap StrokeCap() const { return strokeCap_; }
    void SetStrokeCap(SKStrokeCap cap) { strokeCap_ = cap; }
    SKStrokeJoin StrokeJoin() const { return strokeJoin_; }
    void SetStrokeJoin(SKStrokeJoin join) { strokeJoin_ = join; }
    // Longest miter, as a multiple of half the stroke width, before a miter join is bevelled (default 4).
    float StrokeMiter() const { return strokeMiter_; }
    void SetStrokeMiter(float miter) {
        if (miter >= 0) strokeMiter_ = miter;
    }
    const std::shared_ptr<SKPathEffect>& PathEffect() const { return pathEffect_; }
    void SetPathEffect(std::shared_ptr<SKPathEffect> effect) { pathEffect_ = std::move(effect); }

    // The area this paint covers when drawing src, as a path to fill (winding):
    // - Fill: src itself.
    // - Stroke: the path effect (dashes) applied first, then the outline of the stroke; open contours get
    //   caps at both ends, closed ones a join where they close. Curves stay curves (quads).
    // - StrokeAndFill: the union of the (dashed) stroke outline and src's own area, as non-overlapping
    //   contours; with width 0, src itself (no path effect).
    // Returns false when the result is not to be filled: a zero-width (hairline) stroke, whose dst is then
    // the (dashed) path itself, or a non-finite path (dst empty). resScale > 1 makes curves finer, for
    // drawing scaled up; cullRect is a hint only.
    bool GetFillPath(const SKPath& src, SKPath& dst, float resScale = 1) const;
    bool GetFillPath(const SKPath& src, SKPath& dst, const SKRect& cullRect, float resScale = 1) const;
    // resScale taken from the largest scale of the matrix.
    bool GetFillPath(const SKPath& src, SKPath& dst, const SKRect* cullRect, const SKMatrix& matrix) const;
    // The fill path, or nothing when GetFillPath returns false.
    std::optional<SKPath> GetFillPath(const SKPath& src, float resScale = 1) const;

private:
    SKPaintStyle style_ = SKPaintStyle::Fill;
    float strokeWidth_ = 0;
    SKStrokeCap strokeCap_ = SKStrokeCap::Butt;
    SKStrokeJoin strokeJoin_ = SKStrokeJoin::Miter;
    float strokeMiter_ = 4;
    std::shared_ptr<SKPathEffect> pathEffect_;
};

}  // namespace gfx
