#include "model/FlowConnectionBuilder.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "app/container/IoC.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKPaint.h"
#include "model/Flow.h"
#include "model/INavigationService.h"
#include "model/IThemeService.h"
#include "model/Layer.h"
#include "model/LayerExtensions.h"
#include "model/PageLayer.h"
#include "model/RenderContext.h"

namespace Ostrel::Vaz {

namespace {

constexpr std::string_view AccentKey = "AccentBlueColor";
constexpr gfx::SKColor White{0xFFFFFFFFu};
constexpr gfx::SKColor NoThemeColor{0x00FFFFFFu};

gfx::SKPath Polyline(std::initializer_list<gfx::SKPoint> points, bool close) {
    gfx::SKPath path;
    bool first = true;
    for (auto p : points) {
        if (first)
            path.MoveTo(p);
        else
            path.LineTo(p);
        first = false;
    }
    if (close) path.Close();
    return path;
}

std::array<gfx::SKPath, FlowArrows::Count> MakeArrows() {
    std::array<gfx::SKPath, FlowArrows::Count> arrows;
    arrows[0] = Polyline({{6, -4}, {0, 0}, {6, 4}}, true);
    arrows[1] = Polyline({{-6, -4}, {0, 0}, {-6, 4}}, true);
    arrows[2] = Polyline({{-4, -6}, {0, 0}, {4, -6}}, true);
    arrows[3] = Polyline({{-4, 6}, {0, 0}, {4, 6}}, true);

    gfx::SKPath& back = arrows[4];
    back.MoveTo(-15, -4);
    back.LineTo(-15, -7.5f);
    back.LineTo(0, -7.5f);
    back.LineTo(0, 7.5f);
    back.LineTo(-15, 7.5f);
    back.LineTo(-15, 4);
    back.MoveTo(-10, -4);
    back.LineTo(-15, 0);
    back.LineTo(-10, 4);
    back.MoveTo(-15, 0);
    back.LineTo(-4, 0);

    gfx::SKPath& away = arrows[5];
    away.MoveTo(5, -7.5f);
    away.LineTo(1, -7.5f);
    away.LineTo(1, 7.5f);
    away.LineTo(16, 7.5f);
    away.LineTo(16, 3.5f);
    away.MoveTo(10, -7.5f);
    away.LineTo(16, -7.5f);
    away.LineTo(16, -1.5f);
    away.MoveTo(16, -7.5f);
    away.LineTo(7, 2.5f);
    return arrows;
}

float Distance(gfx::SKPoint a, gfx::SKPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The page that holds the layer: the nearest page ancestor, or the layer itself when it is one.
const Layer* PageOf(const Layer& layer) {
    if (layer.Kind() == LayerKind::Page) return &layer;
    return LayerExtensions::GetParent<PageLayer>(layer).get();
}

std::shared_ptr<IThemeService> ThemeFromContainer() {
    try {
        return IoC::TryGet<IThemeService>();
    } catch (const std::exception&) {
        return nullptr; // no global container: no theme colours
    }
}

} // namespace

const gfx::SKPath& FlowArrows::Get(int index) {
    static const std::array<gfx::SKPath, Count> arrows = MakeArrows();
    return arrows.at(static_cast<std::size_t>(index));
}

FlowConnectionBuilder::FlowConnectionBuilder(std::shared_ptr<IThemeService> theme) : m_theme(std::move(theme)) {}

FlowConnectionBuilder& FlowConnectionBuilder::Instance() {
    static FlowConnectionBuilder builder(ThemeFromContainer());
    return builder;
}

std::array<gfx::SKPoint, 4> FlowConnectionBuilder::SidePoints(const gfx::SKRect& r) {
    float cx = (r.left + r.right) / 2;
    float cy = (r.top + r.bottom) / 2;
    return {{{cx, r.top}, {cx, r.bottom}, {r.right, cy}, {r.left, cy}}};
}

const gfx::SKPath& FlowConnectionBuilder::Build(const Layer& source, const IFlowAction& action,
                                                const INavigationService* navigation, const Layer* target) {
    m_path.Reset();
    bool isBack = dynamic_cast<const BackFlowLink*>(&action) != nullptr;
    bool explicitTarget = target != nullptr;
    if (!target) target = action.Target();
    m_toPoint = false;
    if (explicitTarget) {
        m_endKind = FlowEndKind::Ordinary;
    } else if (isBack) {
        m_endKind = FlowEndKind::Back;
    } else {
        const Layer* shown = navigation ? static_cast<const Layer*>(navigation->SelectedPage().get()) : nullptr;
        const Layer* page = target ? PageOf(*target) : nullptr;
        m_endKind = page && page == shown ? FlowEndKind::Ordinary : FlowEndKind::Elsewhere;
    }
    m_sourceBounds = source.Bounds();
    m_start = {isBack ? m_sourceBounds.left : m_sourceBounds.right, (m_sourceBounds.top + m_sourceBounds.bottom) / 2};

    Maths::Matrix sourceTransform = source.RenderTransform();
    float tx = sourceTransform.TransX();
    float ty = sourceTransform.TransY();
    gfx::SKRect targetBounds;
    if (target) targetBounds = target->Bounds();
    if (target && m_endKind == FlowEndKind::Elsewhere) {
        m_end = {tx + source.Width() + 8, ty + 12};
    } else if (target) {
        m_sourcePoints = SidePoints(m_sourceBounds);
        Maths::Matrix t = target->RenderTransform();
        gfx::SKPoint corners[4];
        // The target's own box through its transform, so a turned target gives turned side middles.
        auto map = [&](float x, float y) {
            Vector2 p = t.MapPoint(x, y);
            return gfx::SKPoint{p.X, p.Y};
        };
        float w = target->Width(), h = target->Height();
        corners[0] = map(w / 2, 0);
        corners[1] = map(w / 2, h);
        corners[2] = map(w, h / 2);
        corners[3] = map(0, h / 2);
        std::copy(std::begin(corners), std::end(corners), m_targetPoints.begin());
        ChoosePair();
    } else if (isBack) {
        m_end = {tx - 8, ty + 12};
    } else {
        // Nothing to point at: the elsewhere mark goes where a target on another page would show it.
        m_end = {tx + source.Width() + 8, ty + 12};
    }
    LayCurve(target ? &targetBounds : nullptr);
    PickArrow(target ? &targetBounds : nullptr);
    return Arrow();
}

const gfx::SKPath& FlowConnectionBuilder::Build(const Layer& source, float x, float y) {
    m_path.Reset();
    m_endKind = FlowEndKind::Ordinary;
    m_sourceBounds = source.Bounds();
    m_toPoint = true;
    m_start = {m_sourceBounds.right, (m_sourceBounds.top + m_sourceBounds.bottom) / 2};
    m_end = {x, y};
    LayCurve(nullptr);
    PickArrow(nullptr);
    return Arrow();
}

void FlowConnectionBuilder::ChoosePair() {
    // Side-to-side connections win over top and bottom ones by a quarter of the rectangle's width.
    float sourceWidth = Distance(m_sourcePoints[2], m_sourcePoints[3]);
    float targetWidth = Distance(m_targetPoints[2], m_targetPoints[3]);
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float cost = Distance(m_sourcePoints[i], m_targetPoints[j]);
            if (j <= 1) cost += targetWidth / 4;
            if (i <= 1) cost += sourceWidth / 4;
            if (cost < best) {
                best = cost;
                m_start = m_sourcePoints[i];
                m_end = m_targetPoints[j];
            }
        }
    }
}

