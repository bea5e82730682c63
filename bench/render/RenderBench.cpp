// Frames of a page of 10,000 mixed layers (rectangles, rounded rectangles with borders, ovals with
// gradients, stars, shadowed rectangles and groups of five) on a 1920 × 1080 canvas at zoom 1 and 0.1:
// the first frame, a frame after panning by 10 pixels while the pan goes on (the next pan request arrives
// during the frame, so the frame budget applies), and a frame after one layer's colour changed. The
// counter "drawn" gives the top-level layers drawn in full in the last frame, "cached" those drawn from their
// raster caches.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "../../tests/render/RenderTestSupport.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKSurface.h"
#include "platform/base/Clock.h"
#include "render/ViewPort.h"
#include "render/canvas/RenderService.h"
#include "render/renderer/RenderTarget.h"
#include "render/renderer/Renderer.h"

namespace {

using namespace Ostrel;
using namespace Ostrel::Rendering;
using namespace Ostrel::Rendering::Testing;

// A pan event arriving while a frame is drawn: an invisible layer drawn first that asks for the next frame.
class PanInput final : public Vaz::RectangleLayer {
public:
    using RectangleLayer::RectangleLayer;
    RenderService* service = nullptr;
    bool active = false;
    void Draw(gfx::SKCanvas& canvas, Vaz::Paint& paint, Vaz::IDrawingSession& session,
              const Vaz::RenderContext& context) override {
        if (active && service) service->Refresh(3);
        RectangleLayer::Draw(canvas, paint, session, context);
    }
};

struct BigPage {
    BigPage() {
        auto& layers = document->Page->Layers();
        input = Shape<PanInput>(0, 0, 1, 1, SolidFill(0x01000000u));
        input->SetFlag(Vaz::NodeFlags::AlwaysOnScreen, true);
        layers.Add(input);
        int count = 1;
        for (int i = 0; count < 10000; ++i) {
            const float x = float(i % 100) * 52, y = float(i / 100) * 40;
            switch (i % 6) {
                case 0:
                    colourLayer = Shape(x, y, 40, 30, SolidFill(0xFF3B82F6u));
                    layers.Add(colourLayer);
                    ++count;
                    break;
                case 1: {
                    auto r = Shape(x, y, 40, 30, SolidFill(0xFFFDE68Au));
                    const float radii[] = {6, 6, 6, 6};
                    r->SetRectangleCornerRadius(radii);
                    r->Style().AddBorder(Border(0xFFB45309u, 2, BorderPosition::Inside));
                    layers.Add(r);
                    ++count;
                    break;
                }
                case 2:
                    layers.Add(Shape<Vaz::OvalLayer>(x, y, 36, 30, LinearFill(0xFFEF4444u, 0xFF8B5CF6u)));
                    ++count;
                    break;
                case 3: {
                    auto s = Shape<Vaz::StarLayer>(x, y, 34, 30, SolidFill(0xFF22C55Eu));
                    s->Style().AddBorder(Border(0xFF14532Du, 1, BorderPosition::Center));
                    layers.Add(s);
                    ++count;
                    break;
                }
                case 4: {
                    auto r = Shape(x, y, 40, 30, SolidFill(0xFFFFFFFFu));
                    r->Style().AddShadow(Shadow(0x40000000u, 6, 0, 3));
                    layers.Add(r);
                    ++count;
                    break;
                }
                default: {
                    auto group = std::make_shared<Vaz::GroupLayer>(std::weak_ptr<Vaz::IDoc>{});
                    for (int k = 0; k < 4; ++k)
                        group->Layers().Add(Shape(x + float(k % 2) * 20, y + float(k / 2) * 15, 18, 13,
                                                  SolidFill(k % 2 ? 0xFF06B6D4u : 0xFFF97316u)));
                    group->UpdateBounds();
                    group->Style().SetOpacity(0.8f);
                    layers.Add(group);
                    count += 5;
                    break;
                }
            }
        }
        service.SetDocument(document);
        target->SetFrame(surface.get(), surface->Canvas());
        service.SetRenderTarget(target);
        input->service = &service;
    }

    void Frame() {
        surface->Canvas()->SetMatrix(target->ViewPort().Matrix());
        service.RenderFrame();
    }
    void SetZoom(float zoom) {
        target->ViewPort().SetZoom(gfx::SKPoint(0, 0), false, zoom);
        service.Refresh(10);
        Frame();
    }

    ManualClock clock;
    std::shared_ptr<Renderer> renderer = std::make_shared<Renderer>();
    RenderService service{renderer, nullptr, &clock};
    std::shared_ptr<TestDocument> document = std::make_shared<TestDocument>();
    std::shared_ptr<gfx::SKSurface> surface = gfx::SKSurface::Create(1920, 1080);
    std::shared_ptr<MainRenderTarget> target =
        std::make_shared<MainRenderTarget>(std::make_shared<ViewPort>(1920.0f, 1080.0f, 1.0f));
    std::shared_ptr<PanInput> input;
    std::shared_ptr<Vaz::RectangleLayer> colourLayer;
};

BigPage& Page() {
    static BigPage page;
    return page;
}

void BM_FirstFrame(benchmark::State& state) {
    auto& page = Page();
    const float zoom = float(state.range(0)) / 100;
    page.SetZoom(zoom);
    for (auto _ : state) {
        page.service.Refresh(10);
        page.Frame();
    }
    state.counters["drawn"] = page.renderer->LastScene().TopLevelDrawn;
    state.counters["cached"] = page.renderer->LastScene().TopLevelFromCache;
}

void BM_PanFrame(benchmark::State& state) {
    auto& page = Page();
    page.SetZoom(float(state.range(0)) / 100);
    page.input->active = true;
    float direction = 10;
    for (auto _ : state) {
        page.target->ViewPort().ChangePan(direction, 0); // level 3: a navigation frame
        direction = -direction;
        page.Frame();
    }
    page.input->active = false;
    state.counters["drawn"] = page.renderer->LastScene().TopLevelDrawn;
    state.counters["cached"] = page.renderer->LastScene().TopLevelFromCache;
}

void BM_ColourChangeFrame(benchmark::State& state) {
    auto& page = Page();
    page.SetZoom(float(state.range(0)) / 100);
    bool flip = false;
    for (auto _ : state) {
        page.colourLayer->Style().Fills()[0]->SetColor(gfx::SKColor(flip ? 0xFF3B82F6u : 0xFFDC2626u));
        flip = !flip;
        page.service.Refresh(5);
        page.Frame();
    }
    state.counters["drawn"] = page.renderer->LastScene().TopLevelDrawn;
    state.counters["cached"] = page.renderer->LastScene().TopLevelFromCache;
}

} // namespace

BENCHMARK(BM_FirstFrame)->Arg(100)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanFrame)->Arg(100)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourChangeFrame)->Arg(100)->Arg(10)->Unit(benchmark::kMillisecond);
// The area's benchmark executable has one main, beside the image cache's benchmarks.
