// Component previews rendered through the drawing library, and the components page arrangement.
#include "model/components/ComponentPreview.h"

#include <algorithm>
#include <cmath>

#include "app/logging/Logger.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKImage.h"
#include "gfx/SKPaint.h"
#include "gfx/SKPath.h"
#include "gfx/SKSurface.h"
#include "model/BoxLayer.h"
#include "model/IDrawingSession.h"
#include "model/ILayersCollection.h"
#include "model/Paint.h"
#include "model/RenderContext.h"
#include "model/StyledLayer.h"
#include "model/components/ComponentLayer.h"
#include "model/components/InstanceLayer.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz {

namespace {

gfx::SKColor WithOpacity(gfx::SKColor color, float opacity) {
    auto alpha = static_cast<std::uint8_t>(std::clamp(std::lround(color.Alpha() * opacity), 0L, 255L));
    return color.WithAlpha(alpha);
}

// Solid fills and centred borders; gradients and patterns show as their base colour.
class SnapshotDrawingSession final : public IDrawingSession {
public:
    explicit SnapshotDrawingSession(gfx::SKCanvas& canvas) : m_canvas(canvas) {
        m_stroke.SetStyle(gfx::SKPaintStyle::Stroke);
        m_stroke.SetIsAntialias(true);
        m_fill.SetIsAntialias(true);
    }
    bool IsExport() const override { return true; }
    std::optional<gfx::SKColor> TintColor() const override { return std::nullopt; }

    void DrawRectFills(const VazStyle& style, const gfx::SKRect& rect, float, float, float opacity) override {
        gfx::SKPath path;
        path.AddRect(rect);
        Fills(style, path, opacity);
    }
    void DrawRectFills(const gfx::SKRoundRect& roundRect, const VazStyle& style, float, float, float opacity) override {
        gfx::SKPath path;
        path.AddRoundRect(roundRect);
        Fills(style, path, opacity);
    }
    void DrawPathFills(const gfx::SKPath& path, const VazStyle& style, float, float, float opacity) override {
        Fills(style, path, opacity);
    }
    void DrawRectBorders(const VazStyle& style, const gfx::SKRect& rect, float, float, float opacity) override {
        gfx::SKPath path;
        path.AddRect(rect);
        Borders(style, path, opacity);
    }
    void DrawRectBorders(const gfx::SKRoundRect& roundRect, const VazStyle& style, float, float,
                         float opacity) override {
        gfx::SKPath path;
        path.AddRoundRect(roundRect);
        Borders(style, path, opacity);
    }
    void DrawPathBorders(const gfx::SKPath& path, const VazStyle& style, float opacity, float, float) override {
        Borders(style, path, opacity);
    }
    void DrawVazPathBorders(const Ostrel::Paths::VazPath&, const VazStyle&, float, float, float) override {}
    void DrawMultiPathBorders(Paths::MultiPath&, const VazStyle&, bool, float, float) override {}
    void DrawInnerShadows(Layer&, gfx::SKCanvas&, Paint&, const RenderContext&) override {}

private:
    void Fills(const VazStyle& style, const gfx::SKPath& path, float opacity) {
        for (const auto& fill : style.Fills()) {
            if (!fill->IsVisible()) continue;
            m_fill.SetColor(WithOpacity(fill->Color(), fill->Opacity() * opacity));
            m_canvas.DrawPath(path, m_fill);
        }
    }
    void Borders(const VazStyle& style, const gfx::SKPath& path, float opacity) {
        for (const auto& border : style.Borders()) {
            if (!border->IsVisible()) continue;
            m_stroke.SetColor(WithOpacity(border->Color(), border->Opacity() * opacity));
            m_stroke.SetStrokeWidth(border->Thickness().Left());
            m_canvas.DrawPath(path, m_stroke);
        }
    }

    gfx::SKCanvas& m_canvas;
    gfx::SKPaint m_fill;
    gfx::SKPaint m_stroke;
};

void DrawSubtree(Layer& layer, gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session,
                 const RenderContext& context, bool root) {
    if (!layer.IsVisible()) return;
    canvas.Save();
    if (!root) canvas.Concat(layer.Transform().ToSKMatrix());
    layer.Draw(canvas, paint, session, context);
    if (layer.HasLayerFlag(LayerFlags::ClipContent)) layer.ClipBounds(canvas, gfx::SKClipOperation::Intersect);
    for (const auto& child : layer.Layers()) DrawSubtree(*child, canvas, paint, session, context, false);
    layer.PostDraw(canvas, paint, session, context);
    canvas.Restore();
}

} // namespace

