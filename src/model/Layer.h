#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/Thickness.h"
#include "gfx/Forward.h"
#include "model/BoolOp.h"
#include "model/ExportOption.h"
#include "model/ILayerInfo.h"
#include "model/IRenderCache.h"
#include "model/LayerFlags.h"
#include "model/LayoutProperties.h"
#include "model/Node.h"
#include "mvvm/Forward.h"
#include "platform/base/Event.h"
#include "platform/base/Guid.h"

namespace Ostrel::Vaz {

struct Flow;
class IDoc;
class IDrawingSession;
class ILayersCollection;
class ILayoutStrategy;

// The exact kinds the tree itself tests for (page, document root, ...); every other kind, and every
// subclass of those, is Other. Text layers answer Text and prototype hotspots Hotspot (auto layout reads
// text baselines and leaves hotspots where they are).
enum class LayerKind : std::uint8_t { Other, DocumentRoot, LibraryRoot, Page, Instance, ShapeGroup, Text, Hotspot };

// The abstract base of every document layer: identity, name, children, flag words, the tree flags that
// follow from the ancestors, membership and invalidation, bounds and the measure/arrange protocol, and
// cloning. Layers live in std::shared_ptr; the children list owns the children and a child's parent link
// is non-owning. All of it belongs to the render thread and takes no locks (subscribing to
// PropertyChanged excepted).
class Layer : public Node {
public:
    using ExportOptionList = std::vector<std::shared_ptr<ExportOption>>;

    ~Layer() override;
    using Node::Dispose;

    // ---- Identity and description
    // Created on first read when still empty, then stable.
    const Guid& Id() const;
    // For readers, undo and cloning: takes a stored id.
    void SetId(const Guid& id) { m_id = id; }
    const std::string& Name() const { return m_name; }
    // Notifies even when the name is the same.
    void SetName(std::string name);
    const std::shared_ptr<const ILayerInfo>& Info() const { return m_info; }
    void SetInfo(std::shared_ptr<const ILayerInfo> info);
    const std::optional<std::map<std::string, std::string>>& RawUserInfo() const { return m_rawUserInfo; }
    void SetRawUserInfo(std::optional<std::map<std::string, std::string>> info) { m_rawUserInfo = std::move(info); }
    // For a layer generated inside an instance: the component's layer it was cloned from. Held strongly so
    // that a rebuild can still match the node by its master's id after the master was replaced.
    std::shared_ptr<Layer> ClonedFrom() const { return m_clonedFrom; }
    void SetClonedFrom(const std::shared_ptr<Layer>& source) { m_clonedFrom = source; }
    const std::shared_ptr<const ExportOptionList>& ExportOptions() const { return m_exportOptions; }
    // The one shared empty list of export options.
    static const std::shared_ptr<const ExportOptionList>& EmptyExportOptions();

    ILayersCollection& Layers() const { return *m_layers; }
    // The document the layer was made for; null when it is gone or none was given.
    std::shared_ptr<IDoc> Document() const { return m_document.lock(); }
    // Layers in this subtree, itself included.
    int NodesCount() const { return m_nodesCount; }

    // ---- Flag words
    LayerFlags GetLayerFlags() const { return m_layerFlags; }
    bool HasLayerFlag(LayerFlags bit) const;
    // Raw bit access for readers and layer kinds; no notification.
    void SetLayerFlag(LayerFlags bit, bool value);
    LayoutFlags GetLayoutFlags() const { return m_layoutFlags; }
    bool HasLayoutFlag(LayoutFlags bit) const;
    void SetLayoutFlag(LayoutFlags bit, bool value);
    UiFlags GetUiFlags() const { return m_uiFlags; }
    bool HasUiFlag(UiFlags bit) const;
    void SetUiFlag(UiFlags bit, bool value);
    TreeFlags GetTreeFlags() const { return m_treeFlags; }
    bool HasTreeFlag(TreeFlags bit) const;

    BoolOp BooleanOperation() const { return m_booleanOperation; }
    // Notifies even when unchanged.
    void SetBooleanOperation(BoolOp value);
    std::uint8_t ResizingConstraint() const { return m_resizingConstraint; }
    void SetResizingConstraint(std::uint8_t value) { m_resizingConstraint = value; }
    // The prototype flows that start at this layer (a shared empty array by default). Raises "Flows".
    const std::shared_ptr<const std::vector<Flow>>& Flows() const;
    void SetFlows(std::shared_ptr<const std::vector<Flow>> flows);
    std::int8_t AnimationType() const { return m_animationType; }
    void SetAnimationType(std::int8_t value) { m_animationType = value; }

