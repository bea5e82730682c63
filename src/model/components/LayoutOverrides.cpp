// Layout changes inside instances recorded as overrides of the top instance.
#include "model/ILayersCollection.h"
#include "model/components/ComponentsHelper.h"
#include "model/components/InstanceLayer.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "model/layout/LayoutHelper.h"

namespace Ostrel::Vaz {

void LayoutHelper::TryAddOverrides(Layer& layer, const AutoLayoutStrategy* parentLayout) {
    if (layer.Kind() != LayerKind::Instance && !layer.InsideInstance()) return;
    ComponentsHelper::AddOverrideToTopInstance<LayoutStretchOverride>(layer, [&](LayoutStretchOverride& o) {
        o.IsStretch = layer.HasLayerFlag(LayerFlags::LayoutStretch);
        o.IsGrowStretch = layer.HasLayerFlag(LayerFlags::LayoutGrowStretch);
    });
    const AutoLayoutStrategy* sizing = parentLayout;
    const Layer* owner = parentLayout ? layer.ParentLayer() : &layer;
    if (!sizing) sizing = dynamic_cast<const AutoLayoutStrategy*>(layer.LayoutStrategy());
    if (!sizing || !owner) return;
    ComponentsHelper::AddOverrideToTopInstance<LayoutSizingOverride>(*owner, [&](LayoutSizingOverride& o) {
        o.Horizontal = sizing->HorizontalSizing();
        o.Vertical = sizing->VerticalSizing();
    });
}

} // namespace Ostrel::Vaz
