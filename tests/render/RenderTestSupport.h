// Small scenes for the renderer's tests and benchmarks: a page layer, styled shapes and a document.
#pragma once

#include <memory>
#include <vector>

#include "app/threading/Blocker.h"
#include "gfx/SKImage.h"
#include "gfx/SKSurface.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/ILayersCollection.h"
#include "model/Layer.h"
#include "model/OvalLayer.h"
#include "model/RectangleLayer.h"
#include "model/ResizeReasons.h"
#include "model/StarLayer.h"
#include "render/canvas/RenderService.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazGradient.h"
#include "style/VazGradientStop.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"

namespace Ostrel::Rendering::Testing {

// The page: a plain container at the document origin.
class TestPage final : public Vaz::Layer {
public:
    TestPage() : Layer(std::weak_ptr<Vaz::IDoc>{}, true) {}
    Vaz::LayerKind Kind() const override { return Vaz::LayerKind::Page; }
};

class TestDocument final : public IRenderDocument {
public:
    std::shared_ptr<TestPage> Page = std::make_shared<TestPage>();
    gfx::SKColor Background{0xFFFFFFFFu};
    Blocker LoadingBlocker;

    Vaz::Layer* SelectedPage() override { return Page.get(); }
    gfx::SKColor PageBackground() override { return Background; }
    Blocker& Loading() override { return LoadingBlocker; }
};

inline std::shared_ptr<VazFill> SolidFill(std::uint32_t argb) { return std::make_shared<VazFill>(gfx::SKColor(argb)); }

inline std::shared_ptr<VazFill> LinearFill(std::uint32_t from, std::uint32_t to) {
    auto fill = std::make_shared<VazFill>();
    fill->SetFillType(FillType::Gradient);
    auto& gradient = fill->Gradient();
    gradient.SetType(GradientType::Linear);
    gradient.SetFrom(Vector2(0, 0.5f));
    gradient.SetTo(Vector2(1, 0.5f));
    gradient.SetStops({std::make_shared<VazGradientStop>(0.0f, gfx::SKColor(from)),
                       std::make_shared<VazGradientStop>(1.0f, gfx::SKColor(to))});
    return fill;
}

template <class T = Vaz::RectangleLayer>
std::shared_ptr<T> Shape(float x, float y, float w, float h, std::shared_ptr<VazFill> fill = nullptr) {
    auto layer = std::make_shared<T>(std::weak_ptr<Vaz::IDoc>{});
    layer->UpdatePaths();
    layer->Resize(Vaz::ResizeReasons::Default, w, h);
    layer->SetPos(x, y);
    if (fill) layer->Style().AddFill(std::move(fill));
    return layer;
}

inline std::shared_ptr<VazShadowEffect> Shadow(std::uint32_t argb, float radius, float dx, float dy, float spread = 0) {
    auto shadow = std::make_shared<VazShadowEffect>();
    shadow->SetColor(gfx::SKColor(argb));
    shadow->SetRadius(radius);
    shadow->SetOffset(Vector2(dx, dy));
    shadow->SetSpread(spread);
    return shadow;
}

inline std::shared_ptr<VazBorder> Border(std::uint32_t argb, float width, BorderPosition position) {
    auto border = std::make_shared<VazBorder>(gfx::SKColor(argb), width);
    border->SetPosition(position);
    return border;
}

// The pixel (x, y) of a surface as ARGB.
inline std::uint32_t PixelAt(gfx::SKSurface& surface, int x, int y) {
    auto image = surface.Snapshot();
    gfx::SKImageInfo info(1, 1, gfx::SKColorType::Bgra8888, gfx::SKAlphaType::Unpremul);
    std::uint32_t pixel = 0;
    image->ReadPixels(info, &pixel, 4, x, y);
    return pixel;
}

} // namespace Ostrel::Rendering::Testing
