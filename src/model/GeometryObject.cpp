#include "model/GeometryObject.h"

#include <cmath>

#include "gfx/SKCanvas.h"
#include "model/Paint.h"
#include "model/Pca.h"
#include "model/RenderConfig.h"
#include "model/RenderContext.h"

namespace Ostrel::Vaz {

namespace {
constexpr float Tolerance = 1e-10f;

bool Near(float a, float b) { return std::fabs(a - b) < Tolerance; }

bool SameLinear(const Maths::Matrix& a, const Maths::Matrix& b) {
    return Near(a.ScaleX(), b.ScaleX()) && Near(a.SkewX(), b.SkewX()) && Near(a.SkewY(), b.SkewY()) &&
           Near(a.ScaleY(), b.ScaleY());
}
} // namespace

void GeometryObject::RaisePropertyChanged(const PropertyChangedEventArgs& args) {
    m_propertyChanged.Raise(*this, args);
}

void GeometryObject::SetTransform(const Maths::Matrix& value) {
    if (value == m_transform) return;
    bool moveOnly = SameLinear(value, m_transform);
    m_transform = value;
    OnTransformChanged(moveOnly);
}

void GeometryObject::SetSize(gfx::SKSize size) {
    m_size = size;
    OnSizeChanged({size, size, ResizeReasons::Initialization});
}

void GeometryObject::Resize(ResizeReasons reasons, float width, float height) {
    if (Near(m_size.width, width) && Near(m_size.height, height)) return;
    gfx::SKSize old = m_size;
    if (std::fabs(old.width) < Tolerance || std::fabs(old.height) < Tolerance) {
        // A NaN compares false and stays.
        if (old.width <= 1) old.width = 1;
        if (old.height <= 1) old.height = 1;
    }
    m_size = {width, height};
    OnSizeChanged({old, m_size, reasons});
}

void GeometryObject::SetPos(float x, float y) {
    if (Near(m_transform.TransX(), x) && Near(m_transform.TransY(), y)) return;
    const auto& m = m_transform;
    m_transform = Maths::Matrix(m.ScaleX(), m.SkewX(), x, m.SkewY(), m.ScaleY(), y);
    OnTransformChanged(true);
}

void GeometryObject::SetPosX(float x) {
    if (Near(m_transform.TransX(), x)) return;
    const auto& m = m_transform;
    m_transform = Maths::Matrix(m.ScaleX(), m.SkewX(), x, m.SkewY(), m.ScaleY(), m.TransY());
    OnTransformChanged(true);
}

void GeometryObject::SetPosY(float y) {
    if (Near(m_transform.TransY(), y)) return;
    const auto& m = m_transform;
    m_transform = Maths::Matrix(m.ScaleX(), m.SkewX(), m.TransX(), m.SkewY(), m.ScaleY(), y);
    OnTransformChanged(true);
}

void GeometryObject::SetRotationRad(float angle) {
    Maths::Matrix r = Maths::Matrix::CreateRotation(angle);
    if (SameLinear(r, m_transform)) return;
    const auto& m = m_transform;
    m_transform = Maths::Matrix(r.ScaleX(), r.SkewX(), m.TransX(), r.SkewY(), r.ScaleY(), m.TransY());
    OnTransformChanged(false);
}

void GeometryObject::SetRotationRad(float angle, float pivotX, float pivotY) {
    Maths::Matrix r = Maths::Matrix::CreateRotation(angle, pivotX, pivotY);
    if (SameLinear(r, m_transform)) return;
    const auto& m = m_transform;
    m_transform = Maths::Matrix(r.ScaleX(), r.SkewX(), m.TransX(), r.SkewY(), r.ScaleY(), m.TransY());
    OnTransformChanged(false);
}

void GeometryObject::FlipHorizontal() {
    m_transform = m_transform.FlipHorizontal(m_size.width, m_size.height);
    OnTransformChanged(false);
}

void GeometryObject::FlipVertical() {
    m_transform = m_transform.FlipVertical(m_size.width, m_size.height);
    OnTransformChanged(false);
}

void GeometryObject::ApplyBoxPropertiesFrom(const GeometryObject& source) {
    gfx::SKSize old = m_size;
    m_transform = source.m_transform;
    m_size = source.m_size;
    OnSizeChanged({old, m_size, ResizeReasons::CloneFill});
}

bool GeometryObject::IsFlippedHorizontal() const { return m_transform.IsFlippedHorizontally(); }

bool GeometryObject::IsFlippedVertical() const { return m_transform.IsFlippedVertically(); }

void GeometryObject::Draw(gfx::SKCanvas& canvas, Paint& paint, const RenderContext& context) {
    if (!RenderConfig::IsDrawObjectSizes()) return;
    paint.SetStrokeColor(gfx::SKColor(0xFFFF0000u).WithAlpha(128));
    if (m_size.IsEmpty()) {
        paint.SetStrokeWidth(2 / context.Zoom);
        canvas.DrawRect(gfx::SKRect(0, 0, 5, 5), paint.Stroke());
    } else {
        paint.SetStrokeWidth(1 / context.Zoom);
        canvas.DrawRect(gfx::SKRect(0, 0, m_size.width, m_size.height), paint.Stroke());
    }
    paint.SetStrokeWidth(1);
}

void GeometryObject::OnTransformChanged(bool) { RaisePropertyChanged(Pca::Transform()); }

void GeometryObject::OnSizeChanged(const SizeChange&) { RaisePropertyChanged(Pca::Size()); }

} // namespace Ostrel::Vaz
