#pragma once

#include <memory>
#include <string_view>

#include "gfx/SKColor.h"
#include "gfx/SKPoint.h"
#include "model/Layer.h"
#include "model/Rulers.h"

namespace Ostrel::Vaz {

// What measures and arranges a page's children when a page is given one.
class IPageLayout {
public:
    virtual ~IPageLayout() = default;
    virtual gfx::SKSize MeasureOverride(Layer& page, float availableWidth, float availableHeight) = 0;
    virtual gfx::SKSize ArrangeOverride(Layer& page, ResizeReasons reasons, float width, float height) = 0;
};

// A page of a document: holds the frames and loose layers of one canvas, the canvas background colour, the
// rulers and guides, the place and zoom of its view, whether it holds the components, and where a new object
// goes. Has no size and every point lies on it. Render thread only.
class PageLayer : public Layer {
public:
    static constexpr std::string_view DefaultName = "Page";

    explicit PageLayer(std::weak_ptr<IDoc> document);
    ~PageLayer() override;
    using Layer::Dispose;

    LayerKind Kind() const override { return LayerKind::Page; }

    bool IsComponentPage() const { return m_isComponentPage; }
    // Notifies also when unchanged.
    void SetIsComponentPage(bool value);
    Vaz::Rulers& Rulers() { return m_rulers; }
    const Vaz::Rulers& Rulers() const { return m_rulers; }
    gfx::SKPoint Origin() const { return m_origin; }
    void SetOrigin(gfx::SKPoint value) { m_origin = value; }
    float Zoom() const { return m_zoom; }
    void SetZoom(float value) { m_zoom = value; }
    gfx::SKColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(gfx::SKColor value);
    const std::shared_ptr<IPageLayout>& PageLayout() const { return m_layout; }
    void SetPageLayout(std::shared_ptr<IPageLayout> layout) { m_layout = std::move(layout); }

    // Where a new object without a pointer position goes: 40 to the right of everything, level with the top
    // edge; (0, 0) on an empty page. inComponentEditor: the children's editing overrides do not count.
    gfx::SKPoint GetDefaultObjectCreatePosition(bool inComponentEditor = false);

    bool ContainsPoint(bool boxOnly, Vector2 point, float tolerance) override;
    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& document) override;
    // The layer copy and the rulers; background, origin, zoom and the component switch stay the target's.
    void CloneFill(Layer& target, bool keepIds, bool forInstance) override;
    gfx::SKSize MeasureOverride(float availableWidth, float availableHeight) override;
    gfx::SKSize ArrangeOverride(ResizeReasons reasons, float width, float height) override;

    // The canvas colour behind new pages, and the display scale new pages take as their zoom (set at start-up).
    static gfx::SKColor DefaultBackgroundColor();
    static void SetDefaultBackgroundColor(gfx::SKColor color);
    static float DisplayScale();
    static void SetDisplayScale(float scale);

private:
    bool m_isComponentPage = false;
    Vaz::Rulers m_rulers;
    std::shared_ptr<IPageLayout> m_layout;
    gfx::SKPoint m_origin{0, 0};
    float m_zoom = 1;
    gfx::SKColor m_backgroundColor;
};

} // namespace Ostrel::Vaz
