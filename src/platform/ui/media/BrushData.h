// The value of a brush or pen at one moment, as drawings record it: plain data that the render thread
// reads while the UI thread goes on changing the brush objects.
#pragma once

#include "platform/ui/core/Type.h"
#include "platform/ui/media/Color.h"
#include "platform/ui/media/Matrix.h"
#include "platform/ui/media/RelativePoint.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace gfx {
class SKImage;
}

namespace Ostrel::UI {

enum class GradientSpreadMethod : std::uint8_t { Pad, Reflect, Repeat };
enum class AlignmentX : std::uint8_t { Left, Center, Right };
enum class AlignmentY : std::uint8_t { Top, Center, Bottom };
enum class Stretch : std::uint8_t { None, Fill, Uniform, UniformToFill };
enum class StretchDirection : std::uint8_t { UpOnly, DownOnly, Both };
enum class TileMode : std::uint8_t { None, FlipX, FlipY, FlipXY, Tile };
enum class PenLineCap : std::uint8_t { Flat, Round, Square };
enum class PenLineJoin : std::uint8_t { Miter, Bevel, Round };
OSTREL_UI_ENUM(GradientSpreadMethod, Pad, Reflect, Repeat)
OSTREL_UI_ENUM(AlignmentX, Left, Center, Right)
OSTREL_UI_ENUM(AlignmentY, Top, Center, Bottom)
OSTREL_UI_ENUM(Stretch, None, Fill, Uniform, UniformToFill)
OSTREL_UI_ENUM(StretchDirection, UpOnly, DownOnly, Both)
OSTREL_UI_ENUM(TileMode, None, FlipX, FlipY, FlipXY, Tile)
OSTREL_UI_ENUM(PenLineCap, Flat, Round, Square)
OSTREL_UI_ENUM(PenLineJoin, Miter, Bevel, Round)

struct GradientStop {
    UI::Color Color;
    double Offset = 0;
    constexpr bool operator==(const GradientStop&) const = default;
};

// What a brush paints beyond a plain colour: gradients, images, a transform.
struct BrushDetail {
    std::optional<Matrix> Transform;
    RelativePoint TransformOrigin;
    // Gradients.
    std::vector<GradientStop> Stops;
    GradientSpreadMethod Spread = GradientSpreadMethod::Pad;
    RelativePoint Start, End;            // linear
    RelativePoint Center, Origin;        // radial and conic
    double RadiusX = 0.5, RadiusY = 0.5; // radial, relative to the bounds
    double Angle = 0;                    // conic, degrees clockwise from the top
    // Image.
    std::shared_ptr<const gfx::SKImage> Image;
    UI::AlignmentX AlignmentX = UI::AlignmentX::Center;
    UI::AlignmentY AlignmentY = UI::AlignmentY::Center;
    RelativeRect DestinationRect;
    RelativeRect SourceRect;
    UI::Stretch Stretch = UI::Stretch::Fill;
    UI::TileMode TileMode = UI::TileMode::None;

    bool operator==(const BrushDetail&) const = default;
};

// Small for the common case of a plain colour: the rest is shared and immutable.
struct BrushData {
    enum class Kind : std::uint8_t { Solid, Linear, Radial, Conic, Image };
    Kind BrushKind = Kind::Solid;
    UI::Color Color; // solid
    double Opacity = 1;
    std::shared_ptr<const BrushDetail> Detail;

    bool operator==(const BrushData& o) const {
        return BrushKind == o.BrushKind && Color == o.Color && Opacity == o.Opacity &&
               (Detail == o.Detail || (Detail && o.Detail && *Detail == *o.Detail));
    }
};

struct PenData {
    BrushData Brush;
    double Thickness = 1;
    std::vector<double> Dashes; // in multiples of the thickness
    double DashOffset = 0;
    PenLineCap LineCap = PenLineCap::Flat;
    PenLineJoin LineJoin = PenLineJoin::Miter;
    double MiterLimit = 10;

    bool operator==(const PenData&) const = default;
};

} // namespace Ostrel::UI
