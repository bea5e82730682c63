#pragma once

#include <array>
#include <optional>

#include "geometry/Thickness.h"
#include "gfx/SKMatrix.h"
#include "gfx/SKPoint.h"
#include "gfx/SKRect.h"
#include "gfx/SKRectI.h"
#include "platform/base/Event.h"
#include "render/RenderMode.h"

namespace Ostrel::Rendering {

// The view of a view port as a tab stores and restores it: the view matrix's translation and scale X.
struct ViewPortState {
    float X = 0;
    float Y = 0;
    float Scale = 1;

    bool operator==(const ViewPortState&) const = default;
};

// Maps document units to the device pixels of one drawing surface (the canvas, a cache, a snapshot, a
// PDF page): the view matrix (zoom and pan) and its inverse, the visible document rectangle, the padding
// that panels cover and the render mode. Zoom runs from 0.02 to 256 over 15 stops.
//
// Non-finite zooms and pans, and out-of-range states, are ignored: nothing changes and no event is raised.
// Read by the render thread while drawing; changed on the render thread or before drawing starts.
class ViewPort {
public:
    static constexpr float MinZoom = 0.02f;
    static constexpr float MaxZoom = 256;
    static constexpr std::array<float, 15> ZoomStops{
        0.02f, 0.03f, 0.06f, 0.13f, 0.25f, 0.5f, 1, 2, 4, 8, 16, 32, 64, 128, 256,
    };

    // Width and height in device pixels; scale is the display's device pixels per independent unit.
    ViewPort(float width, float height, float scale);
    // The same for a view that sits at pixelRect on its surface.
    ViewPort(gfx::SKRectI pixelRect, float width, float height, float scale);
    ViewPort(const ViewPort&) = delete;
    ViewPort& operator=(const ViewPort&) = delete;

    // (view port, isInteractive) after every pan.
    Event<ViewPort&, bool>& ViewChanged() { return m_viewChanged; }
    // (view port, zoom) after every zoom, zoom = scale X / Scale.
    Event<ViewPort&, float>& ZoomChanged() { return m_zoomChanged; }

    float Scale() const { return m_scale; }
    Rendering::RenderMode RenderMode() const { return m_renderMode; }
    void SetRenderMode(Rendering::RenderMode mode) { m_renderMode = mode; }
    // SetZoom applies both axis zooms as given: no clamping, rounding or equalising (cache targets).
    bool VuruZoom() const { return m_vuruZoom; }
    void SetVuruZoom(bool value) { m_vuruZoom = value; }

    float Width() const { return m_width; }
    float Height() const { return m_height; }
    // (0, 0, width, height) in device pixels.
    gfx::SKRect ScreenRect() const { return m_screenRect; }
    // Where the view sits on its surface; zero when not given.
    gfx::SKRectI PixelRect() const { return m_pixelRect; }

    // Document to device pixels; scale X is zoom × Scale.
    const gfx::SKMatrix& Matrix() const { return m_matrix; }
    const gfx::SKMatrix& InverseMatrix() const { return m_inverse; }
    // Translation by the pixel rectangle's origin (view pixels to surface pixels).
    const gfx::SKMatrix& OffsetMatrix() const { return m_offsetMatrix; }
    // Device pixels per document unit: the view matrix's scale X.
    float Zoom() const { return m_matrix.scaleX; }

    // The document rectangle seen through ScreenRect.
    gfx::SKRect VisibleArea() const { return m_visibleArea; }
    // Panel insets in device-independent units. A plain value: setting it changes no view.
    const Maths::Thickness& Padding() const { return m_padding; }
    void SetPadding(const Maths::Thickness& padding) { m_padding = padding; }

    // (scale X / Scale, scale Y / Scale): the zoom without the display's scale.
    gfx::SKPoint PerfectZoom() const;
    // VisibleArea without what the panels cover.
    gfx::SKRect VisibleAreaWithPadding() const;
    // The centre of the area the panels leave uncovered, in device pixels.
    gfx::SKPoint ViewPortCenter() const;
    // (width / 2, height / 2).
    gfx::SKPoint ViewPortCenterNoMargin() const;

    // Zooms about anchor (device pixels; the padded centre when absent), keeping the document point under
    // it in place. Unless VuruZoom, both zooms are clamped to 0.02..256, the smaller one is taken for both
    // axes and rounded to 4 decimals (roundToFourDigits) or 2. Raises ZoomChanged, then ViewChanged.
    void SetZoom(std::optional<gfx::SKPoint> anchor, bool roundToFourDigits, float zoom);
    void SetZoom(std::optional<gfx::SKPoint> anchor, bool roundToFourDigits, float zoomX, float zoomY);
    // Sets zoom (the smaller, rounded to 4 decimals) and pan in one go; out-of-range or non-finite values
    // change nothing (no clamping). Raises ZoomChanged, then ViewChanged (isInteractive).
    void SetZoomAndPan(bool isInteractive, float zoomX, float zoomY, float panX, float panY);
    // The zooms (x, y) at which rect fits the view, less the padding (unless ignorePadding) and a 64 unit
    // margin (withMargin); (maxZoom, maxZoom) when that limit is smaller than both. maxZoom -1: no limit.
    gfx::SKPoint CalculateZoom(bool withMargin, bool ignorePadding, const gfx::SKRect& rect, float maxZoom) const;
    // Centres rect (after resetting the zoom to 1 when asked); a rect too large for the view is aligned
    // margin document units from the left or top edge instead.
    void ScrollTo(bool resetZoom, const gfx::SKRect& rect, float margin);
    // The document origin goes to ViewPortCenter.
    void CenterView();
    // The document point (x, y) goes to ViewPortCenter.
    void SetViewPortGlobalCenter(float x, float y);
    // Translation becomes (-x, -y). Raises ViewChanged (interactive).
    void SetPan(float x, float y);
    // The translation moves by (-dx, -dy).
    void ChangePan(float dx, float dy);

    // (translate X, translate Y, scale X). Writing back what was read restores the view exactly; a scale
    // that is not finite or outside 0.02..256 is ignored.
    ViewPortState State() const;
    void SetState(const ViewPortState& state);

    // The index of the stop just below the first stop above zoom (both to 2 decimals); 14 past the last.
    static int GetZoomStopIndex(float zoom);
    // 0 below 1, 14 above 13, else index.
    static int CoerceZoomIndex(int index);
    // The first stop s with |zoom - s| < s × tolerance, else zoom.
    static float SnapZoomToStops(float zoom, float tolerance);

private:
    void UpdateInverse();
    void UpdateVisibleArea();

    Event<ViewPort&, bool> m_viewChanged;
    Event<ViewPort&, float> m_zoomChanged;
    float m_scale;
    Rendering::RenderMode m_renderMode = Rendering::RenderMode::Normal;
    bool m_vuruZoom = false;
    gfx::SKRect m_screenRect;
    float m_width;
    float m_height;
    gfx::SKRectI m_pixelRect;
    gfx::SKMatrix m_matrix;
    gfx::SKMatrix m_inverse;
    gfx::SKMatrix m_offsetMatrix;
    gfx::SKRect m_visibleArea;
    Maths::Thickness m_padding;
};

} // namespace Ostrel::Rendering
