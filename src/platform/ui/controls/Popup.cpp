#include "platform/ui/controls/Popup.h"

#include "platform/ui/controls/Canvas.h"
#include "platform/ui/host/TopLevel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ostrel::UI {

namespace {

template <class E>
bool Has(E value, E flag) {
    return (value & flag) != E::None;
}

template <class E>
E FlipX(E value) {
    bool left = Has(value, E::Left), right = Has(value, E::Right);
    value = value & ~(E::Left | E::Right);
    if (left) value |= E::Right;
    if (right) value |= E::Left;
    return value;
}

template <class E>
E FlipY(E value) {
    bool top = Has(value, E::Top), bottom = Has(value, E::Bottom);
    value = value & ~(E::Top | E::Bottom);
    if (top) value |= E::Bottom;
    if (bottom) value |= E::Top;
    return value;
}

Rect PlaceUnconstrained(const Rect& r, PopupAnchor anchor, PopupGravity gravity, Point offset, Size size) {
    double ax = Has(anchor, PopupAnchor::Left) ? r.X : Has(anchor, PopupAnchor::Right) ? r.Right() : r.X + r.Width / 2;
    double ay = Has(anchor, PopupAnchor::Top)      ? r.Y
                : Has(anchor, PopupAnchor::Bottom) ? r.Bottom()
                                                   : r.Y + r.Height / 2;
    double x = Has(gravity, PopupGravity::Left)    ? ax - size.Width
               : Has(gravity, PopupGravity::Right) ? ax
                                                   : ax - size.Width / 2;
    double y = Has(gravity, PopupGravity::Top)      ? ay - size.Height
               : Has(gravity, PopupGravity::Bottom) ? ay
                                                    : ay - size.Height / 2;
    return Rect(x + offset.X, y + offset.Y, size.Width, size.Height);
}

bool FitsX(const Rect& r, const Rect& b) { return r.X >= b.X && r.Right() <= b.Right(); }
bool FitsY(const Rect& r, const Rect& b) { return r.Y >= b.Y && r.Bottom() <= b.Bottom(); }

} // namespace

Rect PlacePopup(const PopupPositionerParameters& p, const Rect& bounds) {
    using CA = PopupPositionerConstraintAdjustment;
    Rect rect = PlaceUnconstrained(p.AnchorRectangle, p.Anchor, p.Gravity, p.Offset, p.PopupSize);

    if (!FitsX(rect, bounds) && Has(p.ConstraintAdjustment, CA::FlipX)) {
        Rect flipped = PlaceUnconstrained(p.AnchorRectangle, FlipX(p.Anchor), FlipX(p.Gravity),
                                          Point(-p.Offset.X, p.Offset.Y), p.PopupSize);
        if (FitsX(flipped, bounds)) rect.X = flipped.X;
    }
    if (!FitsY(rect, bounds) && Has(p.ConstraintAdjustment, CA::FlipY)) {
        Rect flipped = PlaceUnconstrained(p.AnchorRectangle, FlipY(p.Anchor), FlipY(p.Gravity),
                                          Point(p.Offset.X, -p.Offset.Y), p.PopupSize);
        if (FitsY(flipped, bounds)) rect.Y = flipped.Y;
    }
    if (!FitsX(rect, bounds) && Has(p.ConstraintAdjustment, CA::SlideX)) {
        if (rect.Right() > bounds.Right()) rect.X = bounds.Right() - rect.Width;
        if (rect.X < bounds.X) rect.X = bounds.X;
    }
    if (!FitsY(rect, bounds) && Has(p.ConstraintAdjustment, CA::SlideY)) {
        if (rect.Bottom() > bounds.Bottom()) rect.Y = bounds.Bottom() - rect.Height;
        if (rect.Y < bounds.Y) rect.Y = bounds.Y;
    }
    if (!FitsX(rect, bounds) && Has(p.ConstraintAdjustment, CA::ResizeX)) {
        double left = std::max(rect.X, bounds.X), right = std::min(rect.Right(), bounds.Right());
        rect.X = left;
        rect.Width = std::max(0.0, right - left);
    }
    if (!FitsY(rect, bounds) && Has(p.ConstraintAdjustment, CA::ResizeY)) {
        double top = std::max(rect.Y, bounds.Y), bottom = std::min(rect.Bottom(), bounds.Bottom());
        rect.Y = top;
        rect.Height = std::max(0.0, bottom - top);
    }
    return rect;
}

