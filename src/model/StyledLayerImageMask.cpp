// The image hit mask of a styled layer's image fill: the hit test that lets clicks fall through the
// transparent parts of a picture, and its developer view.
#include <algorithm>
#include <cmath>

#include "gfx/SKCanvas.h"
#include "model/Paint.h"
#include "model/RenderConfig.h"
#include "model/StyledLayer.h"
#include "style/ICachedImage.h"
#include "style/ImageHitMask.h"
#include "style/PatternPlacement.h"
#include "style/VazFill.h"
#include "style/VazPattern.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz {

namespace {

constexpr std::uint32_t HitMaskColor = 0x80FF0000u;

struct PlacedImage {
    std::shared_ptr<VazFill> fill;
    std::shared_ptr<ICachedImage> image;
    gfx::SKRect rect;
    Maths::Matrix matrix;
};

// The image fill's picture and where it is drawn, or nothing without an image fill.
std::optional<PlacedImage> PlaceImage(const VazStyle& style, float width, float height) {
    auto fill = style.GetImageFill();
    if (!fill || !fill->HasPattern() || !fill->Pattern().Image()) return std::nullopt;
    const gfx::SKRect rect = PatternPlacement::GetRectForFillType(fill->Pattern(), width, height);
    const Maths::Matrix matrix = PatternPlacement::ApplyPatternMatrix(*fill, width, height, rect.left, rect.top);
    auto image = fill->Pattern().Image();
    return PlacedImage{std::move(fill), std::move(image), rect, matrix};
}

// A tiled picture repeats from the layer's corner, and a picture without area has no cells of its own:
// their masks are read against the layer's box. Every other picture's mask covers its own rectangle.
bool ReadAgainstBox(const PlacedImage& placed) {
    return placed.fill->Pattern().FillType() == PatternFillType::Tile || placed.rect.Width() <= 0 ||
           placed.rect.Height() <= 0;
}

int Cell(double fraction) {
    const double cell = std::trunc(fraction * ImageHitMask::Side);
    return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(ImageHitMask::Side - 1)));
}

} // namespace

void StyledLayer::DrawHitMask(gfx::SKCanvas& canvas, Paint& paint, const ImageHitMask& mask, float width,
                              float height) {
    const float w = width * 0.03125f, h = height * 0.03125f;
    paint.SetStrokeWidth(1);
    paint.SetStrokeColor(gfx::SKColor(HitMaskColor));
    for (int i = 0; i < ImageHitMask::Side; ++i)
        for (int j = 0; j < ImageHitMask::Side; ++j)
            if (mask.Test(j, i)) canvas.DrawRect(gfx::SKRect(j * w, i * h, j * w + w, i * h + h), paint.Stroke());
}

bool StyledLayer::MissesImageHitMask(Vector2 point) const {
    const float width = Width(), height = Height();
    auto placed = PlaceImage(Style(), width, height);
    if (!placed) return false;
    const gfx::SKMatrix toPicture =
        gfx::SKMatrix::Concat(RenderTransform().ToSKMatrix(), placed->matrix.ToSKMatrix()).Invert();
    const gfx::SKPoint p = toPicture.MapPoint(point.X, point.Y);
    double u, v;
    if (ReadAgainstBox(*placed)) {
        u = width != 0 ? p.x / width : 0;
        v = height != 0 ? p.y / height : 0;
    } else {
        u = (p.x - placed->rect.left) / placed->rect.Width();
        v = (p.y - placed->rect.top) / placed->rect.Height();
    }
    return !placed->image->HitMask().Test(Cell(u), Cell(v));
}

void StyledLayer::DrawImageHitMaskView(gfx::SKCanvas& canvas, Paint& paint) const {
    if (!RenderConfig::IsDrawObjectSizes()) return;
    const float width = Width(), height = Height();
    auto placed = PlaceImage(Style(), width, height);
    if (!placed) return;
    canvas.Save();
    canvas.Concat(placed->matrix.ToSKMatrix());
    if (ReadAgainstBox(*placed)) {
        DrawHitMask(canvas, paint, placed->image->HitMask(), width, height);
    } else {
        canvas.Translate(placed->rect.left, placed->rect.top);
        DrawHitMask(canvas, paint, placed->image->HitMask(), placed->rect.Width(), placed->rect.Height());
    }
    canvas.Restore();
}

} // namespace Ostrel::Vaz
