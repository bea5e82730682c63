#include "render/ViewPort.h"

#include <cmath>

#include "geometry/MathCore.h"

namespace Ostrel::Rendering {

namespace {

constexpr float RoundLimit = 1e8f;
constexpr float FitMargin = 64;

// Rounds to the given number of decimals, ties to even, in single precision as the stored zooms are.
float RoundDigits(float value, int digits) {
    if (!(std::fabs(value) < RoundLimit)) return value;
    float power = digits == 4 ? 10000.0f : 100.0f;
    return std::nearbyint(value * power) / power;
}

bool Finite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }

} // namespace

ViewPort::ViewPort(float width, float height, float scale) : ViewPort(gfx::SKRectI(), width, height, scale) {}

ViewPort::ViewPort(gfx::SKRectI pixelRect, float width, float height, float scale)
    : m_scale(scale),
      m_screenRect(0, 0, width, height),
      m_width(width),
      m_height(height),
      m_pixelRect(pixelRect),
      m_offsetMatrix(
          gfx::SKMatrix::CreateTranslation(static_cast<float>(pixelRect.left), static_cast<float>(pixelRect.top))) {
    UpdateInverse();
    UpdateVisibleArea();
}

void ViewPort::UpdateInverse() { m_inverse = m_matrix.Invert(); }

void ViewPort::UpdateVisibleArea() { m_visibleArea = m_inverse.MapRect(m_screenRect); }

gfx::SKPoint ViewPort::PerfectZoom() const { return {m_matrix.scaleX / m_scale, m_matrix.scaleY / m_scale}; }

gfx::SKRect ViewPort::VisibleAreaWithPadding() const {
    float z = m_matrix.scaleX / m_scale;
    const gfx::SKRect& v = m_visibleArea;
    return gfx::SKRect::Create(v.left + m_padding.Left() / z, v.top + m_padding.Top() / z,
                               v.Width() - (m_padding.Left() + m_padding.Right()) / z,
                               v.Height() - (m_padding.Top() + m_padding.Bottom()) / z);
}

gfx::SKPoint ViewPort::ViewPortCenter() const {
    return {(m_width + m_padding.Left() * m_scale - m_padding.Right() * m_scale) / 2,
            (m_height + m_padding.Top() * m_scale - m_padding.Bottom() * m_scale) / 2};
}

gfx::SKPoint ViewPort::ViewPortCenterNoMargin() const { return {m_width / 2, m_height / 2}; }

void ViewPort::SetZoom(std::optional<gfx::SKPoint> anchor, bool roundToFourDigits, float zoom) {
    SetZoom(anchor, roundToFourDigits, zoom, zoom);
}

void ViewPort::SetZoom(std::optional<gfx::SKPoint> anchor, bool roundToFourDigits, float zoomX, float zoomY) {
    if (!Finite(zoomX, zoomY)) return;
    gfx::SKPoint at = anchor ? *anchor : ViewPortCenter();
    gfx::SKPoint remembered = m_inverse.MapPoint(at);
    if (!m_vuruZoom) {
        if (zoomX <= MinZoom || zoomY <= MinZoom) zoomX = zoomY = MinZoom;
        if (zoomX > MaxZoom || zoomY > MaxZoom) zoomX = zoomY = MaxZoom;
        float zoom = RoundDigits(Maths::MathCore::IeeeMin(zoomX, zoomY), roundToFourDigits ? 4 : 2);
        zoomX = zoomY = zoom;
    }
    m_matrix.scaleX = zoomX * m_scale;
    m_matrix.scaleY = zoomY * m_scale;
    UpdateInverse();
    m_zoomChanged.Raise(*this, m_matrix.scaleX / m_scale);
    gfx::SKPoint now = m_inverse.MapPoint(at);
    float dx = (now.x - remembered.x) * m_matrix.scaleX;
    float dy = (now.y - remembered.y) * m_matrix.scaleY;
    ChangePan(-dx, -dy);
}

