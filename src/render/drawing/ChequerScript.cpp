#include "render/drawing/ChequerScript.h"

#include <memory>

#include "gfx/SKCanvas.h"
#include "gfx/SKImage.h"
#include "gfx/SKPaint.h"
#include "gfx/SKShader.h"
#include "gfx/SKSurface.h"
#include "model/Paint.h"
#include "render/ViewPort.h"

namespace Ostrel::Rendering {

namespace {

const std::shared_ptr<gfx::SKShader>& CheckerShader() {
    static const std::shared_ptr<gfx::SKShader> shader = [] {
        auto tile = gfx::SKSurface::Create(2, 2);
        gfx::SKPaint pixel;
        pixel.SetIsAntialias(false);
        pixel.SetColor(ChequerScript::Light);
        tile->Canvas()->DrawRect(gfx::SKRect(0, 0, 2, 2), pixel);
        pixel.SetColor(ChequerScript::Dark);
        tile->Canvas()->DrawRect(gfx::SKRect(0, 0, 1, 1), pixel);
        tile->Canvas()->DrawRect(gfx::SKRect(1, 1, 2, 2), pixel);
        return gfx::SKShader::CreateImage(tile->Snapshot(), gfx::SKShaderTileMode::Repeat,
                                          gfx::SKShaderTileMode::Repeat,
                                          gfx::SKMatrix::CreateScale(ChequerScript::Square, ChequerScript::Square));
    }();
    return shader;
}

} // namespace

void ChequerScript::ClearWithCheckerBoard(gfx::SKCanvas& canvas, Vaz::Paint& paint, const ViewPort& viewport,
                                          gfx::SKColor color) {
    gfx::SKPaint& fill = paint.Fill();
    canvas.Save();
    const bool antialias = fill.IsAntialias();
    const auto quality = fill.FilterQuality();
    fill.SetIsAntialias(false);
    fill.SetFilterQuality(gfx::SKFilterQuality::None);
    const auto origin = viewport.PixelRect();
    canvas.SetMatrix(gfx::SKMatrix::CreateTranslation(static_cast<float>(origin.left), static_cast<float>(origin.top)));
    const gfx::SKRect area(0, 0, viewport.Width(), viewport.Height());
    fill.SetShader(CheckerShader());
    fill.SetColor(gfx::SKColor(0xFF000000u));
    canvas.DrawRect(area, fill);
    fill.SetShader(nullptr);
    fill.SetColor(color);
    canvas.DrawRect(area, fill);
    canvas.Restore();
    fill.SetIsAntialias(antialias);
    fill.SetFilterQuality(quality);
}

} // namespace Ostrel::Rendering
