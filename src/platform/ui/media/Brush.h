// Brushes: what fills and strokes paint with. UI objects, so that their colours can be styled, bound to
// theme resources and animated; the visuals using one redraw when it changes.
#pragma once

#include "platform/ui/core/LazyEvent.h"
#include "platform/ui/core/UIObject.h"
#include "platform/ui/media/Bitmap.h"
#include "platform/ui/media/BrushData.h"
#include "platform/ui/media/Transform.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Ostrel::UI {

// The base of every brush.
class IBrush : public UIObject, public IAffectsRender {
    OSTREL_UI_OBJECT(IBrush, UIObject)

public:
    static const StyledProperty<double> OpacityProperty;
    static const StyledProperty<std::shared_ptr<UI::Transform>> TransformProperty;
    static const StyledProperty<RelativePoint> TransformOriginProperty;

    double Opacity() const;

    // The brush's value now, for drawings.
    virtual BrushData ToData() const = 0;

    // Text is a colour: a solid brush ("Red", "#FF179DE3").
    static std::shared_ptr<IBrush> Parse(std::string_view text);

protected:
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
    BrushDetail BaseDetail() const;
    BrushData MakeData(BrushData::Kind kind, BrushDetail detail) const;

private:
    Subscription m_transformChanged;
};

using IBrushPtr = std::shared_ptr<IBrush>;

class SolidColorBrush : public IBrush {
    OSTREL_UI_OBJECT(SolidColorBrush, IBrush)

public:
    static const StyledProperty<UI::Color> ColorProperty;

    SolidColorBrush() = default;
    explicit SolidColorBrush(UI::Color color, double opacity = 1);
    UI::Color Color() const;
    void SetColor(UI::Color color);
    BrushData ToData() const override;

    static std::shared_ptr<SolidColorBrush> Parse(std::string_view text);
};

class GradientBrush : public IBrush {
    OSTREL_UI_OBJECT(GradientBrush, IBrush)

public:
    static const StyledProperty<std::vector<GradientStop>> GradientStopsProperty;
    static const StyledProperty<GradientSpreadMethod> SpreadMethodProperty;

    void SetGradientStops(std::vector<GradientStop> stops);

protected:
    BrushDetail GradientDetail() const;
};

class LinearGradientBrush : public GradientBrush {
    OSTREL_UI_OBJECT(LinearGradientBrush, GradientBrush)

public:
    static const StyledProperty<RelativePoint> StartPointProperty;
    static const StyledProperty<RelativePoint> EndPointProperty;
    BrushData ToData() const override;
};

class RadialGradientBrush : public GradientBrush {
    OSTREL_UI_OBJECT(RadialGradientBrush, GradientBrush)

public:
    static const StyledProperty<RelativePoint> CenterProperty;
    static const StyledProperty<RelativePoint> GradientOriginProperty;
    // Relative to the width and the height of what is painted.
    static const StyledProperty<double> RadiusXProperty;
    static const StyledProperty<double> RadiusYProperty;
    BrushData ToData() const override;
};

// Colours swept round the centre, clockwise, starting at Angle degrees from the top.
class ConicGradientBrush : public GradientBrush {
    OSTREL_UI_OBJECT(ConicGradientBrush, GradientBrush)

public:
    static const StyledProperty<RelativePoint> CenterProperty;
    static const StyledProperty<double> AngleProperty;
    BrushData ToData() const override;
};

class TileBrush : public IBrush {
    OSTREL_UI_OBJECT(TileBrush, IBrush)

public:
    static const StyledProperty<UI::AlignmentX> AlignmentXProperty;
    static const StyledProperty<UI::AlignmentY> AlignmentYProperty;
    static const StyledProperty<RelativeRect> DestinationRectProperty;
    static const StyledProperty<RelativeRect> SourceRectProperty;
    static const StyledProperty<UI::Stretch> StretchProperty;
    static const StyledProperty<UI::TileMode> TileModeProperty;

protected:
    BrushDetail TileDetail() const;
};

class ImageBrush : public TileBrush {
    OSTREL_UI_OBJECT(ImageBrush, TileBrush)

public:
    static const StyledProperty<std::shared_ptr<IImage>> SourceProperty;
    ImageBrush() = default;
    explicit ImageBrush(std::shared_ptr<IImage> source) { SetValue(SourceProperty, std::move(source)); }
    BrushData ToData() const override;
};

} // namespace Ostrel::UI
