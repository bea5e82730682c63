#include "platform/ui/controls/Shapes.h"

#include "gfx/SKPath.h"
#include "gfx/SKRoundRect.h"
#include "platform/ui/media/DrawingContext.h"
#include "platform/ui/media/GfxConvert.h"
#include "platform/ui/media/Pen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace Ostrel::UI::Shapes {

constinit const StyledProperty<IBrushPtr> Shape::FillProperty{"Fill", Owner<Shape>};
constinit const StyledProperty<IBrushPtr> Shape::StrokeProperty{"Stroke", Owner<Shape>};
constinit const StyledProperty<double> Shape::StrokeThicknessProperty{"StrokeThickness", Owner<Shape>, 0.0};
constinit const StyledProperty<PenLineCap> Shape::StrokeLineCapProperty{"StrokeLineCap", Owner<Shape>,
                                                                        PenLineCap::Flat};
constinit const StyledProperty<PenLineJoin> Shape::StrokeJoinProperty{"StrokeJoin", Owner<Shape>, PenLineJoin::Miter};
constinit const StyledProperty<Stretch> Shape::StretchProperty{"Stretch", Owner<Shape>, Stretch::None};
constinit const StyledProperty<double> Rectangle::RadiusXProperty{"RadiusX", Owner<Rectangle>, 0.0};
constinit const StyledProperty<double> Rectangle::RadiusYProperty{"RadiusY", Owner<Rectangle>, 0.0};
constinit const StyledProperty<std::shared_ptr<Geometry>> Path::DataProperty{"Data", Owner<Path>};
constinit const StyledProperty<Point> Line::StartPointProperty{"StartPoint", Owner<Line>};
constinit const StyledProperty<Point> Line::EndPointProperty{"EndPoint", Owner<Line>};
constinit const StyledProperty<std::vector<Point>> Polygon::PointsProperty{"Points", Owner<Polygon>};
constinit const StyledProperty<FillRule> Polygon::FillRuleProperty{"FillRule", Owner<Polygon>, FillRule::EvenOdd};

OSTREL_UI_OBJECT_IMPL(Shape) {
    PropertyRegistry::Register(FillProperty, StrokeProperty, StrokeThicknessProperty, StrokeLineCapProperty,
                               StrokeJoinProperty, StretchProperty);
    for (const Property* p : std::initializer_list<const Property*>{&FillProperty, &StrokeProperty,
                                                                    &StrokeLineCapProperty, &StrokeJoinProperty})
        p->AffectsRender(StaticType());
    StrokeThicknessProperty.AffectsMeasure(StaticType());
    StretchProperty.AffectsMeasure(StaticType());
}

OSTREL_UI_OBJECT_IMPL(Rectangle) {
    PropertyRegistry::Register(RadiusXProperty, RadiusYProperty);
    StretchProperty.OverrideDefaultValue(StaticType(), Value(Stretch::Fill));
}

OSTREL_UI_OBJECT_IMPL(Ellipse) { StretchProperty.OverrideDefaultValue(StaticType(), Value(Stretch::Fill)); }
OSTREL_UI_OBJECT_IMPL(Path) { PropertyRegistry::Register(DataProperty); }
OSTREL_UI_OBJECT_IMPL(Line) { PropertyRegistry::Register(StartPointProperty, EndPointProperty); }
OSTREL_UI_OBJECT_IMPL(Polygon) { PropertyRegistry::Register(PointsProperty, FillRuleProperty); }

// ---- Shape

void Shape::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    Control::OnPropertyChanged(change);
    const Property& p = change.Property;
    if (&p == &StrokeThicknessProperty || &p == &StretchProperty || &p == &Rectangle::RadiusXProperty ||
        &p == &Rectangle::RadiusYProperty || &p == &Path::DataProperty || &p == &Line::StartPointProperty ||
        &p == &Line::EndPointProperty || &p == &Polygon::PointsProperty || &p == &Polygon::FillRuleProperty)
        InvalidateGeometry();
}

void Shape::InvalidateGeometry() {
    m_rendered.reset();
    InvalidateMeasure();
    InvalidateVisual();
}

std::pair<Size, Matrix> Shape::SizeAndTransform(Size available, const Rect& bounds) const {
    UI::Stretch stretch = Stretch();
    Size shape(bounds.Right(), bounds.Bottom());
    Matrix translate;
    if (stretch != UI::Stretch::None) {
        shape = bounds.GetSize();
        translate = Matrix::CreateTranslation(-bounds.X, -bounds.Y);
    }
    bool infiniteX = std::isinf(available.Width), infiniteY = std::isinf(available.Height);
    double wantX = infiniteX ? shape.Width : available.Width;
    double wantY = infiniteY ? shape.Height : available.Height;
    double sx = bounds.Width > 0 ? wantX / shape.Width : 0;
    double sy = bounds.Height > 0 ? wantY / shape.Height : 0;
    if (infiniteX) sx = sy;
    if (infiniteY) sy = sx;
    switch (stretch) {
        case UI::Stretch::Uniform: sx = sy = std::min(sx, sy); break;
        case UI::Stretch::UniformToFill: sx = sy = std::max(sx, sy); break;
        case UI::Stretch::Fill:
            if (infiniteX) sx = 1;
            if (infiniteY) sy = 1;
            break;
        case UI::Stretch::None: sx = sy = 1; break;
    }
    // A straight line has no extent one way: it keeps its own coordinates there.
    if (bounds.Width <= 0) sx = 1;
    if (bounds.Height <= 0) sy = 1;
    return {Size(shape.Width * sx, shape.Height * sy), translate * Matrix::CreateScale(sx, sy)};
}