void ViewPort::SetZoomAndPan(bool isInteractive, float zoomX, float zoomY, float panX, float panY) {
    float zoom = Maths::MathCore::IeeeMin(zoomX, zoomY);
    zoom = RoundDigits(zoom, 4);
    if (!std::isfinite(zoom) || !Finite(panX, panY) || zoom < MinZoom || zoom > MaxZoom) return;
    m_matrix.scaleX = m_matrix.scaleY = zoom * m_scale;
    m_matrix.transX = -panX;
    m_matrix.transY = -panY;
    UpdateInverse();
    UpdateVisibleArea();
    m_zoomChanged.Raise(*this, m_matrix.scaleX / m_scale);
    m_viewChanged.Raise(*this, isInteractive);
}

gfx::SKPoint ViewPort::CalculateZoom(bool withMargin, bool ignorePadding, const gfx::SKRect& rect,
                                     float maxZoom) const {
    float horizontal = 0;
    float vertical = 0;
    if (!ignorePadding) {
        float m = withMargin ? FitMargin : 0;
        horizontal = (m_padding.Left() + m_padding.Right() + m) * m_scale;
        vertical = (m_padding.Top() + m_padding.Bottom() + m) * m_scale;
    }
    float x = maxZoom * m_scale;
    float fitX = rect.Width() > 0 ? (m_width - horizontal) / rect.Width() : x;
    float fitY = rect.Height() > 0 ? (m_height - vertical) / rect.Height() : x;
    if (x > -1 && x < fitX && x < fitY) return {maxZoom, maxZoom};
    return {fitX / m_scale, fitY / m_scale};
}

void ViewPort::ScrollTo(bool resetZoom, const gfx::SKRect& rect, float margin) {
    if (resetZoom) SetZoom(std::nullopt, false, 1);
    gfx::SKPoint center = ViewPortCenter();
    SetPan(rect.MidX() * m_matrix.scaleX - center.x, rect.MidY() * m_matrix.scaleY - center.y);
    float m = margin * m_matrix.scaleX;
    if (m_width < rect.Width() * m_matrix.scaleX + m) SetPan(rect.left * m_matrix.scaleX - m, -m_matrix.transY);
    if (m_height < rect.Height() * m_matrix.scaleX + m) SetPan(-m_matrix.transX, rect.top * m_matrix.scaleX - m);
}

void ViewPort::CenterView() {
    gfx::SKPoint center = ViewPortCenter();
    SetPan(-center.x, -center.y);
}

void ViewPort::SetViewPortGlobalCenter(float x, float y) {
    gfx::SKPoint at = m_matrix.MapPoint(x, y);
    gfx::SKPoint center = ViewPortCenter();
    ChangePan(at.x - center.x, at.y - center.y);
}

void ViewPort::SetPan(float x, float y) {
    if (!Finite(x, y)) return;
    m_matrix.transX = -x;
    m_matrix.transY = -y;
    UpdateInverse();
    UpdateVisibleArea();
    m_viewChanged.Raise(*this, true);
}

void ViewPort::ChangePan(float dx, float dy) { SetPan(dx - m_matrix.transX, dy - m_matrix.transY); }

ViewPortState ViewPort::State() const { return {m_matrix.transX, m_matrix.transY, m_matrix.scaleX}; }

void ViewPort::SetState(const ViewPortState& state) {
    float s = state.Scale;
    if (!std::isfinite(s) || s > MaxZoom || s < MinZoom) return;
    m_matrix.scaleX = m_matrix.scaleY = s;
    // Recomputed here too: the pan below is skipped for a non-finite origin.
    UpdateInverse();
    UpdateVisibleArea();
    m_zoomChanged.Raise(*this, s / m_scale);
    SetPan(-state.X, -state.Y);
}

int ViewPort::GetZoomStopIndex(float zoom) {
    float z = RoundDigits(zoom, 2);
    for (int index = 1; index < static_cast<int>(ZoomStops.size()); ++index) {
        if (RoundDigits(ZoomStops[static_cast<std::size_t>(index)], 2) > z) return index - 1;
    }
    return static_cast<int>(ZoomStops.size()) - 1;
}

int ViewPort::CoerceZoomIndex(int index) {
    if (index < 1) return 0;
    if (index > 13) return 14;
    return index;
}

float ViewPort::SnapZoomToStops(float zoom, float tolerance) {
    for (float stop : ZoomStops) {
        if (std::fabs(zoom - stop) < stop * tolerance) return stop;
    }
    return zoom;
}

} // namespace Ostrel::Rendering
