// A drawing session that writes down what a layer asks it to draw, in order, with the values it got.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "geometry/VazPath.h"
#include "gfx/SKPath.h"
#include "gfx/SKRoundRect.h"
#include "gfx/SKSurface.h"
#include "model/IDrawingSession.h"
#include "model/Layer.h"
#include "model/Paint.h"
#include "model/RenderContext.h"

namespace Ostrel::Vaz::Testing {

using Ops = std::vector<std::string>;

class RecordingDrawingSession : public IDrawingSession {
public:
    // One call: the operation's name, its shape kind and the numbers handed in.
    struct Call {
        std::string op;
        const VazStyle* style = nullptr;
        gfx::SKRect rect;                // the rectangle, the rounded rectangle's box, or the path bounds
        std::vector<gfx::SKPoint> radii; // of a rounded rectangle
        float width = 0, height = 0, opacity = 0;
        bool plainBorders = false;
        const Layer* layer = nullptr;
    };

    bool isExport = false;
    std::optional<gfx::SKColor> tint;
    std::vector<Call> calls;

    bool IsExport() const override { return isExport; }
    std::optional<gfx::SKColor> TintColor() const override { return tint; }

    void DrawRectFills(const VazStyle& style, const gfx::SKRect& rect, float w, float h, float opacity) override {
        calls.push_back({"RectFills", &style, rect, {}, w, h, opacity});
    }
    void DrawRectFills(const gfx::SKRoundRect& rr, const VazStyle& style, float w, float h, float opacity) override {
        calls.push_back({"RoundRectFills", &style, rr.Rect(), {rr.Radii().begin(), rr.Radii().end()}, w, h, opacity});
    }
    void DrawPathFills(const gfx::SKPath& path, const VazStyle& style, float w, float h, float opacity) override {
        calls.push_back({"PathFills", &style, path.Bounds(), {}, w, h, opacity});
    }
    void DrawRectBorders(const VazStyle& style, const gfx::SKRect& rect, float w, float h, float opacity) override {
        calls.push_back({"RectBorders", &style, rect, {}, w, h, opacity});
    }
    void DrawRectBorders(const gfx::SKRoundRect& rr, const VazStyle& style, float w, float h, float opacity) override {
        calls.push_back({"RoundRectBorders", &style, rr.Rect(), {rr.Radii().begin(), rr.Radii().end()}, w, h, opacity});
    }
    void DrawPathBorders(const gfx::SKPath& path, const VazStyle& style, float opacity, float w, float h) override {
        calls.push_back({"PathBorders", &style, path.Bounds(), {}, w, h, opacity});
    }
    void DrawVazPathBorders(const Ostrel::Paths::VazPath& path, const VazStyle& style, float opacity, float w,
                            float h) override {
        auto built = path.SkPath();
        calls.push_back({"VazPathBorders", &style, built ? built->Bounds() : gfx::SKRect{}, {}, w, h, opacity});
    }
    void DrawMultiPathBorders(Paths::MultiPath&, const VazStyle& style, bool plainBorders, float w, float h) override {
        Call call;
        call.op = "MultiPathBorders";
        call.style = &style;
        call.width = w;
        call.height = h;
        call.plainBorders = plainBorders;
        calls.push_back(call);
    }
    void DrawInnerShadows(Layer& layer, gfx::SKCanvas&, Paint&, const RenderContext&) override {
        Call call;
        call.op = "InnerShadows";
        call.layer = &layer;
        calls.push_back(call);
    }

    // The operation names in call order.
    Testing::Ops Ops() const {
        Testing::Ops ops;
        for (const Call& call : calls) ops.push_back(call.op);
        return ops;
    }
};

// A canvas, a paint, a render context and a recording session to draw layers with: each call forgets
// what was recorded before and answers what the layer asked for.
struct DrawTarget {
    gfx::SKSurface::Ptr surface = gfx::SKSurface::Create(200, 200);
    Paint paint;
    RenderContext context;
    RecordingDrawingSession session;

    Ops Draw(Layer& layer) {
        session.calls.clear();
        layer.Draw(*surface->Canvas(), paint, session, context);
        return session.Ops();
    }
    Ops PostDraw(Layer& layer) {
        session.calls.clear();
        layer.PostDraw(*surface->Canvas(), paint, session, context);
        return session.Ops();
    }
};

} // namespace Ostrel::Vaz::Testing