void FlowConnectionBuilder::LayCurve(const gfx::SKRect* targetBounds) {
    float dx = std::abs(m_start.x - m_end.x);
    float dy = std::abs(m_start.y - m_end.y);
    float ly = std::min(2 * dy, 200.0f);
    float lx = std::min(2 * dx, 200.0f);
    float cx = m_sourceBounds.MidX();
    float cy = m_sourceBounds.MidY();

    gfx::SKPoint c1;
    if (m_start.x > cx)
        c1 = {m_start.x + std::max(dx / 3, ly), m_start.y};
    else if (m_start.x < cx)
        c1 = {m_start.x - std::max(dx / 3, ly), m_start.y};
    else {
        float k = std::max(dy / 3, lx);
        c1 = {m_start.x, m_start.y > cy ? m_start.y + k : m_start.y - k};
    }

    gfx::SKPoint c2;
    if (m_toPoint || !targetBounds) {
        float k = std::max(dx / 3, ly);
        c2 = {m_start.x < m_end.x ? m_end.x - k : m_end.x + k, m_end.y};
    } else {
        float tx = targetBounds->MidX();
        float ty = targetBounds->MidY();
        if (m_end.x > tx)
            c2 = {m_end.x + std::max(dx / 3, ly), m_end.y};
        else if (m_end.x < tx)
            c2 = {m_end.x - std::max(dx / 3, ly), m_end.y};
        else {
            float k = std::max(dy / 3, lx);
            c2 = {m_end.x, m_end.y > ty ? m_end.y + k : m_end.y - k};
        }
    }
    m_path.MoveTo(m_start);
    m_path.CubicTo(c1, c2, m_end);
}