    // ---- Switches (each returns at once when unchanged)
    bool IsVisible() const { return !HasLayerFlag(LayerFlags::Hidden); }
    void SetIsVisible(bool value);
    bool IsLocked() const { return HasLayerFlag(LayerFlags::Locked); }
    void SetIsLocked(bool value);
    bool IsSelected() const { return HasUiFlag(UiFlags::IsSelected); }
    void SetIsSelected(bool value);
    bool IsHovered() const { return HasUiFlag(UiFlags::IsHovered); }
    void SetIsHovered(bool value);
    bool IsRenaming() const { return HasUiFlag(UiFlags::IsRenaming); }
    // Ignored while the layer is inside an instance.
    void SetIsRenaming(bool value);
    bool Expanded() const { return HasLayerFlag(LayerFlags::Expanded); }
    void SetExpanded(bool value);
    bool IsMask() const { return HasLayerFlag(LayerFlags::IsMask); }
    void SetIsMask(bool value);
    bool IgnoreMask() const { return HasLayerFlag(LayerFlags::IgnoreMask); }
    void SetIgnoreMask(bool value);
    bool NameAnimated() const { return HasUiFlag(UiFlags::NameAnimated); }
    void SetNameAnimated(bool value);
    Vaz::MaskType MaskType() const;
    void SetMaskType(Vaz::MaskType value);

    // ---- Tree flags (derived from the ancestors; each setter pushes its change down the subtree)
    bool InsideHide() const { return HasTreeFlag(TreeFlags::InsideHide); }
    void SetInsideHide(bool value);
    bool InsideLock() const { return HasTreeFlag(TreeFlags::InsideLock); }
    void SetInsideLock(bool value);
    bool InsideSelection() const { return HasTreeFlag(TreeFlags::InsideSelection); }
    void SetInsideSelection(bool value);
    bool InsideInstance() const { return HasTreeFlag(TreeFlags::InsideInstance); }
    void SetInsideInstance(bool value);
    bool InsideShapeGroup() const { return HasTreeFlag(TreeFlags::InsideShapeGroup); }
    void SetInsideShapeGroup(bool value);
    bool InsideMask() const { return HasTreeFlag(TreeFlags::InsideMask); }
    void SetInsideMask(bool value);
    bool InsideDocument() const { return HasTreeFlag(TreeFlags::InsideDocument); }
    void SetInsideDocument(bool value);
    bool InsideAutoLayout() const { return HasTreeFlag(TreeFlags::InsideAutoLayout); }
    void SetInsideAutoLayout(bool value);
    // Recomputes the eight tree flags from the parent (called whenever the parent changes).
    void UpdateTreeFlags();
    // Gives every child InsideAutoLayout by this layer's new strategy (layout layers call it).
    void UpdateInsideAutoLayout(const ILayoutStrategy* strategy);

    // ---- Queries
    bool IsComponentGenerated() const { return InsideInstance(); }
    bool IsHitTestVisible() const;
    bool IsInLockedThread() const;
    // Some child is a mask. Cached until the children or a child's mask switch change.
    bool HasMasksInside();
    // A mask below this layer clips it.
    bool HasAppliedMasks();
    // The last element of TreePosition (0 when empty).
    int Index();
    // Indexes from the page down to this layer. Cached.
    const std::vector<int>& TreePosition();
    // The layer kind for the tree's exact-type tests.
    virtual LayerKind Kind() const { return LayerKind::Other; }
    // The parent when it is a layer, else null.
    Layer* ParentLayer() const;

    // ---- Layout participation (layout layers override these)
    virtual bool IsLayoutLayer() const { return false; }
    // The container's layout strategy, or null (always null for a layer that is not a layout layer).
    virtual ILayoutStrategy* LayoutStrategy() const { return nullptr; }
    // Created on first read.
    Vaz::LayoutProperties& LayoutProperties();
    bool HasLayoutProperties() const { return m_layoutProperties != nullptr; }
    // Drops the layout properties when the layer can no longer take part in layout.
    void TryClearLayoutProperties();
    // A text layer's first baseline: the distance from its top to the baseline of its first drawn line.
    // None until the text has been drawn, for a drawing without lines, and for every other kind.
    virtual std::optional<float> FirstBaseline() const { return std::nullopt; }

