// Popup: shows one child above the window, in the window's overlay layer, placed relative to a placement
// target by anchor and gravity with offsets, kept inside the window by flipping, sliding and resizing.
// OverlayPopupHost is the element that carries the child in the overlay layer while the popup is open.
#pragma once

#include "platform/base/EnumFlags.h"
#include "platform/base/Event.h"
#include "platform/ui/controls/Control.h"

#include <memory>
#include <optional>

namespace Ostrel::UI {

class TopLevel;
class Popup;

enum class PlacementMode : std::int32_t {
    Pointer = 0,
    Bottom = 1,
    Right = 2,
    Left = 3,
    Top = 4,
    Center = 5,
    AnchorAndGravity = 6,
    TopEdgeAlignedLeft = 7,
    TopEdgeAlignedRight = 8,
    BottomEdgeAlignedLeft = 9,
    BottomEdgeAlignedRight = 10,
    LeftEdgeAlignedTop = 11,
    LeftEdgeAlignedBottom = 12,
    RightEdgeAlignedTop = 13,
    RightEdgeAlignedBottom = 14,
};

// The point of the anchor rectangle the popup hangs from: an edge or corner (none is the centre).
enum class PopupAnchor : std::uint8_t {
    None = 0,
    Top = 1,
    Bottom = 2,
    Left = 4,
    Right = 8,
    TopLeft = 5,
    TopRight = 9,
    BottomLeft = 6,
    BottomRight = 10,
};

// The direction the popup grows from the anchor point (none centres it on the point).
enum class PopupGravity : std::uint8_t {
    None = 0,
    Top = 1,
    Bottom = 2,
    Left = 4,
    Right = 8,
    TopLeft = 5,
    TopRight = 9,
    BottomLeft = 6,
    BottomRight = 10,
};

// How a popup that would leave the window is brought back: flipped to the other side of the anchor,
// slid along the edge, or cut to the visible part; tried in that order per axis.
enum class PopupPositionerConstraintAdjustment : std::uint8_t {
    None = 0,
    SlideX = 1,
    SlideY = 2,
    FlipX = 4,
    FlipY = 8,
    ResizeX = 16,
    ResizeY = 32,
    All = 63,
};
OSTREL_ENUM_FLAGS(PopupAnchor)
OSTREL_ENUM_FLAGS(PopupGravity)
OSTREL_ENUM_FLAGS(PopupPositionerConstraintAdjustment)
OSTREL_UI_ENUM(PlacementMode, Pointer, Bottom, Right, Left, Top, Center, AnchorAndGravity, TopEdgeAlignedLeft,
               TopEdgeAlignedRight, BottomEdgeAlignedLeft, BottomEdgeAlignedRight, LeftEdgeAlignedTop,
               LeftEdgeAlignedBottom, RightEdgeAlignedTop, RightEdgeAlignedBottom)
OSTREL_UI_FLAGS(PopupAnchor, None, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight)
OSTREL_UI_FLAGS(PopupGravity, None, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight)
OSTREL_UI_FLAGS(PopupPositionerConstraintAdjustment, None, SlideX, SlideY, FlipX, FlipY, ResizeX, ResizeY, All)

struct PopupPositionerParameters {
    // The rectangle the popup is placed against, in the overlay's coordinates.
    Rect AnchorRectangle;
    PopupAnchor Anchor = PopupAnchor::None;
    PopupGravity Gravity = PopupGravity::None;
    Point Offset;
    Size PopupSize;
    PopupPositionerConstraintAdjustment ConstraintAdjustment = PopupPositionerConstraintAdjustment::All;
};

// Where a popup of that size goes inside bounds (the overlay's rectangle). Flipping swaps anchor and
// gravity on the axis and negates that offset, and is kept only when the flipped popup fits.
Rect PlacePopup(const PopupPositionerParameters& p, const Rect& bounds);
// The anchor and gravity a placement mode stands for (Pointer and AnchorAndGravity give none).
void PlacementModeToAnchorAndGravity(PlacementMode mode, PopupAnchor& anchor, PopupGravity& gravity);

// Carries an open popup's child in the overlay layer; sized by the child, no larger than the overlay.
class OverlayPopupHost final : public Control {
    OSTREL_UI_OBJECT(OverlayPopupHost, Control)

public:
    explicit OverlayPopupHost(Popup& popup);
    Popup* OwnerPopup() const { return m_popup; }
    void SetChild(std::shared_ptr<Control> child);
    Control* Child() const { return m_child.get(); }
    // Limits the host after a resize adjustment (unset: no limit).
    void SetSizeLimit(std::optional<Size> limit);
    // Sets the host's top-left corner in the overlay.
    void MoveTo(Point position);
    Point Position() const { return m_position; }

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;

private:
    friend class Popup;
    Popup* m_popup;
    std::shared_ptr<Control> m_child;
    std::optional<Size> m_sizeLimit;
    Point m_position;
};

class Popup : public Control {
    OSTREL_UI_OBJECT(Popup, Control)

public:
    static const StyledProperty<bool> IsOpenProperty;
    static const StyledProperty<std::shared_ptr<Control>> ChildProperty;
    static const StyledProperty<PlacementMode> PlacementProperty;
    static const StyledProperty<PopupAnchor> PlacementAnchorProperty;
    static const StyledProperty<PopupGravity> PlacementGravityProperty;
    static const StyledProperty<PopupPositionerConstraintAdjustment> PlacementConstraintAdjustmentProperty;
    // A rectangle of the placement target to place against instead of its bounds (empty: the bounds).
    static const StyledProperty<Rect> PlacementRectProperty;
    static const StyledProperty<double> HorizontalOffsetProperty;
    static const StyledProperty<double> VerticalOffsetProperty;
    // A press outside the popup (or Escape) closes it.
    static const StyledProperty<bool> IsLightDismissEnabledProperty;
    // The press that light-dismisses the popup still reaches what was pressed.
    static const StyledProperty<bool> OverlayDismissEventPassThroughProperty;

