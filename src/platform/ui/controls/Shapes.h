// Shapes: controls that fill and stroke one outline. Rectangle and Ellipse fill the box they are given; Path
// (SVG path data), Line and Polygon draw their own coordinates, scaled into the box by Stretch.
#pragma once

#include "platform/ui/controls/Control.h"
#include "platform/ui/media/Brush.h"
#include "platform/ui/media/BrushData.h"
#include "platform/ui/media/Geometry.h"
#include "platform/ui/media/Matrix.h"

#include <memory>
#include <vector>

namespace Ostrel::UI::Shapes {

class Shape : public Control {
    OSTREL_UI_OBJECT(Shape, Control)

public:
    static const StyledProperty<IBrushPtr> FillProperty;
    static const StyledProperty<IBrushPtr> StrokeProperty;
    static const StyledProperty<double> StrokeThicknessProperty;
    static const StyledProperty<PenLineCap> StrokeLineCapProperty;
    static const StyledProperty<PenLineJoin> StrokeJoinProperty;
    static const StyledProperty<UI::Stretch> StretchProperty;

    IBrushPtr Fill() const;
    void SetFill(IBrushPtr brush);
    IBrushPtr Stroke() const;
    void SetStroke(IBrushPtr brush);
    double StrokeThickness() const;
    void SetStrokeThickness(double thickness);
    UI::Stretch Stretch() const;
    void SetStretch(UI::Stretch stretch);

    // The outline in the shape's own coordinates (before stretching), or null.
    virtual std::shared_ptr<Geometry> DefiningGeometry() = 0;
    // The outline as drawn (after stretching into the arranged box), or null.
    std::shared_ptr<Geometry> RenderedGeometry();

    void Render(DrawingContext& context) override;

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
    // The defining geometry changed: measured and drawn again.
    void InvalidateGeometry();
    // False for shapes whose outline is made from their arranged size.
    virtual bool StretchesOutline() const { return true; }

private:
    // The size and the transform that stretch the outline into available.
    std::pair<Size, Matrix> SizeAndTransform(Size available, const Rect& bounds) const;

    std::shared_ptr<Geometry> m_rendered;
    Matrix m_transform;
};

// A shape whose outline is its box (less half the stroke), filled by default to whatever size it gets.
class Rectangle : public Shape {
    OSTREL_UI_OBJECT(Rectangle, Shape)

public:
    static const StyledProperty<double> RadiusXProperty;
    static const StyledProperty<double> RadiusYProperty;
    std::shared_ptr<Geometry> DefiningGeometry() override;

protected:
    Size MeasureOverride(Size availableSize) override;
    bool StretchesOutline() const override { return false; }
};

class Ellipse : public Shape {
    OSTREL_UI_OBJECT(Ellipse, Shape)

public:
    std::shared_ptr<Geometry> DefiningGeometry() override;

protected:
    Size MeasureOverride(Size availableSize) override;
    bool StretchesOutline() const override { return false; }
};

class Path : public Shape {
    OSTREL_UI_OBJECT(Path, Shape)

public:
    static const StyledProperty<std::shared_ptr<Geometry>> DataProperty;
    std::shared_ptr<Geometry> Data() const;
    void SetData(std::shared_ptr<Geometry> data);
    // SVG path data; FormatException when invalid.
    void SetData(std::string_view svg);
    std::shared_ptr<Geometry> DefiningGeometry() override { return Data(); }
};

class Line : public Shape {
    OSTREL_UI_OBJECT(Line, Shape)

public:
    static const StyledProperty<Point> StartPointProperty;
    static const StyledProperty<Point> EndPointProperty;
    std::shared_ptr<Geometry> DefiningGeometry() override;
};

// A closed outline through its points.
class Polygon : public Shape {
    OSTREL_UI_OBJECT(Polygon, Shape)

public:
    static const StyledProperty<std::vector<Point>> PointsProperty;
    static const StyledProperty<FillRule> FillRuleProperty;
    void SetPoints(std::vector<Point> points);
    std::shared_ptr<Geometry> DefiningGeometry() override;
};

} // namespace Ostrel::UI::Shapes
