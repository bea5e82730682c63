#include "model/LayoutLayer.h"

#include "model/ILayersCollection.h"
#include "model/ILayoutStrategy.h"
#include "model/MultiPath.h"
#include "model/Pca.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "model/layout/GroupLayoutStrategy.h"
#include "model/layout/LayoutHelper.h"

namespace Ostrel::Vaz {

LayoutLayer::LayoutLayer(std::weak_ptr<IDoc> document, bool container) : StyledLayer(std::move(document), container) {}

void LayoutLayer::SetLayoutStrategy(std::shared_ptr<ILayoutStrategy> strategy) {
    m_layoutStrategy = std::move(strategy);
    UpdateInsideAutoLayout(m_layoutStrategy.get());
    RaisePropertyChanged(Pca::Icon());
}

gfx::SKSize LayoutLayer::MeasureOverride(float availableWidth, float availableHeight) {
    if (m_layoutStrategy) return m_layoutStrategy->MeasureOverride(availableWidth, availableHeight);
    gfx::SKSize size = IsParentAutoLayoutIncludeBorders() ? SizeOutlinedMinMax().Size()
                                                          : LayoutHelper::ApplyMinMax(*this, false, Width(), Height());
    LayoutProperties().LayoutSize = size;
    return size;
}

gfx::SKSize LayoutLayer::ArrangeOverride(ResizeReasons reasons, float width, float height) {
    if (m_layoutStrategy) return m_layoutStrategy->ArrangeOverride(reasons, width, height);
    return {width, height};
}

void LayoutLayer::CloneFill(Layer& target, bool keepIds, bool forInstance) {
    StyledLayer::CloneFill(target, keepIds, forInstance);
    auto* layout = dynamic_cast<LayoutLayer*>(&target);
    if (!layout) return;
    if (auto* autoLayout = dynamic_cast<AutoLayoutStrategy*>(m_layoutStrategy.get())) {
        LayoutHelper::ChangeLayoutStrategy(*layout, LayoutStrategyType::AutoLayout);
        if (auto* copy = dynamic_cast<AutoLayoutStrategy*>(layout->LayoutStrategy()))
            copy->ApplyPropertiesFrom(*autoLayout);
        return;
    }
    bool group = dynamic_cast<GroupLayoutStrategy*>(m_layoutStrategy.get()) != nullptr;
    LayoutHelper::ChangeLayoutStrategy(
        *layout, group && layout->IsGroupKind() ? LayoutStrategyType::Group : LayoutStrategyType::None);
}

Ostrel::Paths::VazPathBasic LayoutLayer::ChildrenUnionInParentSpace() {
    std::vector<std::shared_ptr<Layer>> children;
    for (const auto& child : Layers()) children.push_back(child);
    Paths::MultiPath multi(std::move(children), gfx::SKPathFillType::Winding, nullptr);
    if (!multi.Combined()) return Ostrel::Paths::VazPathBasic::Empty();
    return InParentSpace(multi.Combined()->SkPath(), multi.Combined()->IsClosed());
}

} // namespace Ostrel::Vaz
