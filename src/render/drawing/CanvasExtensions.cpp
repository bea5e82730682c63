#include "render/drawing/CanvasExtensions.h"

#include <cmath>
#include <memory>

#include "gfx/SKCanvas.h"
#include "gfx/SKPaint.h"
#include "gfx/SKPath.h"
#include "model/Paint.h"
#include "model/RenderConfig.h"
#include "text/GlyphRun.h"
#include "text/ShapedBuffer.h"
#include "text/ShapedTextRun.h"
#include "text/TextLine.h"

namespace Ostrel::Rendering {

namespace {

// Drawn white then black in difference mode: the line inverts what lies under it on any background.
template <class Draw>
void DrawInverted(gfx::SKPaint& stroke, const Draw& draw) {
    stroke.SetBlendMode(gfx::SKBlendMode::Difference);
    stroke.SetColor(gfx::SKColor(0xFFFFFFFFu));
    draw();
    stroke.SetColor(gfx::SKColor(0xFF000000u));
    draw();
    stroke.SetBlendMode(gfx::SKBlendMode::SrcOver);
}

} // namespace

void CanvasExtensions::DrawTextLine(gfx::SKCanvas& canvas, Text::TextLine* textLine, Vaz::Paint& paint, float x,
                                    float y) {
    if (!textLine) return;
    const float extent = textLine->Extent();
    const float baseline = extent != 0 ? textLine->Baseline() * textLine->Height() / extent : 0;
    for (const auto& run : textLine->TextRuns()) {
        auto* shaped = dynamic_cast<Text::ShapedTextRun*>(run.get());
        if (!shaped || shaped->ShapedBuffer()->GlyphCount() == 0) continue;
        Text::GlyphRun& glyphRun = shaped->GlyphRun();
        const gfx::SKPoint origin = glyphRun.BaselineOrigin();
        if (const auto& blob = glyphRun.TextBlob())
            canvas.DrawTextBlob(blob, x + origin.x, y + origin.y + baseline + shaped->TextMetrics().Ascent,
                                paint.Fill());
        x += glyphRun.Metrics().WidthIncludingTrailingWhitespace;
    }
}

void CanvasExtensions::DrawCaret(gfx::SKCanvas& canvas, Vaz::Paint& paint, float x0, float y0, float x1, float y1,
                                 float width) {
    gfx::SKPaint& stroke = paint.Stroke();
    stroke.SetIsAntialias(false);
    stroke.SetStrokeWidth(width);
    DrawInverted(stroke, [&] { canvas.DrawLine(x0, y0, x1, y1, stroke); });
    stroke.SetIsAntialias(Vaz::RenderConfig::IsAntialiasEnabled());
}

void CanvasExtensions::DrawCaretFlag(gfx::SKCanvas& canvas, Vaz::Paint& paint, bool pointsLeft, float x0, float y0,
                                     float x1, float y1, float width) {
    gfx::SKPaint& stroke = paint.Stroke();
    stroke.SetStrokeWidth(width);
    stroke.SetStyle(gfx::SKPaintStyle::StrokeAndFill);
    const float len = std::hypot(x1 - x0, y1 - y0) * 0.125f;
    gfx::SKPath path;
    if (pointsLeft) {
        path.MoveTo(x1, y1 + len);
        path.LineTo(x1 - len, y1);
        path.LineTo(x1, y1);
    } else {
        path.MoveTo(x1, y1);
        path.LineTo(x1 + len, y1);
        path.LineTo(x1, y1 + len);
    }
    path.LineTo(x0, y0);
    path.LineTo(x1, y1);
    path.Close();
    DrawInverted(stroke, [&] { canvas.DrawPath(path, stroke); });
    stroke.SetStyle(gfx::SKPaintStyle::Stroke);
}

} // namespace Ostrel::Rendering
