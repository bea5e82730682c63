#include "model/PageLayer.h"

#include <atomic>
#include <optional>
#include <vector>

#include "model/DefaultNodeNames.h"
#include "model/ILayersCollection.h"
#include "model/Pca.h"

namespace Ostrel::Vaz {

namespace {

std::atomic<std::uint32_t> s_pageBackground{0xFFF5F5F5u};
std::atomic<float> s_displayScale{1.0f};

} // namespace

gfx::SKColor PageLayer::DefaultBackgroundColor() { return gfx::SKColor(s_pageBackground.load()); }
void PageLayer::SetDefaultBackgroundColor(gfx::SKColor color) { s_pageBackground.store(color.value); }
float PageLayer::DisplayScale() { return s_displayScale.load(); }
void PageLayer::SetDisplayScale(float scale) { s_displayScale.store(scale); }

PageLayer::PageLayer(std::weak_ptr<IDoc> document)
    : Layer(std::move(document), true), m_zoom(DisplayScale()), m_backgroundColor(DefaultBackgroundColor()) {
    SetName(DefaultNodeNames::Page());
    SetFlag(NodeFlags::AlwaysOnScreen, true);
    SetIsHitTestable(false);
    SetLayerFlag(LayerFlags::LockAspect, true);
    SetSize({0, 0});
}

PageLayer::~PageLayer() = default;

void PageLayer::SetIsComponentPage(bool value) {
    m_isComponentPage = value;
    RaisePropertyChanged(Pca::IsComponentPage());
}

void PageLayer::SetBackgroundColor(gfx::SKColor value) {
    if (value == m_backgroundColor) return;
    m_backgroundColor = value;
    RaisePropertyChanged(Pca::BackgroundColor());
}

gfx::SKPoint PageLayer::GetDefaultObjectCreatePosition(bool inComponentEditor) {
    if (Layers().Count() == 0) return {0, 0};
    std::vector<std::optional<Maths::Matrix>> saved;
    if (inComponentEditor) {
        for (const auto& child : Layers()) {
            saved.push_back(child->TransformOverride());
            child->SetTransformOverride(std::nullopt);
            child->ClearBoundsCache();
        }
    }
    std::optional<gfx::SKRect> united;
    for (const auto& child : Layers()) {
        gfx::SKRect b = child->Bounds();
        united = united ? gfx::SKRect(std::min(united->left, b.left), std::min(united->top, b.top),
                                      std::max(united->right, b.right), std::max(united->bottom, b.bottom))
                        : b;
    }
    if (inComponentEditor) {
        std::size_t i = 0;
        for (const auto& child : Layers()) {
            child->SetTransformOverride(saved[i++]);
            child->ClearBoundsCache();
        }
    }
    return {united->right + 40, united->top};
}

bool PageLayer::ContainsPoint(bool, Vector2, float) { return true; }

std::shared_ptr<Layer> PageLayer::CloneConstruct(const std::shared_ptr<IDoc>& document) {
    return std::make_shared<PageLayer>(document);
}

void PageLayer::CloneFill(Layer& target, bool keepIds, bool forInstance) {
    Layer::CloneFill(target, keepIds, forInstance);
    if (auto* page = dynamic_cast<PageLayer*>(&target)) page->m_rulers.ApplyPropertiesFrom(m_rulers);
}

gfx::SKSize PageLayer::MeasureOverride(float availableWidth, float availableHeight) {
    if (m_layout) return m_layout->MeasureOverride(*this, availableWidth, availableHeight);
    return {0, 0};
}

gfx::SKSize PageLayer::ArrangeOverride(ResizeReasons reasons, float width, float height) {
    if (m_layout) return m_layout->ArrangeOverride(*this, reasons, width, height);
    return {0, 0};
}

} // namespace Ostrel::Vaz