void PlacementModeToAnchorAndGravity(PlacementMode mode, PopupAnchor& anchor, PopupGravity& gravity) {
    using A = PopupAnchor;
    using G = PopupGravity;
    switch (mode) {
        case PlacementMode::Bottom: anchor = A::Bottom, gravity = G::Bottom; return;
        case PlacementMode::Right: anchor = A::Right, gravity = G::Right; return;
        case PlacementMode::Left: anchor = A::Left, gravity = G::Left; return;
        case PlacementMode::Top: anchor = A::Top, gravity = G::Top; return;
        case PlacementMode::Center: anchor = A::None, gravity = G::None; return;
        case PlacementMode::TopEdgeAlignedLeft: anchor = A::TopLeft, gravity = G::TopRight; return;
        case PlacementMode::TopEdgeAlignedRight: anchor = A::TopRight, gravity = G::TopLeft; return;
        case PlacementMode::BottomEdgeAlignedLeft: anchor = A::BottomLeft, gravity = G::BottomRight; return;
        case PlacementMode::BottomEdgeAlignedRight: anchor = A::BottomRight, gravity = G::BottomLeft; return;
        case PlacementMode::LeftEdgeAlignedTop: anchor = A::TopLeft, gravity = G::BottomLeft; return;
        case PlacementMode::LeftEdgeAlignedBottom: anchor = A::BottomLeft, gravity = G::TopLeft; return;
        case PlacementMode::RightEdgeAlignedTop: anchor = A::TopRight, gravity = G::BottomRight; return;
        case PlacementMode::RightEdgeAlignedBottom: anchor = A::BottomRight, gravity = G::TopRight; return;
        case PlacementMode::Pointer:
        case PlacementMode::AnchorAndGravity: anchor = A::None, gravity = G::None; return;
    }
}

// ---- OverlayPopupHost

OSTREL_UI_OBJECT_IMPL(OverlayPopupHost) {}

OverlayPopupHost::OverlayPopupHost(Popup& popup) : m_popup(&popup) {}

void OverlayPopupHost::SetChild(std::shared_ptr<Control> child) {
    if (m_child == child) return;
    if (m_child) RemoveVisualChild(*m_child);
    m_child = std::move(child);
    if (m_child) AddVisualChild(m_child);
    InvalidateMeasure();
}

void OverlayPopupHost::SetSizeLimit(std::optional<Size> limit) {
    if (m_sizeLimit == limit) return;
    m_sizeLimit = limit;
    InvalidateMeasure();
}

void OverlayPopupHost::MoveTo(Point position) {
    m_position = position;
    if (Canvas::GetLeft(*this) != position.X) Canvas::SetLeft(*this, position.X);
    if (Canvas::GetTop(*this) != position.Y) Canvas::SetTop(*this, position.Y);
}

Size OverlayPopupHost::MeasureOverride(Size) {
    // The overlay measures its children without a limit; a popup gets at most the window.
    Size available(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity());
    if (TopLevel* top = TopLevel::GetTopLevel(*this)) available = top->ClientSize();
    if (!m_child) return Size();
    m_child->Measure(available);
    Size size = m_child->DesiredSize();
    if (m_sizeLimit) size = Size(std::min(size.Width, m_sizeLimit->Width), std::min(size.Height, m_sizeLimit->Height));
    return size;
}

Size OverlayPopupHost::ArrangeOverride(Size finalSize) {
    if (m_child) m_child->Arrange(Rect(finalSize));
    return finalSize;
}

// ---- Popup

constinit const StyledProperty<bool> Popup::IsOpenProperty{"IsOpen", Owner<Popup>, false};
constinit const StyledProperty<std::shared_ptr<Control>> Popup::ChildProperty{"Child", Owner<Popup>};
constinit const StyledProperty<PlacementMode> Popup::PlacementProperty{"Placement", Owner<Popup>,
                                                                       PlacementMode::Bottom};
