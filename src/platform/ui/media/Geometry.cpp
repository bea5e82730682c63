#include "platform/ui/media/Geometry.h"

#include "gfx/SKPaint.h"
#include "gfx/SKPath.h"
#include "gfx/SKPathEffect.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/media/GfxConvert.h"

namespace Ostrel::UI {

constinit const StyledProperty<std::shared_ptr<Transform>> Geometry::TransformProperty{"Transform", Owner<Geometry>};
OSTREL_UI_OBJECT_IMPL(Geometry) { PropertyRegistry::Register(TransformProperty); }

std::shared_ptr<const gfx::SKPath> Geometry::PlatformPath() const {
    if (!m_path) {
        auto path = CreatePath();
        if (!path) path = std::make_shared<gfx::SKPath>();
        if (auto transform = GetValue(TransformProperty)) path->Transform(Gfx::ToSK(transform->Value()));
        m_path = std::move(path);
    }
    return m_path;
}

Rect Geometry::Bounds() const { return Gfx::FromSK(PlatformPath()->TightBounds()); }

bool Geometry::FillContains(Point p) const { return PlatformPath()->Contains(float(p.X), float(p.Y)); }

bool Geometry::StrokeContains(const PenData& pen, Point p) const {
    gfx::SKPaint paint;
    paint.SetStyle(gfx::SKPaintStyle::Stroke);
    paint.SetStrokeWidth(float(pen.Thickness));
    gfx::SKPath outline;
    if (!paint.GetFillPath(*PlatformPath(), outline)) return false;
    return outline.Contains(float(p.X), float(p.Y));
}

std::shared_ptr<Geometry> Geometry::Parse(std::string_view text) { return StreamGeometry::Parse(text); }

void Geometry::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    UIObject::OnPropertyChanged(change);
    InvalidateGeometry();
}

void Geometry::InvalidateGeometry() {
    m_path.reset();
    RaiseInvalidated();
}

OSTREL_UI_OBJECT_IMPL(StreamGeometry) {}

StreamGeometry::StreamGeometry(std::shared_ptr<const gfx::SKPath> path) : m_source(std::move(path)) {}

std::shared_ptr<StreamGeometry> StreamGeometry::Parse(std::string_view text) {
    std::string_view data = text;
    while (!data.empty() && (data.front() == ' ' || data.front() == '\t' || data.front() == '\n'))
        data.remove_prefix(1);
    auto fill = gfx::SKPathFillType::EvenOdd;
    if (data.size() >= 2 && (data[0] == 'F' || data[0] == 'f') && (data[1] == '0' || data[1] == '1')) {
        fill = data[1] == '1' ? gfx::SKPathFillType::Winding : gfx::SKPathFillType::EvenOdd;
        data.remove_prefix(2);
    }
    auto path = gfx::SKPath::ParseSvgPathData(data);
    if (!path) throw FormatException("Invalid path data: '" + std::string(text.substr(0, 80)) + "'.");
    path->SetFillType(fill);
    return std::make_shared<StreamGeometry>(std::make_shared<const gfx::SKPath>(std::move(*path)));
}

std::shared_ptr<gfx::SKPath> StreamGeometry::CreatePath() const {
    return m_source ? std::make_shared<gfx::SKPath>(*m_source) : nullptr;
}

constinit const StyledProperty<Rect> RectangleGeometry::RectProperty{"Rect", Owner<RectangleGeometry>};
OSTREL_UI_OBJECT_IMPL(RectangleGeometry) { PropertyRegistry::Register(RectProperty); }

std::shared_ptr<gfx::SKPath> RectangleGeometry::CreatePath() const {
    auto path = std::make_shared<gfx::SKPath>();
    path->AddRect(Gfx::ToSK(GetValue(RectProperty)));
    return path;
}

constinit const StyledProperty<Rect> EllipseGeometry::RectProperty{"Rect", Owner<EllipseGeometry>};
OSTREL_UI_OBJECT_IMPL(EllipseGeometry) { PropertyRegistry::Register(RectProperty); }

std::shared_ptr<gfx::SKPath> EllipseGeometry::CreatePath() const {
    auto path = std::make_shared<gfx::SKPath>();
    path->AddOval(Gfx::ToSK(GetValue(RectProperty)));
    return path;
}

} // namespace Ostrel::UI
