#include "SampleDocument.h"

#include <vector>

#include "app/threading/Blocker.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/ILayersCollection.h"
#include "model/LayerFlags.h"
#include "model/OvalLayer.h"
#include "model/RectangleLayer.h"
#include "model/ResizeReasons.h"
#include "model/StarLayer.h"
#include "model/TriangleLayer.h"
#include "render/canvas/RenderService.h"
#include "style/VazBlurEffect.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazGradient.h"
#include "style/VazGradientStop.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"

namespace Ostrel {

namespace {

class SamplePage final : public Vaz::Layer {
public:
    SamplePage() : Layer(std::weak_ptr<Vaz::IDoc>{}, true) {}
    Vaz::LayerKind Kind() const override { return Vaz::LayerKind::Page; }
};

class SampleDocument final : public Rendering::IRenderDocument {
public:
    std::shared_ptr<SamplePage> Page = std::make_shared<SamplePage>();
    Blocker LoadingBlocker;

    Vaz::Layer* SelectedPage() override { return Page.get(); }
    gfx::SKColor PageBackground() override { return gfx::SKColor(0xFFF5F5F5u); }
    Blocker& Loading() override { return LoadingBlocker; }
};

template <class T>
std::shared_ptr<T> Make(float x, float y, float w, float h) {
    auto layer = std::make_shared<T>(std::weak_ptr<Vaz::IDoc>{});
    if constexpr (requires { layer->UpdatePaths(); }) layer->UpdatePaths();
    layer->Resize(Vaz::ResizeReasons::Default, w, h);
    layer->SetPos(x, y);
    return layer;
}

std::shared_ptr<VazFill> Solid(std::uint32_t argb) { return std::make_shared<VazFill>(gfx::SKColor(argb)); }

std::shared_ptr<VazFill> Gradient(GradientType type, Vector2 from, Vector2 to, std::uint32_t a, std::uint32_t b) {
    auto fill = std::make_shared<VazFill>();
    fill->SetFillType(FillType::Gradient);
    auto& gradient = fill->Gradient();
    gradient.SetType(type);
    gradient.SetFrom(from);
    gradient.SetTo(to);
    gradient.SetStops({std::make_shared<VazGradientStop>(0.0f, gfx::SKColor(a)),
                       std::make_shared<VazGradientStop>(1.0f, gfx::SKColor(b))});
    return fill;
}

std::shared_ptr<VazShadowEffect> Shadow(std::uint32_t argb, float radius, float dx, float dy, float spread = 0) {
    auto shadow = std::make_shared<VazShadowEffect>();
    shadow->SetColor(gfx::SKColor(argb));
    shadow->SetRadius(radius);
    shadow->SetOffset(Vector2(dx, dy));
    shadow->SetSpread(spread);
    return shadow;
}

std::shared_ptr<VazBorder> Border(std::uint32_t argb, float width, BorderPosition position) {
    auto border = std::make_shared<VazBorder>(gfx::SKColor(argb), width);
    border->SetPosition(position);
    return border;
}

} // namespace

std::shared_ptr<Rendering::IRenderDocument> BuildSampleDocument() {
    auto document = std::make_shared<SampleDocument>();
    auto& page = document->Page->Layers();

    // A frame that clips its content, with a card inside.
    auto frame = Make<Vaz::FrameLayer>(40, 40, 320, 240);
    frame->SetHasBackground(true);
    frame->SetBackgroundColor(gfx::SKColor(0xFFFFFFFFu));
    frame->SetLayerFlag(Vaz::LayerFlags::ClipContent, true);
    frame->Style().AddShadow(Shadow(0x40000000u, 16, 0, 6));
    auto header = Make<Vaz::RectangleLayer>(0, 0, 320, 56);
    header->Style().AddFill(Gradient(GradientType::Linear, {0, 0.5f}, {1, 0.5f}, 0xFF4F46E5u, 0xFF06B6D4u));
    frame->Layers().Add(header);
    auto card = Make<Vaz::RectangleLayer>(24, 80, 160, 120);
    const float radii[] = {12, 12, 12, 12};
    card->SetRectangleCornerRadius(radii);
    card->Style().AddFill(Solid(0xFFFDE68Au));
    card->Style().AddBorder(Border(0xFFB45309u, 3, BorderPosition::Inside));
    card->Style().AddInnerShadow(Shadow(0x80B45309u, 8, 4, 4));
    frame->Layers().Add(card);
    auto overflow = Make<Vaz::OvalLayer>(250, 180, 120, 120); // partly outside: clipped by the frame
    overflow->Style().AddFill(Gradient(GradientType::Radial, {0.5f, 0.5f}, {1, 0.5f}, 0xFFF472B6u, 0xFF9D174Du));
    frame->Layers().Add(overflow);
    page.Add(frame);

    // A group at half opacity: its overlapping shapes are composited once.
    auto group = std::make_shared<Vaz::GroupLayer>(std::weak_ptr<Vaz::IDoc>{});
    auto star = Make<Vaz::StarLayer>(400, 50, 120, 120);
    star->Style().AddFill(Solid(0xFFEF4444u));
    star->Style().AddBorder(Border(0xFF7F1D1Du, 2, BorderPosition::Center));
    group->Layers().Add(star);
    auto triangle = Make<Vaz::TriangleLayer>(460, 100, 110, 100);
    triangle->Style().AddFill(Solid(0xFF22C55Eu));
    group->Layers().Add(triangle);
    group->UpdateBounds();
    group->Style().SetOpacity(0.6f);
    page.Add(group);

    // Drop shadows with spread, an angular gradient and an outside border.
    auto disc = Make<Vaz::OvalLayer>(420, 250, 130, 130);
    disc->Style().AddFill(Gradient(GradientType::Angular, {0.5f, 0.5f}, {1, 0.5f}, 0xFF0EA5E9u, 0xFFA855F7u));
    disc->Style().AddBorder(Border(0xFF1E293Bu, 4, BorderPosition::Outside));
    disc->Style().AddShadow(Shadow(0x66000000u, 10, 8, 8, 4));
    page.Add(disc);

    // A blurred shape.
    auto blurred = Make<Vaz::RectangleLayer>(80, 330, 140, 80);
    blurred->Style().AddFill(Solid(0xFF10B981u));
    blurred->Style().Blur().SetIsEnabled(true);
    blurred->Style().Blur().SetRadius(12);
    page.Add(blurred);

    // An alpha mask: an oval showing a striped rectangle through it.
    auto masked = std::make_shared<Vaz::GroupLayer>(std::weak_ptr<Vaz::IDoc>{});
    auto mask = Make<Vaz::OvalLayer>(260, 310, 140, 110);
    mask->Style().AddFill(Solid(0xFF000000u));
    mask->SetIsMask(true);
    mask->SetMaskType(Vaz::MaskType::Alpha);
    masked->Layers().Add(mask);
    for (int i = 0; i < 7; ++i) {
        auto stripe = Make<Vaz::RectangleLayer>(250.0f + float(i) * 24, 300, 12, 130);
        stripe->Style().AddFill(Solid(i % 2 ? 0xFFF59E0Bu : 0xFF6366F1u));
        masked->Layers().Add(stripe);
    }
    masked->UpdateBounds();
    page.Add(masked);
    return document;
}

} // namespace Ostrel
