#include "platform/ui/media/Brush.h"

#include "gfx/SKImage.h"

namespace Ostrel::UI {

constinit const StyledProperty<double> IBrush::OpacityProperty{"Opacity", Owner<IBrush>, 1.0};
constinit const StyledProperty<std::shared_ptr<Transform>> IBrush::TransformProperty{"Transform", Owner<IBrush>};
constinit const StyledProperty<RelativePoint> IBrush::TransformOriginProperty{"TransformOrigin", Owner<IBrush>,
                                                                              RelativePoint::TopLeft()};
OSTREL_UI_OBJECT_IMPL(IBrush) {
    PropertyRegistry::Register(OpacityProperty, TransformProperty, TransformOriginProperty);
}

std::shared_ptr<IBrush> IBrush::Parse(std::string_view text) { return SolidColorBrush::Parse(text); }

void IBrush::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    UIObject::OnPropertyChanged(change);
    if (&change.Property == &TransformProperty) {
        m_transformChanged.Reset();
        if (auto transform = change.NewValue.GetObject<Transform>())
            m_transformChanged = transform->Invalidated().Subscribe([this] { m_invalidated.Raise(); });
    }
    m_invalidated.Raise();
}

BrushData IBrush::BaseData() const {
    BrushData data;
    data.Opacity = GetValue(OpacityProperty);
    if (auto transform = GetValue(TransformProperty)) data.Transform = transform->Value();
    data.TransformOrigin = GetValue(TransformOriginProperty);
    return data;
}

constinit const StyledProperty<Color> SolidColorBrush::ColorProperty{"Color", Owner<SolidColorBrush>};
OSTREL_UI_OBJECT_IMPL(SolidColorBrush) { PropertyRegistry::Register(ColorProperty); }

SolidColorBrush::SolidColorBrush(UI::Color color, double opacity) {
    SetValue(ColorProperty, color);
    if (opacity != 1) SetValue(OpacityProperty, opacity);
}

std::shared_ptr<SolidColorBrush> SolidColorBrush::Parse(std::string_view text) {
    return std::make_shared<SolidColorBrush>(Color::Parse(text));
}

BrushData SolidColorBrush::ToData() const {
    BrushData data = BaseData();
    data.BrushKind = BrushData::Kind::Solid;
    data.Color = Color();
    return data;
}

constinit const StyledProperty<std::vector<GradientStop>> GradientBrush::GradientStopsProperty{"GradientStops",
                                                                                               Owner<GradientBrush>};
constinit const StyledProperty<GradientSpreadMethod> GradientBrush::SpreadMethodProperty{
    "SpreadMethod", Owner<GradientBrush>, GradientSpreadMethod::Pad};
OSTREL_UI_OBJECT_IMPL(GradientBrush) { PropertyRegistry::Register(GradientStopsProperty, SpreadMethodProperty); }

BrushData GradientBrush::GradientData(BrushData::Kind kind) const {
    BrushData data = BaseData();
    data.BrushKind = kind;
    data.Stops = GetValue(GradientStopsProperty);
    data.Spread = GetValue(SpreadMethodProperty);
    return data;
}

constinit const StyledProperty<RelativePoint> LinearGradientBrush::StartPointProperty{
    "StartPoint", Owner<LinearGradientBrush>, RelativePoint::TopLeft()};
constinit const StyledProperty<RelativePoint> LinearGradientBrush::EndPointProperty{
    "EndPoint", Owner<LinearGradientBrush>, RelativePoint::BottomRight()};
OSTREL_UI_OBJECT_IMPL(LinearGradientBrush) { PropertyRegistry::Register(StartPointProperty, EndPointProperty); }

BrushData LinearGradientBrush::ToData() const {
    BrushData data = GradientData(BrushData::Kind::Linear);
    data.Start = GetValue(StartPointProperty);
    data.End = GetValue(EndPointProperty);
    return data;
}

constinit const StyledProperty<RelativePoint> RadialGradientBrush::CenterProperty{"Center", Owner<RadialGradientBrush>,
                                                                                  RelativePoint::Center()};