constinit const StyledProperty<PopupAnchor> Popup::PlacementAnchorProperty{"PlacementAnchor", Owner<Popup>,
                                                                           PopupAnchor::None};
constinit const StyledProperty<PopupGravity> Popup::PlacementGravityProperty{"PlacementGravity", Owner<Popup>,
                                                                             PopupGravity::None};
constinit const StyledProperty<PopupPositionerConstraintAdjustment> Popup::PlacementConstraintAdjustmentProperty{
    "PlacementConstraintAdjustment", Owner<Popup>, PopupPositionerConstraintAdjustment::All};
constinit const StyledProperty<Rect> Popup::PlacementRectProperty{"PlacementRect", Owner<Popup>};
constinit const StyledProperty<double> Popup::HorizontalOffsetProperty{"HorizontalOffset", Owner<Popup>, 0.0};
constinit const StyledProperty<double> Popup::VerticalOffsetProperty{"VerticalOffset", Owner<Popup>, 0.0};
constinit const StyledProperty<bool> Popup::IsLightDismissEnabledProperty{"IsLightDismissEnabled", Owner<Popup>, false};
constinit const StyledProperty<bool> Popup::OverlayDismissEventPassThroughProperty{"OverlayDismissEventPassThrough",
                                                                                   Owner<Popup>, false};

OSTREL_UI_OBJECT_IMPL(Popup) {
    PropertyRegistry::Register(IsOpenProperty, ChildProperty, PlacementProperty, PlacementAnchorProperty,
                               PlacementGravityProperty, PlacementConstraintAdjustmentProperty, PlacementRectProperty,
                               HorizontalOffsetProperty, VerticalOffsetProperty, IsLightDismissEnabledProperty,
                               OverlayDismissEventPassThroughProperty);
}

Popup::Popup() {}

Popup::~Popup() {
    // Nothing may call back into a popup that is going.
    if (m_host) CloseCore();
}

void Popup::SetPlacementTarget(const std::shared_ptr<Control>& target) {
    m_placementTarget = target;
    m_hasPlacementTarget = target != nullptr;
    UpdatePosition();
}

TopLevel* Popup::FindTopLevel() const {
    if (TopLevel* top = TopLevel::GetTopLevel(*this)) return top;
    if (auto target = PlacementTarget()) return TopLevel::GetTopLevel(*target);
    return nullptr;
}

void Popup::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    Control::OnPropertyChanged(change);
    const Property& p = change.Property;
    if (&p == &IsOpenProperty) {
        if (m_ignoreIsOpen) return;
        if (change.NewValue.Get<bool>())
            OpenCore();
        else
            CloseCore();
    } else if (&p == &ChildProperty) {
        if (auto old = change.OldValue.GetObject<Control>()) RemoveLogicalChild(*old);
        auto child = change.NewValue.GetObject<Control>();
        if (child) AddLogicalChild(child);
        if (m_host) m_host->SetChild(child);
    } else if (&p == &PlacementProperty || &p == &PlacementAnchorProperty || &p == &PlacementGravityProperty ||
               &p == &PlacementConstraintAdjustmentProperty || &p == &PlacementRectProperty ||
               &p == &HorizontalOffsetProperty || &p == &VerticalOffsetProperty) {
        UpdatePosition();
    }
}

void Popup::OnAttachedToVisualTree(const VisualTreeAttachmentEventArgs& e) {
    Control::OnAttachedToVisualTree(e);
    // An open asked for while away from any window happens now.
    if (IsOpen() && !m_host) OpenCore();
}

void Popup::OnDetachedFromVisualTree(const VisualTreeAttachmentEventArgs& e) {
    Control::OnDetachedFromVisualTree(e);
    if (!m_host) return;
    // A popup that leaves its window closes (a target elsewhere keeps it: it never was in the tree).
    m_ignoreIsOpen = true;
    SetIsOpen(false);
    m_ignoreIsOpen = false;
    CloseCore();
}

