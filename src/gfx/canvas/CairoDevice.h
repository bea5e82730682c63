// Draws through Cairo: on an image surface (pixels; every feature) or on a vector surface such as a PDF
// page (layers become groups; linear and radial gradients stay vector, sweeps and image shaders become
// images; layers with filters are drawn as images at one pixel per unit; mask filters are left out and
// blend modes without a Cairo operator take the nearest one).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "gfx/canvas/CairoHandles.h"
#include "gfx/canvas/Device.h"
#include "gfx/canvas/PixelBuffer.h"
#include "gfx/canvas/Rasterizer.h"

namespace gfx::canvas {

class CairoDevice final : public Device {
public:
    // Draws on target (a reference is taken) whose pixels span width × height. raster: target is an
    // ARGB32 image surface whose pixels the device may read and write.
    CairoDevice(cairo_surface_t* target, int width, int height, bool raster);
    ~CairoDevice() override;

    void Save() override;
    void SaveLayer(const SKRect* bounds, const SKPaint* paint) override;
    void Restore() override;
    void SetMatrix(const SKMatrix& total) override { m_matrix = total; }
    void ClipPath(const SKPath& path, SKClipOperation op, bool antialias) override;
    SKRectI DeviceClipBounds() const override { return m_clipBounds; }

    void DrawPaint(const SKPaint& paint) override;
    void DrawPath(const SKPath& path, const SKPaint& paint) override;
    void DrawImageRect(const std::shared_ptr<const SKImage>& image, const SKRect& src, const SKRect& dst,
                       const SKPaint* paint, SKSrcRectConstraint constraint) override;
    void Flush() override;

    // Ends drawing: restores every save, flushes.
    void Finish();

private:
    struct Clip {
        SKPath path; // device space, fill type resolved (never inverse)
        bool antialias;
    };
    struct Layer {
        CairoSurface surface; // group layers: the parent's target
        CairoContext cr;      // group layers: the parent's context
        SKRectI rect;         // device pixels covered
        bool group = false;   // vector surfaces: a Cairo group on the parent's context
        bool image = false;   // an ARGB32 image surface whose pixels can be read and written
        std::optional<SKPaint> paint;
        SKMatrix matrix; // the matrix when the layer was made
    };
    struct Saved {
        bool layer;
        std::vector<Clip> clips;
        SKRectI clipBounds;
    };
    // What a draw covers: a device-space path to fill, or a hairline path to stroke one pixel wide.
    struct Geometry {
        SKPath path;
        bool hairline = false;
        bool antialias = false;
        bool everything = false; // DrawPaint
    };

    // A mask filter's blur in device pixels.
    struct MaskBlur {
        const SKMaskFilter* filter = nullptr;
        float sigma = 0;
        int reach = 0;
    };

    cairo_t* Cr() const { return m_layers.back().cr.get(); }
    const Layer& Top() const { return m_layers.back(); }
    void ApplyClip(cairo_t* cr, const Clip& clip) const;
    void AppendGeometry(cairo_t* cr, const Geometry& g) const;
    SKRectI GeometryBounds(const Geometry& g) const;
    // The geometry's coverage, white at alpha, over rect (device pixels) on a new surface of format.
    CairoSurface DrawCoverage(const Geometry& g, const SKRectI& rect, cairo_format_t format, double alpha,
                              bool antialias) const;
    // Draws the geometry with the paint, or with `given` as its colours (images, layers) at alpha, by
    // one of the strategies below.
    void Composite(const Geometry& g, cairo_pattern_t* given, const SKPaint& paint, float alpha);
    // Whether every clip is a rectangle on whole pixels (then the clip bounds are the clip).
    bool PixelAlignedClipsOnly() const;
    // Antialiased fills in source-over straight into the pixels, by our own rasterizer.
    void FillDirectly(const Geometry& g, const SKPaint& paint);
    // Hard-edged geometry under a soft clip: its coverage as a mask, so that the clip stays soft.
    void CompositeThroughMask(const Geometry& g, cairo_pattern_t* source, cairo_operator_t op, float alpha,
                              const SKRectI& area);
    // Modes whose Cairo operator means the same.
    void CompositeNative(const Geometry& g, cairo_pattern_t* source, cairo_operator_t op, float alpha);
    // Every other mode, and mask filters, per pixel on an image surface.
    void CompositePixels(const Geometry& g, cairo_pattern_t* source, SKBlendMode mode, float alpha,
                         const MaskBlur& mask, const SKRectI& shape, const SKRectI& area);
    // Vector surfaces: the nearest operator, bounded to the shape by a clip.
    void CompositeVector(const Geometry& g, cairo_pattern_t* source, cairo_operator_t op, float alpha);
    // The geometry's coverage blurred and shaped by the mask filter's style, over area.
    static PixelBuffer BlurCoverage(const Geometry& g, const PixelBuffer& coverage, const MaskBlur& mask,
                                    const SKRectI& area);
    void CompositeLayer(Layer& layer);
    CairoPattern MakePaintSource(const SKPaint& paint, const SKRectI& area);
    // Draws through a layer carrying the paint's image filter; localBounds holds what draw covers.
    void FilteredDraw(const SKPaint& paint, const SKRect& localBounds, const std::function<void(const SKPaint&)>& draw);
    void PushLayer(const SKRectI& rect, const SKPaint* paint);

    bool m_raster;
    SKMatrix m_matrix;
    std::vector<Layer> m_layers;
    std::vector<Saved> m_saves;
    std::vector<Clip> m_clips;
    SKRectI m_clipBounds;
    Rasterizer m_rasterizer;
    std::vector<Rasterizer::Span> m_spans;
    GradientRows m_gradient;
    std::vector<uint32_t> m_shadedRow;
};

// Appends a device-space path to the context's current path.
void AppendPath(cairo_t* cr, const SKPath& path);

} // namespace gfx::canvas
