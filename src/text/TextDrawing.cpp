#include "text/TextDrawing.h"

#include <algorithm>
#include <limits>

#include "app/base/Pool.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKPaint.h"
#include "gfx/SKPictureRecorder.h"
#include "platform/base/Exceptions.h"
#include "style/TextStyle.h"
#include "text/ShapedTextRun.h"
#include "text/TextLayout.h"
#include "text/TextLine.h"
#include "text/Underline.h"

namespace Ostrel::Text {

namespace {

// Below a line's box: its line height and, after the last line of a paragraph, the paragraph spacing.
float LineAdvance(const TextLine& line) {
    float advance = line.LineHeight();
    const auto& runs = line.LogicalTextRuns();
    if (!runs.empty() && !line.TextLineBreak() && runs.front()->Properties())
        advance += runs.front()->Properties()->ParagraphSpacing();
    return advance;
}

} // namespace

void TextDrawing::SKPictureRefCounter::Dispose() {
    if (m_count.fetch_sub(1) <= 1) m_picture.reset();
}

TextDrawing::TextDrawing(const TextLayout& layout, std::optional<gfx::SKRect> clip,
                         TextVerticalAlignment verticalAlignment, float boxHeight) {
    const float width = std::min(layout.Metrics().WidthIncludingTrailingWhitespace, layout.MaxWidth());
    const float height = layout.Metrics().Height;
    m_bounds = {0, 0, width, height};
    if (static_cast<std::uint8_t>(verticalAlignment) > 3) {
        throw ArgumentOutOfRangeException("verticalAlignment",
                                          "Specified argument was out of the range of valid "
                                          "values. Actual value was " +
                                              std::to_string(int(verticalAlignment)) + ".");
    }
    switch (verticalAlignment) {
        case TextVerticalAlignment::Middle: m_verticalOffset = (boxHeight - height) * 0.5f; break;
        case TextVerticalAlignment::Bottom: m_verticalOffset = boxHeight - height; break;
        default: m_verticalOffset = 0; break;
    }
    if (width < 1 || height < 0) m_bounds = {0, 0, std::max(width, 1.0f), std::max(height, 1.0f)};
    if (m_verticalOffset > 0) m_bounds.bottom += m_verticalOffset;
    if (clip) {
        const float boundsHeight = m_bounds.bottom - m_bounds.top;
        if (boundsHeight < clip->bottom - clip->top) {
            m_bounds = {clip->left, clip->top, clip->right, clip->top + boundsHeight};
        } else {
            m_bounds = *clip;
            m_isClipped = true;
        }
    }

    gfx::SKPictureRecorder recorder;
    gfx::SKCanvas* canvas = recorder.BeginRecording(m_bounds);
    std::unique_ptr<gfx::SKPaint> paint = Pool<gfx::SKPaint>::Get();
    *paint = gfx::SKPaint();
    try {
        float y = m_verticalOffset;
        for (const auto& line : layout.TextLines()) {
            if (m_bounds.bottom < y) break;
            DrawTextLine(*canvas, *line, *paint, line->Start(), y);
            y += LineAdvance(*line);
        }
    } catch (...) {
        Pool<gfx::SKPaint>::Return(std::move(paint));
        throw;
    }
    m_picture = std::make_shared<SKPictureRefCounter>(recorder.EndRecording());
    m_hasRightToLeftRuns = layout.HasRightToLeftRuns();
    m_lineCount = static_cast<std::int32_t>(layout.TextLines().size());
    Pool<gfx::SKPaint>::Return(std::move(paint));
}

TextDrawing::TextDrawing(const TextDrawing& other)
    : m_picture(other.m_picture),
      m_baselines(other.m_baselines),
      m_multiPath(other.m_multiPath),
      m_verticalOffset(other.m_verticalOffset),
      m_lineCount(other.m_lineCount),
      m_hasRightToLeftRuns(other.m_hasRightToLeftRuns),
      m_isClipped(other.m_isClipped),
      m_bounds(other.m_bounds) {
    if (m_picture) m_picture->AddShare();
}

TextDrawing::~TextDrawing() { Dispose(); }

void TextDrawing::Dispose() {
    if (m_disposed) return;
    m_disposed = true;
    if (m_picture) m_picture->Dispose();
    m_baselines.Reset();
}

void TextDrawing::DrawTextLine(gfx::SKCanvas& canvas, const TextLine& line, gfx::SKPaint& paint, float x, float y) {
    const float lineX = x;
    float topmost = std::numeric_limits<float>::max();
    const auto& runs = line.TextRuns();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        auto* run = runs[i]->AsShaped();
        if (!run) continue;
        const float width = run->GlyphRun().Size().width;
        if (i + 1 == runs.size() && width <= 0) continue; // a line break's empty run
        const float top = y + line.GetBaselineOffset(*run);
        topmost = std::min(topmost, top);
        DrawTextRun(canvas, *run, paint, x, top);
        x += width;
    }
    if (topmost == std::numeric_limits<float>::max()) return;
    const float baseline = topmost + line.Baseline();
    if (baseline > m_bounds.top && baseline < m_bounds.bottom) {
        m_baselines.MoveTo(std::max(lineX, m_bounds.left), baseline);
        m_baselines.LineTo(std::min(m_bounds.right, lineX + line.WidthIncludingTrailingWhitespace()), baseline);
    }
}

void TextDrawing::DrawTextRun(gfx::SKCanvas& canvas, ShapedTextRun& run, gfx::SKPaint& paint, float x, float top) {
    if (run.ShapedBuffer()->GlyphCount() == 0) return;
    const TextStyle& style = *run.Properties();
    paint.SetColor(style.Color());
    GlyphRun& glyphRun = run.GlyphRun();
    const gfx::SKPoint origin = glyphRun.BaselineOrigin();
    if (const auto& blob = glyphRun.TextBlob()) canvas.DrawTextBlob(blob, x + origin.x, top + origin.y, paint);
    if (HasFlag(style.Flags(), TextStyleFlags::Strikethrough)) {
        const StrikethroughData line = run.GetStrikethroughData();
        paint.SetStrokeWidth(line.Thickness);
        paint.SetIsAntialias(true);
        canvas.DrawLine(x + line.Start.x, top + line.Start.y, x + line.End.x, top + line.End.y, paint);
        paint.SetIsAntialias(false);
    }
    if (HasFlag(style.Flags(), TextStyleFlags::Underline)) {
        const Underline& underline = glyphRun.Underline();
        paint.SetStrokeWidth(underline.Thickness());
        paint.SetStyle(gfx::SKPaintStyle::Stroke);
        paint.SetIsAntialias(true);
        const bool moved = x != 0 || top != 0;
        if (moved) {
            canvas.Save();
            canvas.Translate(x, top);
        }
        canvas.DrawPath(underline.Path(), paint);
        if (moved) canvas.Restore();
        paint.SetStyle(gfx::SKPaintStyle::Fill);
        paint.SetIsAntialias(false);
    }
}

} // namespace Ostrel::Text
