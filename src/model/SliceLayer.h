#pragma once

#include <memory>

#include "gfx/SKColor.h"
#include "model/Layer.h"
#include "platform/base/Event.h"

namespace Ostrel {
class ColorVariable;
}
namespace Ostrel::Vaz {

// Whether the canvas shows slices and prototype hotspots. The settings area registers its implementation in
// the global container; without one both are hidden.
class ICanvasDisplaySettings {
public:
    virtual ~ICanvasDisplaySettings() = default;
    virtual bool ShowSlices() const = 0;
    virtual bool ShowPrototyping() const = 0;
};

// A rectangle of the canvas to export, with an optional background colour. Invisible in the content: drawn
// after it as a dashed screen-space outline while the canvas shows slices or the slice is selected, and only
// hit then. Render thread.
class SliceLayer : public Layer {
public:
    static constexpr gfx::SKColor DefaultBackgroundColor{0xFFFFFFFFu};

    explicit SliceLayer(std::weak_ptr<IDoc> document);
    ~SliceLayer() override;
    using Layer::Dispose;
    using Layer::Draw;

    gfx::SKColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(gfx::SKColor color) { m_backgroundColor = color; }
    const std::shared_ptr<Ostrel::ColorVariable>& ColorVariable() const { return m_colorVariable; }
    // Follows the variable's value as the background colour; nothing when unchanged.
    void SetColorVariable(std::shared_ptr<Ostrel::ColorVariable> variable);

    // Whether a render pass draws the slice: under an overlay node always, into PDF output never, otherwise
    // while slices are shown or it is selected.
    bool IsDraw(bool parentIsOverlay, bool pdfOutput) const;
    bool IsHitTestable() const override;
    void Draw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) override;

    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& document) override;
    void CloneFill(Layer& target, bool keepIds, bool forInstance) override;

private:
    void OnColorVariableValueChanged();

    std::shared_ptr<Ostrel::ColorVariable> m_colorVariable;
    Subscription m_variableSubscription;
    gfx::SKColor m_backgroundColor = DefaultBackgroundColor;
};

// A clickable area of a prototype; carries the layer's flows. Hit only while the canvas shows prototyping
// and it is not inside an instance, or while it is selected. Render thread.
class HotspotLayer : public Layer {
public:
    static constexpr gfx::SKColor FillColor{0x331E88E5u};
    static constexpr gfx::SKColor StrokeColor{0xFF1E88E5u};

    explicit HotspotLayer(std::weak_ptr<IDoc> document);
    using Layer::Dispose;
    using Layer::Draw;

    LayerKind Kind() const override { return LayerKind::Hotspot; }
    bool IsHitTestable() const override;
    void Draw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) override;
    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& document) override;
};

} // namespace Ostrel::Vaz