void FlowConnectionBuilder::PickArrow(const gfx::SKRect* targetBounds) {
    if (m_endKind == FlowEndKind::Back)
        m_arrow = FlowArrows::BackIcon;
    else if (m_endKind == FlowEndKind::Elsewhere)
        m_arrow = FlowArrows::OtherPageIcon;
    else if (m_toPoint)
        m_arrow = m_start.x - m_end.x < 0 ? FlowArrows::PointingRight : FlowArrows::PointingLeft;
    else if (targetBounds) {
        float tx = targetBounds->MidX();
        if (m_end.x > tx)
            m_arrow = FlowArrows::PointingLeft;
        else if (m_end.x < tx)
            m_arrow = FlowArrows::PointingRight;
        else
            m_arrow = m_end.y > targetBounds->MidY() ? FlowArrows::PointingUp : FlowArrows::PointingDown;
    } else
        m_arrow = FlowArrows::PointingDown;
}

void FlowConnectionBuilder::Draw(gfx::SKCanvas& canvas, gfx::SKPaint& paint, const RenderContext& context) const {
    gfx::SKColor accent = m_theme ? m_theme->GetColor(AccentKey) : NoThemeColor;
    float viewScale = context.ViewScale;
    paint.SetIsAntialias(true);
    paint.SetStyle(gfx::SKPaintStyle::Stroke);
    paint.SetStrokeWidth(1 / viewScale);
    paint.SetColor(accent);
    canvas.DrawPath(m_path, paint);

    // The end mark keeps one size on screen.
    int saved = canvas.Save();
    if (m_end.x != 0 || m_end.y != 0) canvas.Translate(m_end);
    float scale = context.DisplayScale / viewScale;
    if (scale != 1) canvas.Scale(scale);
    if (m_endKind != FlowEndKind::Ordinary) {
        paint.SetStrokeWidth(1);
        canvas.DrawPath(Arrow(), paint);
    } else {
        paint.SetStyle(gfx::SKPaintStyle::Fill);
        canvas.DrawPath(Arrow(), paint);
    }
    canvas.RestoreToCount(saved);

    paint.SetStyle(gfx::SKPaintStyle::Fill);
    canvas.DrawCircle(m_start, 4 / viewScale, paint);
    paint.SetColor(White);
    canvas.DrawCircle(m_start, 2 / viewScale, paint);
}

} // namespace Ostrel::Vaz