void Popup::OpenCore() {
    if (m_host) return;
    TopLevel* top = FindTopLevel();
    if (!top) return; // opens when it joins a window
    m_topLevel = top->SharedFrom<TopLevel>();
    if (!Parent() && !m_ownLogicalRoot) {
        // A popup outside any tree (a flyout's, a tool tip's) is the root of its own logical tree, so that
        // styles, templates and bindings reach its content.
        m_ownLogicalRoot = true;
        SetAsLogicalRoot();
        if (auto child = Child()) {
            RemoveLogicalChild(*child);
            AddLogicalChild(child);
        }
    }
    // A popup outside any tree takes inherited values (data context, theme) from its target.
    if (!Parent() && !VisualParent())
        if (auto target = PlacementTarget()) SetInheritanceParent(target.get());
    m_host = std::make_shared<OverlayPopupHost>(*this);
    top->OverlayLayer().Children().Add(m_host);
    m_host->SetChild(Child());

    m_pressHandler = top->AddHandler<PointerPressedEventArgs>(
        PointerPressedEvent, [this](Interactive&, PointerPressedEventArgs& e) { OnWindowPointerPressed(e); },
        RoutingStrategies::Tunnel);
    m_keyHandler = top->AddHandler<KeyEventArgs>(
        KeyDownEvent, [this](Interactive&, KeyEventArgs& e) { OnWindowKeyDown(e); }, RoutingStrategies::Tunnel);
    m_layoutSubscription = top->GetLayoutManager().LayoutUpdated().Subscribe([this] { UpdatePosition(); });
    UpdatePosition();
    OnOpened();
    m_opened.Raise();
}

void Popup::CloseCore() {
    if (!m_host) return;
    auto host = std::move(m_host);
    m_layoutSubscription = {};
    // A window being destroyed takes its overlay and the host with it: nothing there may be touched.
    if (auto top = m_topLevel.lock()) {
        top->RemoveHandler(PointerPressedEvent, m_pressHandler);
        top->RemoveHandler(KeyDownEvent, m_keyHandler);
        top->OverlayLayer().Children().Remove(host.get());
        host->SetChild(nullptr);
    }
    host->m_popup = nullptr;
    m_topLevel.reset();
    if (!Parent() && !VisualParent()) SetInheritanceParent(nullptr);
    OnClosed();
    m_closed.Raise();
}

void Popup::UpdatePosition() {
    if (!m_host) return;
    auto top = m_topLevel.lock();
    if (!top) return;
    auto target = PlacementTarget();
    if (m_hasPlacementTarget && (!target || TopLevel::GetTopLevel(*target) != top.get())) {
        // The target went or left the window: nothing left to hang from.
        Close();
        return;
    }
    Panel& overlay = top->OverlayLayer();
    Size client = top->ClientSize();
    m_host->Measure(client);
    Size natural = m_host->Child() ? m_host->Child()->DesiredSize() : Size();

    PopupPositionerParameters p;
    p.PopupSize = natural;
    p.Offset = Point(HorizontalOffset(), VerticalOffset());
    p.ConstraintAdjustment = PlacementConstraintAdjustment();
    PlacementMode mode = Placement();
    if (mode == PlacementMode::Pointer) {
        p.AnchorRectangle = Rect(top->Mouse().Position(), Size(1, 1));
        p.Anchor = PopupAnchor::TopLeft;
        p.Gravity = PopupGravity::BottomRight;
    } else {
        if (mode == PlacementMode::AnchorAndGravity) {
            p.Anchor = PlacementAnchor();
            p.Gravity = PlacementGravity();
        } else {
            PlacementModeToAnchorAndGravity(mode, p.Anchor, p.Gravity);
        }
        const Visual* anchorVisual = target ? static_cast<const Visual*>(target.get()) : VisualParent();
        if (anchorVisual) {
            Rect local = PlacementRect();
            if (local.IsEmpty()) local = Rect(anchorVisual->Bounds().GetSize());
            if (auto m = anchorVisual->TransformToVisual(overlay)) p.AnchorRectangle = local.TransformToAABB(*m);
        }
    }
    Rect placed = PlacePopup(p, Rect(client));
    bool cut = placed.Width < natural.Width || placed.Height < natural.Height;
    m_host->SetSizeLimit(cut ? std::optional<Size>(placed.GetSize()) : std::nullopt);
    m_host->MoveTo(placed.Position());
}