    // ---- Membership and invalidation
    // Takes a child in: moves it from its old parent, links it and keeps its place on the canvas when it
    // was moved or added with a keep-transform operation.
    void UpdateNewChildLayer(Layer& child);
    void ClearBoundsCache();
    void ClearRenderCache();
    void ClearRenderCacheAndBoundsForAllParents();
    void ClearRenderAndBoundsForAllChildren();
    // Invalidates the subtree whose rendering depends on this layer.
    void SetDirty();
    // Asks the document's renderer for a redraw at the reason's level, when the layer is on screen and
    // the document is not loading. Never throws.
    void OnLayerChanged(int reason);
    // Reports the layer as changed to the component service, on the render thread, once the undo
    // operation that snapshots it has been performed.
    void Affect(bool operationPerformed);
    virtual void OnAttachedToTree();
    virtual void OnDetachedFromTree();
    // Gives the raster caches back.
    virtual void ReleaseUnmanagedResources();
    // The three raster caches (index 0 to 2).
    IRenderCache* RenderCache(int index) const { return m_renderCaches.at(static_cast<std::size_t>(index)).get(); }
    void SetRenderCache(int index, std::unique_ptr<IRenderCache> cache);

    // ---- Bounds
    gfx::SKRect BoundsOutlined() const;
    gfx::SKRect GetBoundsOutlined() const;
    gfx::SKRect BoundsLocalOutlined() const;
    gfx::SKRect GetBoundsLocalOutlined() const;
    gfx::SKRect GetBoundsLocalOutlinedMinMax() const;
    // Everything the layer paints, children included; (0, 0, 0, 0) for a hidden layer. Cached.
    gfx::SKRect BoundsExternal() const;
    gfx::SKRect GetBoundsExternal() const;
    // ArgumentOutOfRangeException naming "type" for a kind outside the seven.
    gfx::SKRect GetBoundingBox(BoundsType type) const;

    virtual gfx::SKRect SizeOutlined() const;
    virtual gfx::SKRect SizeOutlinedMinMax() const;
    virtual gfx::SKRect SizeOutlinedEffected() const;
    virtual float MinWidthOutlined();
    virtual float MaxWidthOutlined();
    virtual float MinHeightOutlined();
    virtual float MaxHeightOutlined();

    // ---- Measure and arrange
    bool CanLayout() const;
    bool CanLayoutAndNotInGroup() const;
    bool IsVisibleOrCanLayoutHidden() const;
    bool IsLayoutContainerWithChild() const;
    bool IsParentAutoLayoutIncludeBorders() const;
    bool HasMinMaxWidth();
    bool HasMinMaxHeight();
    bool HasMinMaxSize();
    gfx::SKSize ApplyMinMax(bool force, float width, float height) const override;
    // The size the layer takes in its parent's layout; none for a layout layer.
    std::optional<gfx::SKSize> GetLayoutSize();
    void Measure(float availableWidth, float availableHeight);
    void Arrange(ResizeReasons reasons, const gfx::SKRect& rect);
    void InvalidateMeasure();
    void ChildDesiredSizeChanged(Layer& child);
    void SetLayoutBounds(ResizeReasons reasons, const gfx::SKRect& rect);
    void NotifyParentChildrenPropertiesChanged();
    // Announces a batch of silent changes of the children (what a non-silent change would have told).
    void AnnounceChildrenChanged() { OnChildrenChanged(); }
    void TrySwapLayoutStretch();
    virtual gfx::SKSize MeasureOverride(float availableWidth, float availableHeight);
    virtual gfx::SKSize ArrangeOverride(ResizeReasons reasons, float width, float height);
    virtual gfx::SKRect GetDesiredArrangeRect();

    static bool IsInvalidSize(float width, float height);
    static bool IsInvalidRect(const gfx::SKRect& rect);
    static gfx::SKSize NonNegative(float width, float height);

    // ---- Cloning, export options, clipping
    // CloneConstruct for the document, then CloneFill of the copy.
    std::shared_ptr<Layer> Clone(const std::shared_ptr<IDoc>& document, bool keepIds, bool forInstance);
    // An empty layer of this kind for the document. Base: NotSupportedException.
    virtual std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& document);
    // Copies this layer's state into target.
    virtual void CloneFill(Layer& target, bool keepIds, bool forInstance);
    // Takes over a list of export settings, keeping the option objects it already holds.
    virtual void ApplyExportOptions(const ExportOptionList& options);
    // Clip the canvas to the layer's box (layer kinds replace Clip to clip by their outline).
    virtual void ClipBounds(gfx::SKCanvas& canvas, gfx::SKClipOperation operation);
    virtual void Clip(gfx::SKCanvas& canvas, gfx::SKClipOperation operation);
    // Debug overlays only; the layer kinds draw their content themselves.
    void Draw(gfx::SKCanvas& canvas, Paint& paint, const RenderContext& context) override;
    // The layer's own look, drawn through the target's session before its children. Base: the debug
    // overlays above.
    virtual void Draw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context);
    // Called by the renderer after the children are drawn. Nothing in the base.
    virtual void PostDraw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context);

    bool IsFlippedHorizontal() const override;
    bool IsFlippedVertical() const override;

