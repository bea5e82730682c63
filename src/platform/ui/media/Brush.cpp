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
            m_transformChanged = transform->Invalidated().Subscribe([this] { RaiseInvalidated(); });
    }
    RaiseInvalidated();
}

BrushDetail IBrush::BaseDetail() const {
    BrushDetail detail;
    if (auto transform = GetValue(TransformProperty)) detail.Transform = transform->Value();
    detail.TransformOrigin = GetValue(TransformOriginProperty);
    return detail;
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
    BrushData data;
    data.BrushKind = BrushData::Kind::Solid;
    data.Color = Color();
    data.Opacity = GetValue(OpacityProperty);
    return data;
}

constinit const StyledProperty<std::vector<GradientStop>> GradientBrush::GradientStopsProperty{"GradientStops",
                                                                                               Owner<GradientBrush>};
constinit const StyledProperty<GradientSpreadMethod> GradientBrush::SpreadMethodProperty{
    "SpreadMethod", Owner<GradientBrush>, GradientSpreadMethod::Pad};
OSTREL_UI_OBJECT_IMPL(GradientBrush) { PropertyRegistry::Register(GradientStopsProperty, SpreadMethodProperty); }

BrushDetail GradientBrush::GradientDetail() const {
    BrushDetail detail = BaseDetail();
    detail.Stops = GetValue(GradientStopsProperty);
    detail.Spread = GetValue(SpreadMethodProperty);
    return detail;
}

BrushData IBrush::MakeData(BrushData::Kind kind, BrushDetail detail) const {
    BrushData data;
    data.BrushKind = kind;
    data.Opacity = GetValue(OpacityProperty);
    data.Detail = std::make_shared<const BrushDetail>(std::move(detail));
    return data;
}

constinit const StyledProperty<RelativePoint> LinearGradientBrush::StartPointProperty{
    "StartPoint", Owner<LinearGradientBrush>, RelativePoint::TopLeft()};
constinit const StyledProperty<RelativePoint> LinearGradientBrush::EndPointProperty{
    "EndPoint", Owner<LinearGradientBrush>, RelativePoint::BottomRight()};
OSTREL_UI_OBJECT_IMPL(LinearGradientBrush) { PropertyRegistry::Register(StartPointProperty, EndPointProperty); }

BrushData LinearGradientBrush::ToData() const {
    BrushDetail detail = GradientDetail();
    detail.Start = GetValue(StartPointProperty);
    detail.End = GetValue(EndPointProperty);
    return MakeData(BrushData::Kind::Linear, std::move(detail));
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
    BrushDetail detail = GradientDetail();
    detail.Center = GetValue(CenterProperty);
    detail.Origin = GetValue(GradientOriginProperty);
    detail.RadiusX = GetValue(RadiusXProperty);
    detail.RadiusY = GetValue(RadiusYProperty);
    return MakeData(BrushData::Kind::Radial, std::move(detail));
}

constinit const StyledProperty<RelativePoint> ConicGradientBrush::CenterProperty{"Center", Owner<ConicGradientBrush>,
                                                                                 RelativePoint::Center()};
constinit const StyledProperty<double> ConicGradientBrush::AngleProperty{"Angle", Owner<ConicGradientBrush>, 0.0};
OSTREL_UI_OBJECT_IMPL(ConicGradientBrush) { PropertyRegistry::Register(CenterProperty, AngleProperty); }

BrushData ConicGradientBrush::ToData() const {
    BrushDetail detail = GradientDetail();
    detail.Center = GetValue(CenterProperty);
    detail.Angle = GetValue(AngleProperty);
    return MakeData(BrushData::Kind::Conic, std::move(detail));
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

BrushDetail TileBrush::TileDetail() const {
    BrushDetail detail = BaseDetail();
    detail.AlignmentX = GetValue(AlignmentXProperty);
    detail.AlignmentY = GetValue(AlignmentYProperty);
    detail.DestinationRect = GetValue(DestinationRectProperty);
    detail.SourceRect = GetValue(SourceRectProperty);
    detail.Stretch = GetValue(StretchProperty);
    detail.TileMode = GetValue(TileModeProperty);
    return detail;
}

constinit const StyledProperty<std::shared_ptr<IImage>> ImageBrush::SourceProperty{"Source", Owner<ImageBrush>};
OSTREL_UI_OBJECT_IMPL(ImageBrush) { PropertyRegistry::Register(SourceProperty); }

BrushData ImageBrush::ToData() const {
    BrushDetail detail = TileDetail();
    if (auto bitmap = std::dynamic_pointer_cast<Bitmap>(GetValue(SourceProperty))) detail.Image = bitmap->Image();
    return MakeData(BrushData::Kind::Image, std::move(detail));
}

// ---- Accessors

double IBrush::Opacity() const { return GetValue(OpacityProperty); }
UI::Color SolidColorBrush::Color() const { return GetValue(ColorProperty); }
void SolidColorBrush::SetColor(UI::Color color) { SetValue(ColorProperty, color); }
void GradientBrush::SetGradientStops(std::vector<GradientStop> stops) {
    SetValue(GradientStopsProperty, std::move(stops));
}

} // namespace Ostrel::UI
