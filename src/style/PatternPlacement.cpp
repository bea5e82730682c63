#include "style/PatternPlacement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gfx/SKMatrix.h"
#include "style/VazFill.h"
#include "style/VazPattern.h"

namespace Ostrel {

namespace {

gfx::SKRect Aspect(float imageWidth, float imageHeight, const gfx::SKRect& box, bool fill) {
    const float boxWidth = box.Width(), boxHeight = box.Height();
    const float centreX = box.MidX(), centreY = box.MidY();
    if (imageWidth == 0 || imageHeight == 0 || boxWidth == 0 || boxHeight == 0)
        return {centreX, centreY, centreX, centreY};
    const float imageAspect = imageWidth / imageHeight;
    const float boxAspect = boxWidth / boxHeight;
    const bool fullHeight = fill ? boxAspect < imageAspect : boxAspect > imageAspect;
    const float width = fullHeight ? boxHeight * imageAspect : boxWidth;
    const float height = fullHeight ? boxHeight : boxWidth / imageAspect;
    return {centreX - width / 2, centreY - height / 2, centreX + width / 2, centreY + height / 2};
}

// |cos| and |sin| of a turn, exact for turns within 0.0001 of a quarter.
void TurnExtents(float angle, double& cosine, double& sine) {
    cosine = std::abs(std::cos(static_cast<double>(angle)));
    sine = std::abs(std::sin(static_cast<double>(angle)));
    for (double quarter : {std::numbers::pi / 2, 3 * std::numbers::pi / 2})
        if (std::abs(angle - quarter) < 0.0001) {
            cosine = 0;
            sine = 1;
        }
}

} // namespace

gfx::SKRect PatternPlacement::AspectFit(float imageWidth, float imageHeight, const gfx::SKRect& box) {
    return Aspect(imageWidth, imageHeight, box, false);
}

gfx::SKRect PatternPlacement::AspectFill(float imageWidth, float imageHeight, const gfx::SKRect& box) {
    return Aspect(imageWidth, imageHeight, box, true);
}

gfx::SKRect PatternPlacement::GetRectForFillType(const VazPattern& pattern, float width, float height) {
    const auto& image = pattern.Image();
    const float imageWidth = image ? static_cast<float>(image->PixelWidth()) : 0.0f;
    const float imageHeight = image ? static_cast<float>(image->PixelHeight()) : 0.0f;
    const gfx::SKRect box(0, 0, width, height);
    switch (pattern.FillType()) {
        case PatternFillType::Fill: return AspectFill(imageWidth, imageHeight, box);
        case PatternFillType::Stretch:
        case PatternFillType::Crop: return box;
        case PatternFillType::Fit: return AspectFit(imageWidth, imageHeight, box);
        case PatternFillType::Tile:
        default: return {0, 0, imageWidth, imageHeight};
    }
}

// Every layout but the tile's is centred on the layer, so the corner of the picture's rectangle is not
// needed to turn and scale it about the centre.
Maths::Matrix PatternPlacement::ApplyPatternMatrix(const VazFill& fill, float width, float height,
                                                   [[maybe_unused]] float rectLeft, [[maybe_unused]] float rectTop) {
    const VazPattern& pattern = fill.Pattern();
    const PatternFillType type = pattern.FillType();
    if (type == PatternFillType::Crop) {
        const Maths::Matrix& t = pattern.Transform();
        const Maths::Matrix scaled(t.ScaleX(), t.SkewX() * width / height, t.TransX() * width,
                                   t.SkewY() * height / width, t.ScaleY(), t.TransY() * height);
        return scaled.Invert();
    }
    const float angle = pattern.Rotation();
    if (type == PatternFillType::Tile || angle == 0 ||
        (type != PatternFillType::Fill && type != PatternFillType::Stretch && type != PatternFillType::Fit))
        return Maths::Matrix::Identity();

    const gfx::SKRect drawn = GetRectForFillType(pattern, width, height);
    const float centreX = width / 2, centreY = height / 2;
    double cosine, sine;
    TurnExtents(angle, cosine, sine);
    // The turn, about the layer's centre, of the picture as laid out unturned.
    const gfx::SKMatrix turn = gfx::SKMatrix::CreateRotation(angle, centreX, centreY);
    gfx::SKMatrix placed;
    if (type == PatternFillType::Stretch) {
        // Stretch the turned picture's bounding box onto the box (exact for quarter and half turns).
        const double boundsWidth = cosine * width + sine * height;
        const double boundsHeight = sine * width + cosine * height;
        if (boundsWidth <= 0 || boundsHeight <= 0) return Maths::Matrix::Identity();
        const auto stretch = gfx::SKMatrix::CreateScale(static_cast<float>(width / boundsWidth),
                                                        static_cast<float>(height / boundsHeight), centreX, centreY);
        placed = gfx::SKMatrix::Concat(stretch, turn);
    } else {
        // The turned picture's bounding box is laid out like an unturned picture of that size.
        const auto& image = pattern.Image();
        const double imageWidth = image ? image->PixelWidth() : 0;
        const double imageHeight = image ? image->PixelHeight() : 0;
        const double boundsWidth = cosine * imageWidth + sine * imageHeight;
        const double boundsHeight = sine * imageWidth + cosine * imageHeight;
        if (boundsWidth <= 0 || boundsHeight <= 0 || drawn.Width() <= 0) return Maths::Matrix::Identity();
        const double fitScale = width / boundsWidth, fillScale = height / boundsHeight;
        const double pictureScale =
            type == PatternFillType::Fill ? std::max(fitScale, fillScale) : std::min(fitScale, fillScale);
        const auto factor = static_cast<float>(pictureScale * imageWidth / drawn.Width());
        const auto scale = gfx::SKMatrix::CreateScale(factor, factor, centreX, centreY);
        placed = gfx::SKMatrix::Concat(turn, scale);
    }
    return Maths::Matrix(placed);
}

} // namespace Ostrel