std::shared_ptr<const gfx::SKImage> GfxSnapshotService::GetSnapshot(Layer& layer, const SnapshotSettings& settings) {
    if (layer.Width() < 0.1f || layer.Height() < 0.1f) return nullptr;
    auto scale = static_cast<float>(settings.Scale);
    float largest = std::max(layer.Width(), layer.Height()) * scale;
    if (largest > static_cast<float>(settings.MaxSize)) scale *= static_cast<float>(settings.MaxSize) / largest;
    int width = std::max(1, static_cast<int>(std::ceil(layer.Width() * scale)));
    int height = std::max(1, static_cast<int>(std::ceil(layer.Height() * scale)));
    auto surface = gfx::SKSurface::Create(width, height);
    if (!surface) return nullptr;
    gfx::SKCanvas& canvas = *surface->Canvas();
    canvas.Clear(settings.Background);
    canvas.Scale(scale, scale);
    Paint paint;
    SnapshotDrawingSession session(canvas);
    RenderContext context;
    context.Zoom = scale;
    context.ViewScale = scale;
    DrawSubtree(layer, canvas, paint, session, context, true);
    return surface->Snapshot();
}

Task<std::shared_ptr<const gfx::SKImage>> PreviewHelper::GetComponentPreviewImage(const GetPreviewImageArgs& args,
                                                                                  ISnapshotService& snapshots) {
    using Result = std::shared_ptr<const gfx::SKImage>;
    try {
        SnapshotSettings settings;
        settings.MaxSize = args.MaxSize;
        settings.Scale = args.Scale;
        settings.UseGpu = false;
        settings.ForPreview = true;
        if (!args.Component) throw std::invalid_argument("No component to preview.");
        std::shared_ptr<Layer> chosen = args.Component;
        if (!args.Component->InsideDocument()) {
            auto instances = args.Component->Instances();
            if (!instances.empty()) chosen = instances.front();
        }
        std::vector<Layer*> pending{chosen.get()};
        while (!pending.empty()) {
            Layer* layer = pending.back();
            pending.pop_back();
            if (layer->IsComponentGenerated()) continue;
            if (auto* instance = dynamic_cast<InstanceLayer*>(layer); instance && !instance->IsBuilt())
                instance->Rebuild();
            for (const auto& child : layer->Layers()) pending.push_back(child.get());
        }
        return Task<Result>::FromResult(snapshots.GetSnapshot(*chosen, settings));
    } catch (const std::exception& e) {
        Logger::Log(e, std::string("Components "));
        return Task<Result>::FromResult(Result());
    }
}

void ComponentsAligner::AlignNodesOnComponentsPage(Layer& page) {
    std::vector<std::shared_ptr<Layer>> children;
    for (const auto& child : page.Layers()) children.push_back(child);
    std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
        if (a->Width() != b->Width()) return a->Width() < b->Width();
        if (a->Height() != b->Height()) return a->Height() < b->Height();
        return a->Name() < b->Name();
    });
    float x = 0, y = 0, top = 0, bottom = 0, pw = 0, ph = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        Layer& layer = *children[i];
        float w = layer.Width(), h = layer.Height();
        layer.SetIsVisible(true);
        layer.SetIsLocked(false);
        if (w != pw || h != ph) {
            y = top;
            x = x + pw + 40;
        }
        layer.SetTransform(Maths::Matrix{1, 0, x, 0, 1, y});
        y += h + 20;
        bottom = std::max(bottom, y);
        if (x > 60000) {
            top = std::ceil(bottom / 1000) * 1000;
            y = top;
            x = 0;
        }
        if (y > top + 2000) {
            y = top;
            x = x + w + 20;
        }
        pw = w;
        ph = h;
        int index = page.Layers().IndexOf(layer);
        if (index != static_cast<int>(i)) {
            layer.SetFlag(NodeFlags::AddSilently, true);
            page.Layers().Move(index, static_cast<int>(i));
            layer.SetFlag(NodeFlags::AddSilently, false);
        }
    }
    page.AnnounceChildrenChanged();
}

} // namespace Ostrel::Vaz
