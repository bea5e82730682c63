#include "platform/ui/rendering/BrushPaint.h"

#include "gfx/SKImage.h"
#include "gfx/SKPathEffect.h"
#include "gfx/SKShader.h"
#include "platform/ui/media/GfxConvert.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Ostrel::UI::Detail {

namespace {

gfx::SKShaderTileMode SpreadToTile(GradientSpreadMethod spread) {
    switch (spread) {
        case GradientSpreadMethod::Reflect: return gfx::SKShaderTileMode::Mirror;
        case GradientSpreadMethod::Repeat: return gfx::SKShaderTileMode::Repeat;
        default: return gfx::SKShaderTileMode::Clamp;
    }
}

// The brush transform about its origin, in the drawing's coordinates.
gfx::SKMatrix BrushTransform(const BrushDetail& brush, const Rect& bounds) {
    if (!brush.Transform) return gfx::SKMatrix();
    Point origin = brush.TransformOrigin.ToPixels(bounds);
    Matrix m = Matrix::CreateTranslation(-origin.X, -origin.Y) * *brush.Transform *
               Matrix::CreateTranslation(origin.X, origin.Y);
    return Gfx::ToSK(m);
}

// The destination of an image tile: the source part scaled into the destination rectangle by stretch and
// placed by the alignments.
Rect TileRect(const BrushDetail& brush, Size sourceSize, const Rect& destination) {
    double sx = destination.Width / sourceSize.Width, sy = destination.Height / sourceSize.Height;
    switch (brush.Stretch) {
        case Stretch::None: sx = sy = 1; break;
        case Stretch::Uniform: sx = sy = std::min(sx, sy); break;
        case Stretch::UniformToFill: sx = sy = std::max(sx, sy); break;
        case Stretch::Fill: break;
    }
    double w = sourceSize.Width * sx, h = sourceSize.Height * sy;
    double x = destination.X, y = destination.Y;
    if (brush.AlignmentX == AlignmentX::Center) x += (destination.Width - w) / 2;
    if (brush.AlignmentX == AlignmentX::Right) x += destination.Width - w;
    if (brush.AlignmentY == AlignmentY::Center) y += (destination.Height - h) / 2;
    if (brush.AlignmentY == AlignmentY::Bottom) y += destination.Height - h;
    return {x, y, w, h};
}

std::shared_ptr<gfx::SKShader> MakeShader(const BrushData& data, const Rect& bounds) {
    if (!data.Detail) return gfx::SKShader::CreateEmpty();
    const BrushDetail& brush = *data.Detail;
    if (data.BrushKind == BrushData::Kind::Image) {
        if (!brush.Image) return gfx::SKShader::CreateEmpty();
        Rect imageRect(0, 0, brush.Image->Width(), brush.Image->Height());
        Rect source = brush.SourceRect.ToPixels(imageRect);
        Rect destination = brush.DestinationRect.ToPixels(bounds);
        if (source.IsEmpty() || destination.IsEmpty()) return gfx::SKShader::CreateEmpty();
        Rect tile = TileRect(brush, source.GetSize(), destination);
        Matrix m = Matrix::CreateTranslation(-source.X, -source.Y) *
                   Matrix::CreateScale(tile.Width / source.Width, tile.Height / source.Height) *
                   Matrix::CreateTranslation(tile.X, tile.Y);
        auto tx = gfx::SKShaderTileMode::Decal, ty = gfx::SKShaderTileMode::Decal;
        switch (brush.TileMode) {
            case TileMode::Tile: tx = ty = gfx::SKShaderTileMode::Repeat; break;
            case TileMode::FlipX: tx = gfx::SKShaderTileMode::Mirror, ty = gfx::SKShaderTileMode::Repeat; break;
            case TileMode::FlipY: tx = gfx::SKShaderTileMode::Repeat, ty = gfx::SKShaderTileMode::Mirror; break;
            case TileMode::FlipXY: tx = ty = gfx::SKShaderTileMode::Mirror; break;
            case TileMode::None: break;
        }
        gfx::SKMatrix local = Gfx::ToSK(m);
        local = local.PostConcat(BrushTransform(brush, bounds));
        return gfx::SKShader::CreateImage(brush.Image, tx, ty, local);
    }
    std::vector<gfx::SKColor> colors;
    std::vector<float> positions;
    auto stops = brush.Stops;
    std::stable_sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.Offset < b.Offset; });
    for (const auto& s : stops) {
        colors.push_back(Gfx::ToSK(s.Color));
        positions.push_back(float(std::clamp(s.Offset, 0.0, 1.0)));
    }
    if (colors.empty()) return gfx::SKShader::CreateEmpty();
    if (colors.size() == 1) return gfx::SKShader::CreateColor(colors[0]);
    gfx::SKMatrix local = BrushTransform(brush, bounds);
    auto tile = SpreadToTile(brush.Spread);
    switch (data.BrushKind) {
        case BrushData::Kind::Linear:
            return gfx::SKShader::CreateLinearGradient(Gfx::ToSK(brush.Start.ToPixels(bounds)),
                                                       Gfx::ToSK(brush.End.ToPixels(bounds)), colors, positions, tile,
                                                       local);
        case BrushData::Kind::Radial: {
            Point center = brush.Center.ToPixels(bounds);
            Point origin = brush.Origin.ToPixels(bounds);
            double rx = brush.RadiusX * bounds.Width, ry = brush.RadiusY * bounds.Height;
            if (!(rx > 0) || !(ry > 0)) return gfx::SKShader::CreateEmpty();
            // A circle of radius rx stretched vertically to ry about the centre.
            Matrix stretch = Matrix::CreateTranslation(-center.X, -center.Y) * Matrix::CreateScale(1, ry / rx) *
                             Matrix::CreateTranslation(center.X, center.Y);
            gfx::SKMatrix m = Gfx::ToSK(stretch).PostConcat(local);
            Point focal(origin.X, center.Y + (origin.Y - center.Y) * rx / ry);
            if (focal == center)
                return gfx::SKShader::CreateRadialGradient(Gfx::ToSK(center), float(rx), colors, positions, tile, m);
            return gfx::SKShader::CreateTwoPointConicalGradient(Gfx::ToSK(focal), 0, Gfx::ToSK(center), float(rx),
                                                                colors, positions, tile, m);
        }
        case BrushData::Kind::Conic: {
            Point center = brush.Center.ToPixels(bounds);
            // The sweep starts along +x; the brush's angle counts from the top.
            gfx::SKMatrix rotate =
                gfx::SKMatrix::CreateRotationDegrees(float(brush.Angle - 90), float(center.X), float(center.Y));
            return gfx::SKShader::CreateSweepGradient(Gfx::ToSK(center), colors, positions, rotate.PostConcat(local));
        }
        default: return nullptr;
    }
}

} // namespace

