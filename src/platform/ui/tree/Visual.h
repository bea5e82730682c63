// Visual: an element of the visual tree: children, bounds, transform, opacity, clipping, visibility, z-order,
// flow direction, drawing (Render) and hit testing.
#pragma once

#include "platform/ui/core/LazyEvent.h"
#include "platform/ui/media/Matrix.h"
#include "platform/ui/media/Rect.h"
#include "platform/ui/media/RelativePoint.h"
#include "platform/ui/media/TextEngine.h"
#include "platform/ui/tree/IRenderRoot.h"
#include "platform/ui/tree/StyledElement.h"

#include <memory>
#include <optional>
#include <vector>

namespace Ostrel::UI {

class CompositionVisual;
class IAffectsRender;
class DisplayList;
class DrawingContext;
class Transform;

namespace Detail {
struct VisualComposition;
}

struct VisualTreeAttachmentEventArgs {
    Visual* Parent = nullptr;
    IRenderRoot* Root = nullptr;
};

class Visual : public StyledElement {
    OSTREL_UI_OBJECT(Visual, StyledElement)

public:
    // Position and size in the parent's coordinates, set by layout (read-only, observable).
    static const DirectProperty<Visual, Rect> BoundsProperty;
    static const StyledProperty<bool> ClipToBoundsProperty;
    static const StyledProperty<bool> IsVisibleProperty;
    static const StyledProperty<double> OpacityProperty;
    static const StyledProperty<std::shared_ptr<Transform>> RenderTransformProperty;
    // The point the render transform turns and scales about (the centre by default).
    static const StyledProperty<RelativePoint> RenderTransformOriginProperty;
    static const StyledProperty<std::int32_t> ZIndexProperty;
    // Inherited; a visual whose direction differs from its parent's is drawn mirrored.
    static const StyledProperty<UI::FlowDirection> FlowDirectionProperty;
    static const DirectProperty<Visual, bool> HasMirrorTransformProperty;

    Visual();
    ~Visual() override;

    Rect Bounds() const { return m_bounds; }
    bool ClipToBounds() const;
    bool IsVisible() const;
    void SetIsVisible(bool visible);
    double Opacity() const;
    std::int32_t ZIndex() const;
    UI::FlowDirection FlowDirection() const;
    bool HasMirrorTransform() const { return m_hasMirrorTransform; }
    // Visible and every ancestor visible.
    bool IsEffectivelyVisible() const { return m_effectivelyVisible; }

    // ---- Visual tree
    Visual* VisualParent() const { return m_visualParent; }
    const std::vector<std::shared_ptr<Visual>>& VisualChildren() const { return m_visualChildren; }
    // The children in drawing order: by z-index, then in child order.
    std::vector<Visual*> VisualChildrenInZOrder() const;
    // The root this visual is attached to, or null.
    IRenderRoot* VisualRoot() const { return m_root; }
    bool IsAttachedToVisualTree() const { return m_root != nullptr; }
    Event<const VisualTreeAttachmentEventArgs&>& AttachedToVisualTree() { return m_attached.Get(); }
    Event<const VisualTreeAttachmentEventArgs&>& DetachedFromVisualTree() { return m_detached.Get(); }
    bool IsVisualAncestorOf(const Visual& other) const;

    // ---- Coordinates
    // This visual's coordinates to its parent's: mirroring, the render transform about its origin, then the
    // offset of its bounds.
    Matrix TransformToParent() const;
    // This visual's coordinates to another's in the same tree; null when they are not in one tree or a
    // transform cannot be inverted.
    std::optional<Matrix> TransformToVisual(const Visual& to) const;
    std::optional<Point> TranslatePoint(Point point, const Visual& to) const;

    // ---- Drawing
    // Draws this visual's own content (children draw themselves); called when it was invalidated.
    virtual void Render(DrawingContext& context);
    // Asks for Render to be called again before the next frame.
    void InvalidateVisual();
    // The last recorded drawing, or null.
    const std::shared_ptr<const DisplayList>& RenderData() const { return m_renderData; }
    // Records the drawing now when it was invalidated (the renderer does this before each frame).
    const std::shared_ptr<const DisplayList>& EnsureRenderData();
    bool IsRenderDataValid() const { return m_renderValid; }
    // A composition visual drawn above this visual's own content and below its children (set with
    // ElementComposition::SetElementChildVisual).
    const std::shared_ptr<CompositionVisual>& ChildCompositionVisual() const { return m_childVisual; }
    void SetChildCompositionVisual(std::shared_ptr<CompositionVisual> visual);

    // ---- Hit testing
    // Whether a point in this visual's coordinates hits its own content: by default, where its drawing
    // paints (a null brush paints nothing and takes no input; a transparent one does).
    virtual bool HitTestCore(Point local) const;
    // Visuals that keep their content the same way round in a mirrored parent (images, the document canvas).
    virtual bool BypassFlowDirectionPolicies() const { return false; }

    // A brush, transform or geometry this visual uses changed: draws or places itself again. False when it no
    // longer uses source.
    bool OnAffectsRenderInvalidated(const IAffectsRender& source);

    // Internal: the scene graph's record of this visual.
    Detail::VisualComposition& Composition();

protected:
    void AddVisualChild(std::shared_ptr<Visual> child);
    void InsertVisualChild(std::size_t index, std::shared_ptr<Visual> child);
    void RemoveVisualChild(Visual& child);
    void ClearVisualChildren();
    void MoveVisualChild(std::size_t from, std::size_t to);

    virtual void OnAttachedToVisualTree(const VisualTreeAttachmentEventArgs& e);
    virtual void OnDetachedFromVisualTree(const VisualTreeAttachmentEventArgs& e);
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
    void UpdateInheritanceParent() override;
    // For layout: sets the bounds (raises the change).
    void SetBounds(const Rect& bounds);
    // Tells the root that this visual's placement in the scene changed.
    void InvalidateComposition();

    // Become a root (a top-level window).
    void SetAsVisualRoot(IRenderRoot* root);

private:
    void SetVisualParent(Visual* parent);
    void NotifyAttached(const VisualTreeAttachmentEventArgs& e);
    void NotifyDetached(const VisualTreeAttachmentEventArgs& e);
    void UpdateEffectiveVisibility(bool parentVisible);
    void UpdateMirrorTransform();
    void WatchAffectsRender(const UIPropertyChangedEventArgs& change);
    void WatchAllRenderResources();
    // Each property holding a drawing resource that this visual watches.
    bool UsesForRendering(const UIObject* object, bool& composition) const;

    Rect m_bounds;
    Visual* m_visualParent = nullptr;
    IRenderRoot* m_root = nullptr;
    std::vector<std::shared_ptr<Visual>> m_visualChildren;
    std::shared_ptr<const DisplayList> m_renderData;
    std::shared_ptr<CompositionVisual> m_childVisual;
    std::unique_ptr<Detail::VisualComposition> m_composition;
    LazyEvent<const VisualTreeAttachmentEventArgs&> m_attached;
    LazyEvent<const VisualTreeAttachmentEventArgs&> m_detached;
    bool m_renderValid = false;
    bool m_effectivelyVisible = true;
    bool m_hasMirrorTransform = false;
    bool m_isRoot = false;
};

} // namespace Ostrel::UI