constinit const StyledProperty<RelativePoint> RadialGradientBrush::GradientOriginProperty{
    "GradientOrigin", Owner<RadialGradientBrush>, RelativePoint::Center()};
constinit const StyledProperty<double> RadialGradientBrush::RadiusXProperty{"RadiusX", Owner<RadialGradientBrush>, 0.5};
constinit const StyledProperty<double> RadialGradientBrush::RadiusYProperty{"RadiusY", Owner<RadialGradientBrush>, 0.5};
OSTREL_UI_OBJECT_IMPL(RadialGradientBrush) {
    PropertyRegistry::Register(CenterProperty, GradientOriginProperty, RadiusXProperty, RadiusYProperty);
}

BrushData RadialGradientBrush::ToData() const {
    BrushData data = GradientData(BrushData::Kind::Radial);
    data.Center = GetValue(CenterProperty);
    data.Origin = GetValue(GradientOriginProperty);
    data.RadiusX = GetValue(RadiusXProperty);
    data.RadiusY = GetValue(RadiusYProperty);
    return data;
}

constinit const StyledProperty<RelativePoint> ConicGradientBrush::CenterProperty{"Center", Owner<ConicGradientBrush>,
                                                                                 RelativePoint::Center()};
constinit const StyledProperty<double> ConicGradientBrush::AngleProperty{"Angle", Owner<ConicGradientBrush>, 0.0};
OSTREL_UI_OBJECT_IMPL(ConicGradientBrush) { PropertyRegistry::Register(CenterProperty, AngleProperty); }

BrushData ConicGradientBrush::ToData() const {
    BrushData data = GradientData(BrushData::Kind::Conic);
    data.Center = GetValue(CenterProperty);
    data.Angle = GetValue(AngleProperty);
    return data;
}

constinit const StyledProperty<AlignmentX> TileBrush::AlignmentXProperty{"AlignmentX", Owner<TileBrush>,
                                                                         AlignmentX::Center};
constinit const StyledProperty<AlignmentY> TileBrush::AlignmentYProperty{"AlignmentY", Owner<TileBrush>,
                                                                         AlignmentY::Center};
constinit const StyledProperty<RelativeRect> TileBrush::DestinationRectProperty{"DestinationRect", Owner<TileBrush>,
                                                                                RelativeRect::Fill()};
constinit const StyledProperty<RelativeRect> TileBrush::SourceRectProperty{"SourceRect", Owner<TileBrush>,
                                                                           RelativeRect::Fill()};
constinit const StyledProperty<Stretch> TileBrush::StretchProperty{"Stretch", Owner<TileBrush>, Stretch::Fill};
constinit const StyledProperty<TileMode> TileBrush::TileModeProperty{"TileMode", Owner<TileBrush>, TileMode::None};
OSTREL_UI_OBJECT_IMPL(TileBrush) {
    PropertyRegistry::Register(AlignmentXProperty, AlignmentYProperty, DestinationRectProperty, SourceRectProperty,
                               StretchProperty, TileModeProperty);
}

BrushData TileBrush::TileData() const {
    BrushData data = BaseData();
    data.BrushKind = BrushData::Kind::Image;
    data.AlignmentX = GetValue(AlignmentXProperty);
    data.AlignmentY = GetValue(AlignmentYProperty);
    data.DestinationRect = GetValue(DestinationRectProperty);
    data.SourceRect = GetValue(SourceRectProperty);
    data.Stretch = GetValue(StretchProperty);
    data.TileMode = GetValue(TileModeProperty);
    return data;
}

constinit const StyledProperty<std::shared_ptr<IImage>> ImageBrush::SourceProperty{"Source", Owner<ImageBrush>};
OSTREL_UI_OBJECT_IMPL(ImageBrush) { PropertyRegistry::Register(SourceProperty); }

BrushData ImageBrush::ToData() const {
    BrushData data = TileData();
    if (auto bitmap = std::dynamic_pointer_cast<Bitmap>(GetValue(SourceProperty))) data.Image = bitmap->Image();
    return data;
}

} // namespace Ostrel::UI