Size Shape::MeasureOverride(Size availableSize) {
    auto geometry = DefiningGeometry();
    if (!geometry) return Size();
    return SizeAndTransform(availableSize, geometry->Bounds()).first;
}

Size Shape::ArrangeOverride(Size finalSize) {
    m_rendered.reset();
    m_transform = Matrix();
    if (!StretchesOutline()) return finalSize;
    auto geometry = DefiningGeometry();
    if (!geometry) return Size();
    m_transform = SizeAndTransform(finalSize, geometry->Bounds()).second;
    return finalSize;
}

std::shared_ptr<Geometry> Shape::RenderedGeometry() {
    if (m_rendered) return m_rendered;
    auto geometry = DefiningGeometry();
    if (!geometry || m_transform == Matrix()) return m_rendered = geometry;
    auto path = std::make_shared<gfx::SKPath>();
    geometry->PlatformPath()->Transform(Gfx::ToSK(m_transform), *path);
    return m_rendered = std::make_shared<StreamGeometry>(path);
}

void Shape::Render(DrawingContext& context) {
    auto geometry = RenderedGeometry();
    if (!geometry) return;
    IBrushPtr fill = Fill();
    IBrushPtr stroke = Stroke();
    double thickness = StrokeThickness();
    if (stroke && thickness > 0) {
        Pen pen(stroke, thickness);
        pen.LineCap = GetValue(StrokeLineCapProperty);
        pen.LineJoin = GetValue(StrokeJoinProperty);
        context.DrawGeometry(fill.get(), &pen, *geometry);
    } else {
        context.DrawGeometry(fill.get(), nullptr, *geometry);
    }
}

// ---- Box shapes

namespace {
Rect InnerBox(const Shape& shape) {
    double half = std::max(0.0, shape.StrokeThickness()) / 2;
    Size size = shape.Bounds().GetSize();
    return Rect(half, half, std::max(0.0, size.Width - 2 * half), std::max(0.0, size.Height - 2 * half));
}
} // namespace

Size Rectangle::MeasureOverride(Size) { return Size(StrokeThickness(), StrokeThickness()); }

std::shared_ptr<Geometry> Rectangle::DefiningGeometry() {
    Rect box = InnerBox(*this);
    double rx = std::min(GetValue(RadiusXProperty), box.Width / 2);
    double ry = std::min(GetValue(RadiusYProperty), box.Height / 2);
    if (rx <= 0 || ry <= 0) return std::make_shared<RectangleGeometry>(box);
    gfx::SKRoundRect rounded;
    gfx::SKPoint radius{float(rx), float(ry)};
    rounded.SetRectRadii(Gfx::ToSK(box), std::array<gfx::SKPoint, 4>{radius, radius, radius, radius});
    auto path = std::make_shared<gfx::SKPath>();
    path->AddRoundRect(rounded);
    return std::make_shared<StreamGeometry>(path);
}

Size Ellipse::MeasureOverride(Size) { return Size(StrokeThickness(), StrokeThickness()); }

std::shared_ptr<Geometry> Ellipse::DefiningGeometry() { return std::make_shared<EllipseGeometry>(InnerBox(*this)); }

// ---- Outline shapes

std::shared_ptr<Geometry> Path::Data() const { return GetValue(DataProperty); }
void Path::SetData(std::shared_ptr<Geometry> data) { SetValue(DataProperty, std::move(data)); }
void Path::SetData(std::string_view svg) { SetData(Geometry::Parse(svg)); }

std::shared_ptr<Geometry> Line::DefiningGeometry() {
    Point a = GetValue(StartPointProperty), b = GetValue(EndPointProperty);
    auto path = std::make_shared<gfx::SKPath>();
    path->MoveTo(Gfx::ToSK(a));
    path->LineTo(Gfx::ToSK(b));
    return std::make_shared<StreamGeometry>(path);
}

void Polygon::SetPoints(std::vector<Point> points) { SetValue(PointsProperty, std::move(points)); }

std::shared_ptr<Geometry> Polygon::DefiningGeometry() {
    std::vector<Point> points = GetValue(PointsProperty);
    if (points.empty()) return nullptr;
    auto path = std::make_shared<gfx::SKPath>();
    path->SetFillType(GetValue(FillRuleProperty) == FillRule::EvenOdd ? gfx::SKPathFillType::EvenOdd
                                                                      : gfx::SKPathFillType::Winding);
    path->MoveTo(Gfx::ToSK(points.front()));
    for (std::size_t i = 1; i < points.size(); ++i) path->LineTo(Gfx::ToSK(points[i]));
    path->Close();
    return std::make_shared<StreamGeometry>(path);
}

// ---- Accessors

IBrushPtr Shape::Fill() const { return GetValue(FillProperty); }
void Shape::SetFill(IBrushPtr brush) { SetValue(FillProperty, std::move(brush)); }
IBrushPtr Shape::Stroke() const { return GetValue(StrokeProperty); }
void Shape::SetStroke(IBrushPtr brush) { SetValue(StrokeProperty, std::move(brush)); }
double Shape::StrokeThickness() const { return GetValue(StrokeThicknessProperty); }
void Shape::SetStrokeThickness(double thickness) { SetValue(StrokeThicknessProperty, thickness); }
Stretch Shape::Stretch() const { return GetValue(StretchProperty); }
void Shape::SetStretch(UI::Stretch stretch) { SetValue(StretchProperty, stretch); }

} // namespace Ostrel::UI::Shapes
