#pragma once

#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "model/BoxLayer.h"
#include "model/components/ComponentLink.h"
#include "model/components/NodeOverride.h"

namespace Ostrel::Vaz {

class ComponentLayer;
class FrameLayer;

// A box whose children are generated from its component's children on every rebuild and then changed by
// its overrides (and by those of the instances around it). Its size is not stored: it follows the
// component, times Scale, unless a Size override with an empty path sets it. Render thread only.
class InstanceLayer : public BoxLayer {
public:
    using OverrideList = std::vector<std::shared_ptr<NodeOverride>>;
    static constexpr std::string_view DefaultName = "Component Instance";

    explicit InstanceLayer(std::weak_ptr<IDoc> document);
    // Sized like the component, named after it and linked to it; not built yet.
    InstanceLayer(std::weak_ptr<IDoc> document, const std::shared_ptr<ComponentLayer>& component);
    ~InstanceLayer() override;
    using Layer::Dispose;
    using Layer::Draw;

    LayerKind Kind() const override { return LayerKind::Instance; }

    // ---- Link
    const std::shared_ptr<IComponentLink>& ComponentLink() const { return m_link; }
    // Nothing for the same link object; otherwise moves the registration with the components and raises
    // "IsForeignComponent". Does not rebuild.
    void SetComponentLink(std::shared_ptr<IComponentLink> link);
    // Re-resolves the link by id against the document's components, then the shared-style link.
    void RefreshLink() override;

    // ---- Overrides (kept sorted by path length, then kind; every change stores a new list)
    const OverrideList& Overrides() const { return *m_overrides; }
    // One override per kind and target remains (the last given wins); nulls are dropped.
    void SetOverrides(std::span<const std::shared_ptr<NodeOverride>> overrides);
    // Replaces an override of the same kind and target.
    void AddOverride(std::shared_ptr<NodeOverride> item);
    // Removes exactly that object.
    void RemoveOverride(const NodeOverride& item);
    bool HasSizeOverride() const;
    bool HasSizeOverrideOrScale() const;

    // The generated node a path of master-node ids designates below root, or null.
    static std::shared_ptr<Layer> FindOverrideTarget(Layer& root, std::span<const Guid> path);

    float Scale() const { return m_scale; }
    void SetScale(float value) { m_scale = value; }
    float HorizontalSpacing() const { return m_horizontalSpacing; }
    void SetHorizontalSpacing(float value) { m_horizontalSpacing = value; }
    float VerticalSpacing() const { return m_verticalSpacing; }
    void SetVerticalSpacing(float value) { m_verticalSpacing = value; }
    bool IsBuilt() const { return HasLayoutFlag(LayoutFlags::InstanceChildrenBuilt); }
    void SetIsBuilt(bool value) { SetLayoutFlag(LayoutFlags::InstanceChildrenBuilt, value); }

    // Raised for every selected generated node that a rebuild re-filled.
    static Event<Layer&>& SelectedNodeRebuilt();

    // ---- Building
    // Resolves the link (against `document` when given, else the own document) and builds, or empties
    // the instance. A component that is already being built further up (a component containing itself)
    // is refused: the instance is emptied, left unbuilt and the reason is logged.
    void Rebuild(const std::shared_ptr<IDoc>& document = nullptr, std::optional<float> parentScale = std::nullopt);
    void Build(ComponentLayer& component, float scale);
    // True while an instance is being built on this thread: what the build changes is not a user's edit.
    static bool IsBuildRunning();
    // Disposes and removes every child.
    void Destroy();
    // A frame that takes the generated content over; throws InvalidOperationException when not built.
    std::shared_ptr<FrameLayer> ConvertToFrame();

    // ---- Applying overrides (used by the build)
    // Applies the overrides of `built` and of every instance enclosing it that concern `node`; returns the
    // kinds applied.
    static std::set<OverrideType> ApplyOverridesToNode(InstanceLayer& built, Layer& node,
                                                       const std::shared_ptr<IDoc>& masterDocument);
    static bool IsThisNode(std::span<const Guid> path, Layer& node, const InstanceLayer& owner);
    // The kind applied, or none. x divides stored lengths, y is the total scale for text sizes.
    static std::optional<OverrideType> ApplyFoundOverride(InstanceLayer& built, Layer& node,
                                                          const std::shared_ptr<IDoc>& masterDocument,
                                                          const NodeOverride& item, float x, float y);

    void Draw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) override;
    // The dashed pink box shown while the component is missing.
    void DrawMissingComponentOverlay(gfx::SKCanvas& canvas, Paint& paint, float viewScale);

    void OnAttachedToTree() override;
    void OnDetachedFromTree() override;
    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& document) override;
    void CloneFill(Layer& target, bool keepIds, bool forInstance) override;

protected:
    void OnSizeChanged(const SizeChange& change) override;
    void Dispose(bool disposing) override;

private:
    void RegisterWithLink(const IComponentLink& link);
    void UnregisterFromLink(const IComponentLink& link);
    void StoreOverrides(OverrideList list);
    void BuildRecursive(Layer& node, Layer& master, bool scaled, float scale);
    void FillLayoutProperties(ComponentLayer& component);

    std::shared_ptr<IComponentLink> m_link;
    std::shared_ptr<const OverrideList> m_overrides;
    float m_scale = 1;
    float m_horizontalSpacing = 0;
    float m_verticalSpacing = 0;
};

} // namespace Ostrel::Vaz