protected:
    // container: the layer gets its own observable children list, else the shared empty one.
    Layer(std::weak_ptr<IDoc> document, bool container);

    // Points the layer at its document (a document root gives itself once it is owned by a shared_ptr).
    void SetDocument(std::weak_ptr<IDoc> document) { m_document = std::move(document); }

    void OnTransformChanged(bool moveOnly) override;
    void OnSizeChanged(const SizeChange& change) override;
    void OnParentChanged(bool silent) override;
    void Dispose(bool disposing) override;
    bool RemoveChildNode(Node& child) override;

    // Raises "Name".
    virtual void OnNameChanged(const std::string& newName, const std::string& oldName);
    // The reaction to a non-silent change of the children.
    virtual void OnChildrenChanged();

    // Hooks for the layer kinds.
    // The outer thickness of a styled layer's visible borders (zero for other layers).
    virtual Maths::Thickness OuterBorderThickness() const { return {}; }
    // r grown by the layer's visible shadows (styled layers); mirrorFlips mirrors their offsets.
    virtual gfx::SKRect ExpandByShadows(const gfx::SKRect& r, bool mirrorFlips) const;
    // Adds what the layer paints beyond its effected box (text laid on a path).
    virtual void ExtendExternalBounds(gfx::SKRect&) const {}
    // A group whose visible content is empty.
    virtual bool IsVisibleEmptyGroup() const { return false; }
    // Moves and resizes the layer so that its box in the parent's space becomes rect: a layout layer with a
    // strategy of its own keeps its measured size and turns to fit, any other layer takes the rectangle's
    // size along its own axes; a mirrored layer stays mirrored.
    virtual void FillToRect(bool bordersCount, ResizeReasons reasons, const gfx::SKRect& rect);
    // The resize at the end of FillToRect. Text layers lay their text out again here.
    virtual void ResizeForArrange(ResizeReasons reasons, float width, float height) { Resize(reasons, width, height); }

private:
    friend class LayersObservableCollection;

    void OnLayersCollectionChanged(const NotifyCollectionChangedEventArgs& change);
    void ClearOwnAndChildrenBounds();
    Layer* FirstNonMaskAncestorForDirty();
    void SetTreeFlag(TreeFlags bit, bool value) {
        m_treeFlags =
            value ? (m_treeFlags | bit)
                  : static_cast<TreeFlags>(static_cast<std::uint8_t>(m_treeFlags) & ~static_cast<std::uint8_t>(bit));
    }
    template <class Fn>
    void ForEachChild(Fn&& fn) const;

    int m_nodesCount = 1;
    std::shared_ptr<const ILayerInfo> m_info;
    std::string m_name;
    std::optional<std::map<std::string, std::string>> m_rawUserInfo;
    std::shared_ptr<Layer> m_clonedFrom;
    std::shared_ptr<const ExportOptionList> m_exportOptions;
    std::shared_ptr<const std::vector<Flow>> m_flows;
    std::array<std::unique_ptr<IRenderCache>, 3> m_renderCaches;
    std::unique_ptr<ILayersCollection> m_ownLayers;
    ILayersCollection* m_layers;
    Subscription m_layersSubscription;
    std::weak_ptr<IDoc> m_document;
    std::optional<std::vector<int>> m_treePosition;
    // The children list of a layer that holds this one, and the index there; kept by that list on every
    // change, so that finding a child's index costs nothing.
    const void* m_childList = nullptr;
    int m_childIndex = -1;
    std::unique_ptr<Vaz::LayoutProperties> m_layoutProperties;
    LayerFlags m_layerFlags = LayerFlags::None;
    BoolOp m_booleanOperation = BoolOp::None;
    std::uint8_t m_resizingConstraint = 54;
    std::int8_t m_animationType = 0;
    LayoutFlags m_layoutFlags = LayoutFlags::MeasureValid | LayoutFlags::ArrangeValid;
    UiFlags m_uiFlags = UiFlags::None;
    TreeFlags m_treeFlags = TreeFlags::None;
    mutable Guid m_id;
    mutable gfx::SKRect m_boundsOutlined;
    mutable gfx::SKRect m_boundsExternal;
    mutable gfx::SKRect m_boundsLocalOutlined;
};

} // namespace Ostrel::Vaz
