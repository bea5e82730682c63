#pragma once

#include <string_view>

#include "model/GroupBase.h"

namespace Ostrel::Vaz {

// The plain group. Its click-through switch is SkipSelect: a marquee always selects inside it.
class GroupLayer : public GroupBase {
public:
    static constexpr std::string_view DefaultName = "Group";

    explicit GroupLayer(std::weak_ptr<IDoc> document);
    using Layer::Dispose;

    // Exactly a plain group (not a subclass).
    static bool IsExactly(const Layer& layer);

    // By the box when boxOnly is set or the subtree holds more than 100 layers; otherwise by the children
    // from the bottom up: the first that contains the point hits, and a mask that does not contain it
    // misses at once (the layers above a mask show only inside it).
    bool ContainsPoint(bool boxOnly, Vector2 point, float tolerance) override;
    // Clips to the children's union.
    void Clip(gfx::SKCanvas& canvas, gfx::SKClipOperation operation) override;
    // A group's inner shadows are painted over its children.
    void PostDraw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) override;
    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& document) override;
    // SkipSelect onto a plain group, then the group copy.
    void CloneFill(Layer& target, bool keepIds, bool forInstance) override;
};

} // namespace Ostrel::Vaz
