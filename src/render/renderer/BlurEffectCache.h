#pragma once

#include <functional>
#include <memory>

#include "gfx/SKRect.h"
#include "model/IEffectsCache.h"
#include "render/renderer/RenderTarget.h"
#include "style/VazBlurEffect.h"

namespace gfx {
class SKCanvas;
class SKImage;
} // namespace gfx

namespace Ostrel::Vaz {
class Layer;
}

namespace Ostrel::Rendering {

class RenderPoolCacheRenderTarget;

// One rendered layer image, made for an effect: the picture and the document area it shows.
struct NodeRasterCache {
    std::shared_ptr<const gfx::SKImage> Image;
    float Width = 0;
    float Height = 0;
};

// A layer's blur: a Gaussian-type blur (Gaussian, motion, zoom) is rendered once into a pooled effect cache
// and drawn in place of the layer and its children; a background blur is drawn live from the pixels already
// on the target under the layer. Render thread only; Dispose hands the effect cache back to the pool.
class BlurEffectCache final : public Vaz::IEffectsCache {
public:
    // Renders the layer (with its children) on a surface of at most maxSide pixels for an effect.
    using RenderIntermediate = std::function<std::unique_ptr<NodeRasterCache>(Vaz::Layer& layer, int maxSide,
                                                                              VazEffectType effect, bool isGpu)>;

    // InvalidOperationException for a blur type it does not know.
    BlurEffectCache(const VazBlurEffect& blur, const RenderIntermediate& renderIntermediate, Vaz::Layer& layer,
                    bool isGpu);
    ~BlurEffectCache() override;
    BlurEffectCache(const BlurEffectCache&) = delete;
    BlurEffectCache& operator=(const BlurEffectCache&) = delete;

    void Dispose() override;

    // Draws the blur on canvas (document space): the cached image, or for a background blur the target's own
    // pixels under the layer. True when a cached image stood in for the layer.
    bool Draw(gfx::SKCanvas& canvas, Vaz::Layer& layer, IRenderTarget& target);

    BlurType Type() const { return m_type; }
    // Whether target is this blur's effect image.
    bool Holds(const RenderPoolCacheRenderTarget& target) const { return m_target.get() == &target; }
    bool HasImage() const;
    float Padding() const { return m_padding; }
    int CacheWidth() const { return m_cacheWidth; }
    int CacheHeight() const { return m_cacheHeight; }

    // The area a blur cache of layer covers, before padding: its external bounds when it clips its content,
    // otherwise its box with shadows united with its children's external bounds.
    static gfx::SKRect DrawingCacheBounds(const Vaz::Layer& layer);

private:
    void RenderGaussianBlur(const RenderIntermediate& renderIntermediate, Vaz::Layer& layer, bool isGpu);
    void DrawBackgroundBlur(gfx::SKCanvas& canvas, Vaz::Layer& layer, IRenderTarget& target);

    BlurType m_type;
    float m_radius;
    float m_saturation;
    std::shared_ptr<RenderPoolCacheRenderTarget> m_target;
    float m_padding = 0;
    int m_cacheWidth = 0;
    int m_cacheHeight = 0;
    gfx::SKRect m_area;
};

} // namespace Ostrel::Rendering
