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
    explicit SKPaint(SKColor color) : m_color(color) {}

    // ---- Colour and compositing
    // The colour drawn with when there is no shader; its alpha also scales a shader's colours.
    SKColor Color() const { return m_color; }
    void SetColor(SKColor color) { m_color = color; }
    uint8_t Alpha() const { return m_color.Alpha(); }
    void SetAlpha(uint8_t alpha) { m_color = m_color.WithAlpha(alpha); }
    // Smooth edges (partial coverage) instead of whole pixels; off by default.
    bool IsAntialias() const { return m_antialias; }
    void SetIsAntialias(bool antialias) { m_antialias = antialias; }
    SKBlendMode BlendMode() const { return m_blendMode; }
    void SetBlendMode(SKBlendMode mode) { m_blendMode = mode; }
    // How images are sampled when drawn scaled (images drawn directly and image shaders).
    SKFilterQuality FilterQuality() const { return m_filterQuality; }
    void SetFilterQuality(SKFilterQuality quality) { m_filterQuality = quality; }
    const std::shared_ptr<SKShader>& Shader() const { return m_shader; }
    void SetShader(std::shared_ptr<SKShader> shader) { m_shader = std::move(shader); }
    const std::shared_ptr<SKColorFilter>& ColorFilter() const { return m_colorFilter; }
    void SetColorFilter(std::shared_ptr<SKColorFilter> filter) { m_colorFilter = std::move(filter); }
    const std::shared_ptr<SKImageFilter>& ImageFilter() const { return m_imageFilter; }
    void SetImageFilter(std::shared_ptr<SKImageFilter> filter) { m_imageFilter = std::move(filter); }
    const std::shared_ptr<SKMaskFilter>& MaskFilter() const { return m_maskFilter; }
    void SetMaskFilter(std::shared_ptr<SKMaskFilter> filter) { m_maskFilter = std::move(filter); }

    // ---- Stroking
    SKPaintStyle Style() const { return m_style; }
    void SetStyle(SKPaintStyle style) { m_style = style; }
    bool IsStroke() const { return m_style != SKPaintStyle::Fill; }
    void SetIsStroke(bool stroke) { m_style = stroke ? SKPaintStyle::Stroke : SKPaintStyle::Fill; }
    // Width of the stroke; 0 is a hairline. Negative values are ignored.
    float StrokeWidth() const { return m_strokeWidth; }
    void SetStrokeWidth(float width) {
        if (width >= 0) m_strokeWidth = width;
    }
    SKStrokeCap StrokeCap() const { return m_strokeCap; }
    void SetStrokeCap(SKStrokeCap cap) { m_strokeCap = cap; }
    SKStrokeJoin StrokeJoin() const { return m_strokeJoin; }
    void SetStrokeJoin(SKStrokeJoin join) { m_strokeJoin = join; }
    // Longest miter, as a multiple of half the stroke width, before a miter join is bevelled (default 4).
    float StrokeMiter() const { return m_strokeMiter; }
    void SetStrokeMiter(float miter) {
        if (miter >= 0) m_strokeMiter = miter;
    }
    const std::shared_ptr<SKPathEffect>& PathEffect() const { return m_pathEffect; }
    void SetPathEffect(std::shared_ptr<SKPathEffect> effect) { m_pathEffect = std::move(effect); }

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
    SKPaintStyle m_style = SKPaintStyle::Fill;
    float m_strokeWidth = 0;
    SKStrokeCap m_strokeCap = SKStrokeCap::Butt;
    SKStrokeJoin m_strokeJoin = SKStrokeJoin::Miter;
    float m_strokeMiter = 4;
    std::shared_ptr<SKPathEffect> m_pathEffect;
    SKColor m_color{0xFF000000u};
    bool m_antialias = false;
    SKBlendMode m_blendMode = SKBlendMode::SrcOver;
    SKFilterQuality m_filterQuality = SKFilterQuality::None;
    std::shared_ptr<SKShader> m_shader;
    std::shared_ptr<SKColorFilter> m_colorFilter;
    std::shared_ptr<SKImageFilter> m_imageFilter;
    std::shared_ptr<SKMaskFilter> m_maskFilter;
};

} // namespace gfx
