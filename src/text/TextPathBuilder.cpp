#include "text/TextPathBuilder.h"

#include "fonts/GlyphTypeface.h"
#include "gfx/PathOps.h"
#include "gfx/SKFont.h"
#include "gfx/SKPaint.h"
#include "gfx/SKPathMeasure.h"
#include "platform/base/Exceptions.h"
#include "style/TextStyle.h"
#include "text/ShapedTextRun.h"
#include "text/TextLayout.h"
#include "text/TextLine.h"
#include "text/Underline.h"

namespace Ostrel::Text {

namespace {

constexpr int SimplifyPointLimit = 10000;

// The font outlines are taken from: the run's typeface at its size, no hinting, aliased, linear metrics; with the
// typeface's simulations when asked.
gfx::SKFont OutlineFont(const ShapedTextRun& run, bool simulations) {
    const auto& typeface = run.ShapedBuffer()->GlyphTypeface();
    gfx::SKFont font(typeface ? typeface->Typeface() : nullptr, run.ShapedBuffer()->FontRenderingEmSize());
    font.SetEdging(gfx::SKFontEdging::Alias);
    font.SetHinting(gfx::SKFontHinting::None);
    font.SetLinearMetrics(true);
    if (simulations && typeface) {
        font.SetEmbolden(HasFlag(typeface->Simulations(), Fonts::FontSimulations::Bold));
        if (HasFlag(typeface->Simulations(), Fonts::FontSimulations::Oblique)) font.SetSkewX(-0.2f);
    }
    return font;
}

float ParagraphSpacingAfter(const TextLine& line) {
    const auto& runs = line.LogicalTextRuns();
    if (runs.empty() || line.TextLineBreak() || !runs.front()->Properties()) return 0;
    return runs.front()->Properties()->ParagraphSpacing();
}

void AddDecorations(gfx::SKPath& path, ShapedTextRun& run, float x, float top) {
    const TextStyle& style = *run.Properties();
    if (HasFlag(style.Flags(), TextStyleFlags::Underline)) {
        const Underline& underline = run.GlyphRun().Underline();
        gfx::SKPaint stroke;
        stroke.SetStyle(gfx::SKPaintStyle::Stroke);
        stroke.SetStrokeWidth(underline.Thickness());
        gfx::SKPath outline;
        if (!stroke.GetFillPath(underline.Path(), outline)) throw ArgumentNullException("underline");
        path.AddPath(outline, x, top);
    }
    if (HasFlag(style.Flags(), TextStyleFlags::Strikethrough)) {
        const StrikethroughData line = run.GetStrikethroughData();
        const float half = line.Thickness / 2;
        path.MoveTo(x + line.Start.x, top + line.Start.y - half);
        path.LineTo(x + line.End.x, top + line.End.y - half);
        path.LineTo(x + line.End.x, top + line.End.y + half);
        path.LineTo(x + line.Start.x, top + line.Start.y + half);
        path.Close();
    }
}

// Visits the shaped runs of the layout's lines with the top-left of each run's box (a final zero-width run, a line
// break, left out).
template <class Visit>
void WalkLines(const TextLayout& layout, float top, bool skipCollapsed, Visit visit) {
    float y = top;
    for (const auto& line : layout.TextLines()) {
        if (skipCollapsed && line->HasCollapsed()) continue;
        float x = line->Start();
        const auto& runs = line->TextRuns();
        for (std::size_t i = 0; i < runs.size(); ++i) {
            auto* run = runs[i]->AsShaped();
            if (!run) continue;
            const float width = run->GlyphRun().Size().width;
            if (i + 1 == runs.size() && width <= 0) continue;
            visit(*run, x, y + line->GetBaselineOffset(*run));
            x += width;
        }
        y += line->LineHeight() + ParagraphSpacingAfter(*line);
    }
}

// The shaped runs of all lines end to end, as the guide sees them.
template <class Visit>
void WalkRunsOnGuide(const TextLayout& layout, Visit visit) {
    float offset = 0;
    for (const auto& line : layout.TextLines()) {
        const auto& runs = line->TextRuns();
        for (std::size_t i = 0; i < runs.size(); ++i) {
            auto* run = runs[i]->AsShaped();
            if (!run) continue;
            const float width = run->GlyphRun().Size().width;
            if (i + 1 == runs.size() && width <= 0) continue;
            visit(*run, offset);
            offset += width;
        }
    }
}

float TotalWidth(const TextLayout& layout) {
    float width = 0;
    WalkRunsOnGuide(layout, [&width](ShapedTextRun& run, float) { width += run.GlyphRun().Size().width; });
    return width;
}

// Maps a point of a glyph laid along x onto the guide: x is the distance along it, y the distance along its normal.
gfx::SKPoint MorphPoint(const gfx::SKPathMeasure& measure, gfx::SKPoint point, gfx::SKPoint& lastPosition) {
    gfx::SKPoint position;
    gfx::SKPoint tangent;
    if (measure.GetPositionAndTangent(point.x, position, tangent)) {
        lastPosition = position;
    } else {
        position = lastPosition;
        tangent = {0, 0};
    }
    return {position.x - point.y * tangent.y, position.y + point.y * tangent.x};
}

// Bends a path onto the guide; straight lines become quadratic curves through their mapped midpoints.
void MorphPath(const gfx::SKPath& source, const gfx::SKPathMeasure& measure, gfx::SKPath& target) {
    const auto& points = source.Points();
    const auto& weights = source.ConicWeights();
    std::size_t p = 0;
    std::size_t w = 0;
    gfx::SKPoint last;
    gfx::SKPoint current;
    auto map = [&measure, &last](gfx::SKPoint point) { return MorphPoint(measure, point, last); };
    for (const gfx::SKPathVerb verb : source.Verbs()) {
        switch (verb) {
            case gfx::SKPathVerb::Move:
                current = points[p++];
                target.MoveTo(map(current));
                break;
            case gfx::SKPathVerb::Line: {
                const gfx::SKPoint end = points[p++];
                const gfx::SKPoint middle{(current.x + end.x) / 2, (current.y + end.y) / 2};
                target.QuadTo(map(middle), map(end));
                current = end;
                break;
            }
            case gfx::SKPathVerb::Quad:
                target.QuadTo(map(points[p]), map(points[p + 1]));
                current = points[p + 1];
                p += 2;
                break;
            case gfx::SKPathVerb::Conic:
                target.ConicTo(map(points[p]), map(points[p + 1]), weights[w++]);
                current = points[p + 1];
                p += 2;
                break;
            case gfx::SKPathVerb::Cubic:
                target.CubicTo(map(points[p]), map(points[p + 1]), map(points[p + 2]));
                current = points[p + 2];
                p += 3;
                break;
            case gfx::SKPathVerb::Close: target.Close(); break;
            case gfx::SKPathVerb::Done: return;
        }
    }
}

} // namespace

void TextPathBuilder::DrawGlyphRun(gfx::SKPath& path, ShapedTextRun& run, float x, float y) {
    const gfx::SKFont font = OutlineFont(run, false);
    const gfx::SKPoint origin = run.GlyphRun().BaselineOrigin();
    float pen = origin.x;
    for (const GlyphInfo& glyph : run.ShapedBuffer()->GlyphInfos()) {
        const gfx::SKPath outline = font.GetGlyphPath(glyph.GlyphIndex);
        if (outline.VerbCount() > 0) path.AddPath(outline, pen + x, origin.y + y);
        pen += glyph.GlyphAdvance;
    }
}

gfx::SKPath TextPathBuilder::BuildSinglePathFromText(const TextLayout& layout, float top) {
    gfx::SKPath path;
    WalkLines(layout, top, false, [&path](ShapedTextRun& run, float x, float runTop) {
        DrawGlyphRun(path, run, x, runTop);
        AddDecorations(path, run, x, runTop);
    });
    if (path.PointCount() >= SimplifyPointLimit) return path;
    gfx::SKPath simplified;
    if (!gfx::Simplify(path, simplified)) return path;
    return simplified;
}

std::vector<std::pair<gfx::SKPath, std::shared_ptr<TextStyle>>> TextPathBuilder::BuildPathsFromText(
    const TextLayout& layout) {
    std::vector<std::pair<gfx::SKPath, std::shared_ptr<TextStyle>>> result;
    gfx::SKPath current;
    std::shared_ptr<TextStyle> previous;
    WalkLines(layout, 0, true, [&](ShapedTextRun& run, float x, float runTop) {
        if (previous && run.Properties()->Color() != previous->Color()) {
            result.emplace_back(std::move(current), previous);
            current = gfx::SKPath();
        }
        DrawGlyphRun(current, run, x, runTop);
        AddDecorations(current, run, x, runTop);
        previous = run.Properties();
    });
    if (previous && current.VerbCount() > 0) result.emplace_back(std::move(current), previous);
    return result;
}

gfx::SKPath TextOnPathBuilder::CreateTextOnPath(const gfx::SKPath& guide, const TextLayout& layout, int alignment,
                                                float startOffset, float verticalOffset) {
    gfx::SKPath result;
    const float textWidth = TotalWidth(layout);
    const gfx::SKPathMeasure measure(guide, false, 1);
    const float length = measure.Length();
    const float shift = (length - textWidth) * static_cast<float>(alignment) * 0.5f + startOffset;
    const float v = verticalOffset;
    WalkRunsOnGuide(layout, [&](ShapedTextRun& run, float offset) {
        const gfx::SKFont font = OutlineFont(run, true);
        float pen = run.GlyphRun().BaselineOrigin().x + offset;
        for (const GlyphInfo& glyph : run.ShapedBuffer()->GlyphInfos()) {
            const float advance = glyph.GlyphAdvance;
            const float half = advance / 2;
            const float s = shift + pen + half + glyph.GlyphOffset.X;
            gfx::SKPoint position;
            gfx::SKPoint tangent;
            if (s >= 0 && s < length && measure.GetPositionAndTangent(s, position, tangent)) {
                const gfx::SKPath outline = font.GetGlyphPath(glyph.GlyphIndex);
                if (outline.VerbCount() > 0) {
                    const float cx = tangent.x;
                    const float cy = tangent.y;
                    const gfx::SKMatrix matrix(cx, -cy, position.x - cx * half - v * cy, cy, cx,
                                               position.y - cy * half + v * cx);
                    result.AddPath(outline, matrix);
                }
            }
            pen += advance;
        }
    });
    return result;
}

gfx::SKPath TextOnPathBuilder::CreateWarpedTextOnPath(const gfx::SKPath& guide, const TextLayout& layout, int alignment,
                                                      float startOffset, float verticalOffset) {
    gfx::SKPath result;
    const float textWidth = TotalWidth(layout);
    const gfx::SKPathMeasure measure(guide, false, 1);
    const float length = measure.Length();
    const float shift = (length - textWidth) * static_cast<float>(alignment) * 0.5f + startOffset;
    WalkRunsOnGuide(layout, [&](ShapedTextRun& run, float offset) {
        const gfx::SKFont font = OutlineFont(run, true);
        float pen = run.GlyphRun().BaselineOrigin().x + offset;
        for (const GlyphInfo& glyph : run.ShapedBuffer()->GlyphInfos()) {
            const float advance = glyph.GlyphAdvance;
            const float s = shift + pen + glyph.GlyphOffset.X;
            if (s + advance >= 0 && s <= length) {
                gfx::SKPath outline = font.GetGlyphPath(glyph.GlyphIndex);
                if (outline.VerbCount() > 0) {
                    outline.Offset(s, verticalOffset);
                    MorphPath(outline, measure, result);
                }
            }
            pen += advance;
        }
    });
    return result;
}

} // namespace Ostrel::Text