    Popup();
    ~Popup() override;

    bool IsOpen() const;
    void SetIsOpen(bool open);
    void Open() { SetIsOpen(true); }
    void Close() { SetIsOpen(false); }
    std::shared_ptr<Control> Child() const;
    void SetChild(std::shared_ptr<Control> child);
    PlacementMode Placement() const;
    void SetPlacement(PlacementMode mode);
    PopupAnchor PlacementAnchor() const;
    void SetPlacementAnchor(PopupAnchor anchor);
    PopupGravity PlacementGravity() const;
    void SetPlacementGravity(PopupGravity gravity);
    PopupPositionerConstraintAdjustment PlacementConstraintAdjustment() const;
    void SetPlacementConstraintAdjustment(PopupPositionerConstraintAdjustment adjustment);
    Rect PlacementRect() const;
    void SetPlacementRect(Rect rect);
    double HorizontalOffset() const;
    void SetHorizontalOffset(double offset);
    double VerticalOffset() const;
    void SetVerticalOffset(double offset);
    bool IsLightDismissEnabled() const;
    void SetIsLightDismissEnabled(bool enabled);
    bool OverlayDismissEventPassThrough() const;
    void SetOverlayDismissEventPassThrough(bool passThrough);

    // The element the popup is placed against; null places it against its own position (its visual parent).
    // Held weakly: the target usually owns the popup.
    std::shared_ptr<Control> PlacementTarget() const { return m_placementTarget.lock(); }
    void SetPlacementTarget(const std::shared_ptr<Control>& target);

    // The host while open, else null.
    OverlayPopupHost* Host() const { return m_host.get(); }
    // Places the open popup again (after a change of target, offsets or sizes the popup cannot see).
    void UpdatePosition();

    Event<>& Opened() { return m_opened; }
    Event<>& Closed() { return m_closed; }

protected:
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
    void OnAttachedToVisualTree(const VisualTreeAttachmentEventArgs& e) override;
    void OnDetachedFromVisualTree(const VisualTreeAttachmentEventArgs& e) override;
    virtual void OnOpened() {}
    virtual void OnClosed() {}

private:
    TopLevel* FindTopLevel() const;
    void OpenCore();
    void CloseCore();
    void OnWindowPointerPressed(PointerPressedEventArgs& e);
    void OnWindowKeyDown(KeyEventArgs& e);

    std::weak_ptr<Control> m_placementTarget;
    bool m_hasPlacementTarget = false;
    std::shared_ptr<OverlayPopupHost> m_host;
    std::weak_ptr<TopLevel> m_topLevel;
    Interactive::HandlerId m_pressHandler = 0;
    Interactive::HandlerId m_keyHandler = 0;
    Subscription m_layoutSubscription;
    bool m_ignoreIsOpen = false;
    bool m_ownLogicalRoot = false;
    Event<> m_opened;
    Event<> m_closed;
};

} // namespace Ostrel::UI