gfx::SKPaint MakeBrushPaint(const BrushData& brush, const Rect& bounds) {
    gfx::SKPaint paint;
    paint.SetIsAntialias(true);
    double opacity = std::clamp(brush.Opacity, 0.0, 1.0);
    if (brush.BrushKind == BrushData::Kind::Solid) {
        gfx::SKColor color = Gfx::ToSK(brush.Color);
        paint.SetColor(color.WithAlpha(std::uint8_t(std::lround(color.Alpha() * opacity))));
        return paint;
    }
    paint.SetColor(gfx::SKColor(0xFF000000u).WithAlpha(std::uint8_t(std::lround(255 * opacity))));
    paint.SetShader(MakeShader(brush, bounds));
    if (brush.BrushKind == BrushData::Kind::Image) paint.SetFilterQuality(gfx::SKFilterQuality::Medium);
    return paint;
}

gfx::SKPaint MakePenPaint(const PenData& pen, const Rect& bounds) {
    gfx::SKPaint paint = MakeBrushPaint(pen.Brush, bounds);
    paint.SetStyle(gfx::SKPaintStyle::Stroke);
    paint.SetStrokeWidth(float(pen.Thickness));
    paint.SetStrokeMiter(float(pen.MiterLimit));
    paint.SetStrokeCap(pen.LineCap == PenLineCap::Round    ? gfx::SKStrokeCap::Round
                       : pen.LineCap == PenLineCap::Square ? gfx::SKStrokeCap::Square
                                                           : gfx::SKStrokeCap::Butt);
    paint.SetStrokeJoin(pen.LineJoin == PenLineJoin::Round   ? gfx::SKStrokeJoin::Round
                        : pen.LineJoin == PenLineJoin::Bevel ? gfx::SKStrokeJoin::Bevel
                                                             : gfx::SKStrokeJoin::Miter);
    if (!pen.Dashes.empty()) {
        std::vector<float> intervals;
        for (double d : pen.Dashes) intervals.push_back(float(std::max(0.0, d * pen.Thickness)));
        if (intervals.size() % 2) intervals.insert(intervals.end(), intervals.begin(), intervals.end());
        paint.SetPathEffect(gfx::SKPathEffect::CreateDash(intervals, float(pen.DashOffset * pen.Thickness)));
    }
    return paint;
}

} // namespace Ostrel::UI::Detail
