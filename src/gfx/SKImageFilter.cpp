#include "gfx/SKImageFilter.h"

#include <cmath>

#include "gfx/canvas/FilterData.h"

namespace gfx {

using canvas::ImageFilterData;
using canvas::ImageFilterKind;

namespace {

SKImageFilter::Ptr Make(ImageFilterData data, SKImageFilter::Ptr input, const SKRect* crop) {
    data.input = std::move(input);
    if (crop) data.crop = *crop;
    return std::make_shared<SKImageFilter>(std::make_shared<const ImageFilterData>(std::move(data)));
}

bool ValidSigma(float s) { return std::isfinite(s) && s >= 0; }

SKImageFilter::Ptr Shadow(ImageFilterKind kind, float dx, float dy, float sx, float sy, SKColor color,
                          SKImageFilter::Ptr input, const SKRect* crop) {
    if (!ValidSigma(sx) || !ValidSigma(sy) || !std::isfinite(dx) || !std::isfinite(dy)) return nullptr;
    ImageFilterData data;
    data.kind = kind;
    data.dx = dx;
    data.dy = dy;
    data.sigmaX = sx;
    data.sigmaY = sy;
    data.color = color;
    return Make(std::move(data), std::move(input), crop);
}

} // namespace

SKImageFilter::Ptr SKImageFilter::CreateBlur(float sigmaX, float sigmaY, SKShaderTileMode tileMode, Ptr input,
                                             const SKRect* cropRect) {
    if (!ValidSigma(sigmaX) || !ValidSigma(sigmaY)) return nullptr;
    ImageFilterData data;
    data.kind = ImageFilterKind::Blur;
    data.sigmaX = sigmaX;
    data.sigmaY = sigmaY;
    data.tileMode = tileMode;
    return Make(std::move(data), std::move(input), cropRect);
}

SKImageFilter::Ptr SKImageFilter::CreateBlur(float sigmaX, float sigmaY, Ptr input, const SKRect* cropRect) {
    return CreateBlur(sigmaX, sigmaY, SKShaderTileMode::Decal, std::move(input), cropRect);
}

SKImageFilter::Ptr SKImageFilter::CreateDropShadow(float dx, float dy, float sigmaX, float sigmaY, SKColor color,
                                                   Ptr input, const SKRect* cropRect) {
    return Shadow(ImageFilterKind::DropShadow, dx, dy, sigmaX, sigmaY, color, std::move(input), cropRect);
}

SKImageFilter::Ptr SKImageFilter::CreateDropShadowOnly(float dx, float dy, float sigmaX, float sigmaY, SKColor color,
                                                       Ptr input, const SKRect* cropRect) {
    return Shadow(ImageFilterKind::DropShadowOnly, dx, dy, sigmaX, sigmaY, color, std::move(input), cropRect);
}

SKImageFilter::Ptr SKImageFilter::CreateColorFilter(SKColorFilter::Ptr filter, Ptr input, const SKRect* cropRect) {
    if (!filter) return nullptr;
    ImageFilterData data;
    data.kind = ImageFilterKind::ColorFilter;
    data.colorFilter = std::move(filter);
    return Make(std::move(data), std::move(input), cropRect);
}

SKImageFilter::Ptr SKImageFilter::CreateOffset(float dx, float dy, Ptr input, const SKRect* cropRect) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) return nullptr;
    ImageFilterData data;
    data.kind = ImageFilterKind::Offset;
    data.dx = dx;
    data.dy = dy;
    return Make(std::move(data), std::move(input), cropRect);
}

SKImageFilter::Ptr SKImageFilter::CreateCompose(Ptr outer, Ptr inner) {
    if (!outer) return inner;
    if (!inner) return outer;
    ImageFilterData data;
    data.kind = ImageFilterKind::Compose;
    data.outer = std::move(outer);
    return Make(std::move(data), std::move(inner), nullptr);
}

} // namespace gfx
