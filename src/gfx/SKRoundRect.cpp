#include "gfx/SKRoundRect.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace gfx {

namespace {

bool IsFinite(const SKRect& r) {
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// Square corners get both radii zero; returns true when every corner is square.
bool ClampToZero(std::array<SKPoint, 4>& radii) {
    bool allSquare = true;
    for (auto& r : radii) {
        if (!(r.x > 0) || !(r.y > 0) || !std::isfinite(r.x) || !std::isfinite(r.y))
            r = {};
        else
            allSquare = false;
    }
    return allSquare;
}

double MinScale(double r1, double r2, double limit, double current) {
    return r1 + r2 > limit ? std::min(current, limit / (r1 + r2)) : current;
}

// Scales two radii on one side so that their float sum does not exceed the side.
void AdjustRadii(double limit, double scale, float& a, float& b) {
    a = static_cast<float>(a * scale);
    b = static_cast<float>(b * scale);
    if (double(a) + double(b) > limit) {
        float& big = a > b ? a : b;
        float& small = a > b ? b : a;
        big = static_cast<float>(limit - small);
        while (double(big) + double(small) > limit) big = std::nextafter(big, 0.0f);
    }
}

} // namespace

bool SKRoundRect::AllCornersCircular(float tolerance) const {
    for (const auto& r : m_radii)
        if (std::fabs(r.x - r.y) > tolerance) return false;
    return true;
}

void SKRoundRect::SetEmpty() { *this = SKRoundRect(); }

bool SKRoundRect::InitializeRect(const SKRect& rect) {
    if (!IsFinite(rect)) {
        *this = SKRoundRect();
        return false;
    }
    m_rect = rect.Standardized();
    m_radii = {};
    if (m_rect.HasNoArea()) {
        m_type = SKRoundRectType::Empty;
        return false;
    }
    m_type = SKRoundRectType::Rect;
    return true;
}

void SKRoundRect::SetRect(const SKRect& rect) { InitializeRect(rect); }

void SKRoundRect::SetRect(const SKRect& rect, float xRadius, float yRadius) {
    if (!InitializeRect(rect)) return;
    if (!std::isfinite(xRadius) || !std::isfinite(yRadius)) xRadius = yRadius = 0;
    float w = m_rect.Width(), h = m_rect.Height();
    if (w < xRadius + xRadius || h < yRadius + yRadius) {
        float scale = std::min(w / (xRadius + xRadius), h / (yRadius + yRadius));
        xRadius *= scale;
        yRadius *= scale;
    }
    if (!(xRadius > 0) || !(yRadius > 0)) return; // square corners: a plain rectangle
    m_radii.fill({xRadius, yRadius});
    m_type = xRadius >= w / 2 && yRadius >= h / 2 ? SKRoundRectType::Oval : SKRoundRectType::Simple;
}

void SKRoundRect::SetOval(const SKRect& rect) {
    if (!InitializeRect(rect)) return;
    m_radii.fill({m_rect.Width() / 2, m_rect.Height() / 2});
    m_type = SKRoundRectType::Oval;
}

void SKRoundRect::SetRectRadii(const SKRect& rect, const std::array<SKPoint, 4>& radii) {
    if (!InitializeRect(rect)) return;
    m_radii = radii;
    if (ClampToZero(m_radii)) {
        m_radii = {};
        m_type = SKRoundRectType::Rect;
        return;
    }
    ScaleRadii();
}

void SKRoundRect::SetRectRadii(const SKRect& rect, std::span<const SKPoint> radii) {
    if (radii.size() < 4) throw std::invalid_argument("A round rectangle needs four corner radii.");
    SetRectRadii(rect, std::array<SKPoint, 4>{radii[0], radii[1], radii[2], radii[3]});
}

void SKRoundRect::SetNinePatch(const SKRect& rect, float l, float t, float r, float b) {
    if (!InitializeRect(rect)) return;
    if (!std::isfinite(l) || !std::isfinite(t) || !std::isfinite(r) || !std::isfinite(b)) return;
    l = std::max(l, 0.0f);
    t = std::max(t, 0.0f);
    r = std::max(r, 0.0f);
    b = std::max(b, 0.0f);
    float scale = 1;
    if (l + r > m_rect.Width()) scale = m_rect.Width() / (l + r);
    if (t + b > m_rect.Height()) scale = std::min(scale, m_rect.Height() / (t + b));
    if (scale < 1) {
        l *= scale;
        t *= scale;
        r *= scale;
        b *= scale;
    }
    m_radii = {SKPoint(l, t), SKPoint(r, t), SKPoint(r, b), SKPoint(l, b)};
    if (ClampToZero(m_radii)) {
        m_radii = {};
        m_type = SKRoundRectType::Rect;
        return;
    }
    ComputeType();
}

void SKRoundRect::ScaleRadii() {
    double width = double(m_rect.right) - m_rect.left;
    double height = double(m_rect.bottom) - m_rect.top;
    double scale = 1.0;
    scale = MinScale(m_radii[0].x, m_radii[1].x, width, scale);
    scale = MinScale(m_radii[1].y, m_radii[2].y, height, scale);
    scale = MinScale(m_radii[2].x, m_radii[3].x, width, scale);
    scale = MinScale(m_radii[3].y, m_radii[0].y, height, scale);
    if (scale < 1.0) {
        AdjustRadii(width, scale, m_radii[0].x, m_radii[1].x);
        AdjustRadii(height, scale, m_radii[1].y, m_radii[2].y);
        AdjustRadii(width, scale, m_radii[2].x, m_radii[3].x);
        AdjustRadii(height, scale, m_radii[3].y, m_radii[0].y);
    }
    ClampToZero(m_radii);
    ComputeType();
}

void SKRoundRect::ComputeType() {
    if (m_rect.HasNoArea()) {
        m_type = SKRoundRectType::Empty;
        return;
    }
    bool allEqual = true;
    bool allSquare = m_radii[0].x == 0 || m_radii[0].y == 0;
    for (int i = 1; i < 4; ++i) {
        if (m_radii[i].x != 0 && m_radii[i].y != 0) allSquare = false;
        if (m_radii[i] != m_radii[i - 1]) allEqual = false;
    }
    if (allSquare) {
        m_type = SKRoundRectType::Rect;
        return;
    }
    if (allEqual) {
        m_type = m_radii[0].x >= m_rect.Width() / 2 && m_radii[0].y >= m_rect.Height() / 2 ? SKRoundRectType::Oval
                                                                                           : SKRoundRectType::Simple;
        return;
    }
    const auto& r = m_radii;
    bool ninePatch = r[0].x == r[3].x && r[0].y == r[1].y && r[1].x == r[2].x && r[3].y == r[2].y;
    m_type = ninePatch ? SKRoundRectType::NinePatch : SKRoundRectType::Complex;
}

void SKRoundRect::Deflate(float dx, float dy) {
    SKRect r(m_rect.left + dx, m_rect.top + dy, m_rect.right - dx, m_rect.bottom - dy);
    if (!(r.right > r.left) || !(r.bottom > r.top)) {
        if (!(r.right > r.left)) r.left = r.right = (r.left + r.right) / 2;
        if (!(r.bottom > r.top)) r.top = r.bottom = (r.top + r.bottom) / 2;
        m_rect = r;
        m_radii = {};
        m_type = SKRoundRectType::Empty;
        return;
    }
    if (!IsFinite(r)) {
        *this = SKRoundRect();
        return;
    }
    auto radii = m_radii;
    for (auto& p : radii) {
        if (p.x != 0) p.x -= dx;
        if (p.y != 0) p.y -= dy;
    }
    SetRectRadii(r, radii);
}

bool SKRoundRect::CheckCornerContainment(float x, float y) const {
    SKPoint p;
    int index;
    const auto& R = m_radii;
    if (m_type == SKRoundRectType::Oval) {
        p = {x - m_rect.MidX(), y - m_rect.MidY()};
        index = 0;
    } else if (x < m_rect.left + R[0].x && y < m_rect.top + R[0].y) {
        index = 0;
        p = {x - (m_rect.left + R[0].x), y - (m_rect.top + R[0].y)};
    } else if (x < m_rect.left + R[3].x && y > m_rect.bottom - R[3].y) {
        index = 3;
        p = {x - (m_rect.left + R[3].x), y - (m_rect.bottom - R[3].y)};
    } else if (x > m_rect.right - R[1].x && y < m_rect.top + R[1].y) {
        index = 1;
        p = {x - (m_rect.right - R[1].x), y - (m_rect.top + R[1].y)};
    } else if (x > m_rect.right - R[2].x && y > m_rect.bottom - R[2].y) {
        index = 2;
        p = {x - (m_rect.right - R[2].x), y - (m_rect.bottom - R[2].y)};
    } else {
        return true;
    }
    double rx = R[index].x, ry = R[index].y;
    double dist = double(p.x) * p.x * ry * ry + double(p.y) * p.y * rx * rx;
    return dist <= rx * rx * ry * ry;
}

bool SKRoundRect::Contains(const SKRect& r) const {
    if (m_type == SKRoundRectType::Empty || !m_rect.Contains(r)) return false;
    if (m_type == SKRoundRectType::Rect) return true;
    return CheckCornerContainment(r.left, r.top) && CheckCornerContainment(r.right, r.top) &&
           CheckCornerContainment(r.right, r.bottom) && CheckCornerContainment(r.left, r.bottom);
}

bool SKRoundRect::Contains(float x, float y) const {
    if (m_type == SKRoundRectType::Empty) return false;
    if (!(x >= m_rect.left && x <= m_rect.right && y >= m_rect.top && y <= m_rect.bottom)) return false;
    return m_type == SKRoundRectType::Rect || CheckCornerContainment(x, y);
}

} // namespace gfx