static bool IsInsidePopup(const Visual* element, const OverlayPopupHost* host) {
    // Presses in a popup opened from inside this one (a sub-menu) count as inside.
    for (const Visual* v = element; v;) {
        if (v == host) return true;
        if (auto* other = dynamic_cast<const OverlayPopupHost*>(v); other && other->OwnerPopup()) {
            Popup* owner = other->OwnerPopup();
            auto target = owner->PlacementTarget();
            v = target ? static_cast<const Visual*>(target.get()) : owner->VisualParent();
            continue;
        }
        v = v->VisualParent();
    }
    return false;
}

void Popup::OnWindowPointerPressed(PointerPressedEventArgs& e) {
    if (!IsLightDismissEnabled() || !m_host) return;
    if (IsInsidePopup(dynamic_cast<const Visual*>(e.Source), m_host.get())) return;
    if (!OverlayDismissEventPassThrough()) e.Handled = true;
    Close();
}

void Popup::OnWindowKeyDown(KeyEventArgs& e) {
    if (!IsLightDismissEnabled() || e.Key != Key::Escape) return;
    e.Handled = true;
    Close();
}

// ---- Accessors

bool Popup::IsOpen() const { return GetValue(IsOpenProperty); }
void Popup::SetIsOpen(bool open) { SetValue(IsOpenProperty, open); }
std::shared_ptr<Control> Popup::Child() const { return GetValue(ChildProperty); }
void Popup::SetChild(std::shared_ptr<Control> child) { SetValue(ChildProperty, std::move(child)); }
PlacementMode Popup::Placement() const { return GetValue(PlacementProperty); }
void Popup::SetPlacement(PlacementMode mode) { SetValue(PlacementProperty, mode); }
PopupAnchor Popup::PlacementAnchor() const { return GetValue(PlacementAnchorProperty); }
void Popup::SetPlacementAnchor(PopupAnchor anchor) { SetValue(PlacementAnchorProperty, anchor); }
PopupGravity Popup::PlacementGravity() const { return GetValue(PlacementGravityProperty); }
void Popup::SetPlacementGravity(PopupGravity gravity) { SetValue(PlacementGravityProperty, gravity); }
PopupPositionerConstraintAdjustment Popup::PlacementConstraintAdjustment() const {
    return GetValue(PlacementConstraintAdjustmentProperty);
}
void Popup::SetPlacementConstraintAdjustment(PopupPositionerConstraintAdjustment adjustment) {
    SetValue(PlacementConstraintAdjustmentProperty, adjustment);
}
Rect Popup::PlacementRect() const { return GetValue(PlacementRectProperty); }
void Popup::SetPlacementRect(Rect rect) { SetValue(PlacementRectProperty, rect); }
double Popup::HorizontalOffset() const { return GetValue(HorizontalOffsetProperty); }
void Popup::SetHorizontalOffset(double offset) { SetValue(HorizontalOffsetProperty, offset); }
double Popup::VerticalOffset() const { return GetValue(VerticalOffsetProperty); }
void Popup::SetVerticalOffset(double offset) { SetValue(VerticalOffsetProperty, offset); }
bool Popup::IsLightDismissEnabled() const { return GetValue(IsLightDismissEnabledProperty); }
void Popup::SetIsLightDismissEnabled(bool enabled) { SetValue(IsLightDismissEnabledProperty, enabled); }
bool Popup::OverlayDismissEventPassThrough() const { return GetValue(OverlayDismissEventPassThroughProperty); }
void Popup::SetOverlayDismissEventPassThrough(bool passThrough) {
    SetValue(OverlayDismissEventPassThroughProperty, passThrough);
}

} // namespace Ostrel::UI
