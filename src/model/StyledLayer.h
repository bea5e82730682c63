#pragma once

#include <memory>

#include "model/Layer.h"
#include "style/Forward.h"
#include "style/IStyleParent.h"

namespace Ostrel::Vaz {

class IEffectsCache;

// The base of every layer painted with a style (paths and shapes, boxes and frames, groups, text): the
// layer's own VazStyle, the link to the shared style it follows, the renderer's effects cache and the
// outlined sizes that grow the box by borders and effects. While attached to its document's tree the
// layer is registered with the document's style service. Render thread only.
class StyledLayer : public Layer, public IStyleParent {
public:
    ~StyledLayer() override;
    using Layer::Dispose;

    // Never replaced, only changed in place.
    VazStyle& Style() const { return *m_style; }
    const std::shared_ptr<VazStyle>& StylePtr() const { return m_style; }

    const std::shared_ptr<IStyleLink>& StyleLink() const { return m_styleLink; }
    // Nothing when it is the same link. Otherwise, while the layer is inside a document, the layer is
    // unregistered from the style service under the old link and registered again under the new one.
    // None stands for the empty link.
    void SetStyleLink(std::shared_ptr<IStyleLink> link);
    // Looks the link's shared style up again in the document (after a load, a library update or an undo
    // step changed the shared styles); a style that is not found leaves the link as it is.
    virtual void RefreshLink();

    // The style shows an image whose size matches the layer's within 1 in both directions.
    bool HasOriginalImageSize() const;

    // The renderer's cached effects; valid while the EffectsCacheReady layout bit is set.
    IEffectsCache* EffectsCache() const { return m_effectsCache.get(); }
    void SetEffectsCache(std::unique_ptr<IEffectsCache> cache);

    // The path layer directly below this one moved, resized or changed parent: a text laid along it
    // refreshes its drawing on the path. Nothing for other kinds.
    virtual void OnPathBelowChanged() {}

    // An image of a fill loaded or a linked colour variable changed: redraw.
    void OnImageOrVariableUpdated() override;

    void OnAttachedToTree() override;
    void OnDetachedFromTree() override;
    // Drops the effects cache and the fills' and borders' gradient shaders, then the raster caches.
    void ReleaseUnmanagedResources() override;
    // The layer copy, then the style link and every style property.
    void CloneFill(Layer& target, bool keepIds, bool forInstance) override;

    gfx::SKRect SizeOutlined() const override;
    gfx::SKRect SizeOutlinedMinMax() const override;
    gfx::SKRect SizeOutlinedEffected() const override;
    float MinWidthOutlined() override;
    float MaxWidthOutlined() override;
    float MinHeightOutlined() override;
    float MaxHeightOutlined() override;

    // A developer view of an image hit mask: each opaque cell stroked as a W/32 x H/32 rectangle.
    static void DrawHitMask(gfx::SKCanvas& canvas, Paint& paint, const ImageHitMask& mask, float width, float height);

protected:
    // Whether a document-space point falls on a transparent cell of the picture of the style's image
    // fill (the topmost enabled pattern fill with an image); false without one.
    bool MissesImageHitMask(Vector2 point) const;
    // While object sizes are shown: the hit mask of the image fill, placed where its picture is drawn.
    void DrawImageHitMaskView(gfx::SKCanvas& canvas, Paint& paint) const;

    // True when the point (in the parent's space) lies inside the outline with borders, or within the
    // tolerance of it (tested on the outline's pixel region).
    bool OutlineWithBordersNear(gfx::SKPoint local, float tolerance);

    // container: the layer gets its own children list (boxes, frames, groups); paths pass false.
    StyledLayer(std::weak_ptr<IDoc> document, bool container);

    Maths::Thickness OuterBorderThickness() const override;
    gfx::SKRect ExpandByShadows(const gfx::SKRect& r, bool mirrorFlips) const override;
    bool HasBorderOutline() const override;
    // CombinedPath united with the outline of every enabled border (inside borders of a filled shape add
    // nothing); a failed union keeps what was built so far.
    Ostrel::Paths::VazPathBasic ComputeCombinedWithBorders() override;

private:
    std::shared_ptr<VazStyle> m_style;
    std::unique_ptr<IEffectsCache> m_effectsCache;
    std::shared_ptr<IStyleLink> m_styleLink;
};

} // namespace Ostrel::Vaz
