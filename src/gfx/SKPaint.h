#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "gfx/Forward.h"
#include "gfx/SKBlendMode.h"
#include "gfx/SKColor.h"
#include "gfx/SKFilterQuality.h"
#include "gfx/SKPath.h"
#include "gfx/SKRect.h"

namespace gfx {

class SKShader;
class SKColorFilter;
class SKImageFilter;
class SKMaskFilter;

enum class SKPaintStyle : uint8_t { Fill, Stroke, StrokeAndFill };
enum class SKStrokeCap : uint8_t { Butt, Round, Square };
enum class SKStrokeJoin : uint8_t { Miter, Round, Bevel };

// How to paint: a plain value, cheap to copy. The path effect is shared (effects are immutable).
class SKPaint {
public:
    SKPaint() = default;
    explicit SKPaint(SKColor color) : color_(color) {}

    // ---- Colour and compositing
    // The colour drawn with when there is no shader; its alpha also scales a shader's colours.
    SKColor Color() const { return color_; }
    void SetColor(SKColor color) { color_ = color; }
    uint8_t Alpha() const { return color_.Alpha(); }
    void SetAlpha(uint8_t alpha) { color_ = color_.WithAlpha(alpha); }
    // Smooth edges (partial coverage) instead of whole pixels; off by default.
    bool IsAntialias() const { return antialias_; }
    void SetIsAntialias(bool antialias) { antialias_ = antialias; }
    SKBlendMode BlendMode() const { return blendMode_; }
    void SetBlendMode(SKBlendMode mode) { blendMode_ = mode; }
    // How images are sampled when drawn scaled (images drawn directly and image shaders).
    SKFilterQuality FilterQuality() const { return filterQuality_; }
    void SetFilterQuality(SKFilterQuality quality) { filterQuality_ = quality; }
    const std::shared_ptr<SKShader>& Shader() const { return shader_; }
    void SetShader(std::shared_ptr<SKShader> shader) { shader_ = std::move(shader); }
    const std::shared_ptr<SKColorFilter>& ColorFilter() const { return colorFilter_; }
    void SetColorFilter(std::shared_ptr<SKColorFilter> filter) { colorFilter_ = std::move(filter); }
    const std::shared_ptr<SKImageFilter>& ImageFilter() const { return imageFilter_; }
    void SetImageFilter(std::shared_ptr<SKImageFilter> filter) { imageFilter_ = std::move(filter); }
    const std::shared_ptr<SKMaskFilter>& MaskFilter() const { return maskFilter_; }
    void SetMaskFilter(std::shared_ptr<SKMaskFilter> filter) { maskFilter_ = std::move(filter); }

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
    SKColor color_{0xFF000000u};
    bool antialias_ = false;
    SKBlendMode blendMode_ = SKBlendMode::SrcOver;
    SKFilterQuality filterQuality_ = SKFilterQuality::None;
    std::shared_ptr<SKShader> shader_;
    std::shared_ptr<SKColorFilter> colorFilter_;
    std::shared_ptr<SKImageFilter> imageFilter_;
    std::shared_ptr<SKMaskFilter> maskFilter_;
};

} // namespace gfx
