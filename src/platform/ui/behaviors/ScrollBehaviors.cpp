#include "platform/ui/behaviors/ScrollBehaviors.h"

#include "platform/base/DispatcherTimer.h"

#include <chrono>
#include <cmath>
#include <map>

namespace Ostrel::UI {

using RS = RoutingStrategies;

constinit const DirectProperty<AutoScrollBehavior, bool> AutoScrollBehavior::AutoScrollProperty{
    "AutoScroll", Owner<AutoScrollBehavior>, [](const AutoScrollBehavior& b) { return b.AutoScroll(); },
    [](AutoScrollBehavior& b, const bool& v) { b.SetAutoScroll(v); }};
constinit const StyledProperty<bool> BringIntoViewBehavior::IsBringProperty{"IsBring", Owner<BringIntoViewBehavior>,
                                                                            false};
constinit const StyledProperty<std::shared_ptr<ICommand>> ScrollViewerScrollEndBehavior::CommandOnEndProperty{
    "CommandOnEnd", Owner<ScrollViewerScrollEndBehavior>};
constinit const StyledProperty<bool> ScrollViewerScrollEndBehavior::IsScrolledToEndProperty{
    "IsScrolledToEnd", Owner<ScrollViewerScrollEndBehavior>, false};
constinit const StyledProperty<bool> ScrollViewerScrollEndBehavior::InverseProperty{
    "Inverse", Owner<ScrollViewerScrollEndBehavior>, false};
constinit const StyledProperty<bool> ScrollViewerScrollToBehavior::DoScrollProperty{
    "DoScroll", Owner<ScrollViewerScrollToBehavior>, false};
constinit const StyledProperty<ScrollDirection> ScrollViewerScrollToBehavior::DirectionProperty{
    "Direction", Owner<ScrollViewerScrollToBehavior>, ScrollDirection::Home};
constinit const StyledProperty<bool> ScrollViewerVerticalBarHideBehavior::VerticalBarIsHideProperty{
    "VerticalBarIsHide", Owner<ScrollViewerVerticalBarHideBehavior>, false,
    PropertyOptions{false, BindingMode::TwoWay}};
constinit const StyledProperty<double> ScrollViewerVerticalOffsetBehavior::OffsetProperty{
    "Offset", Owner<ScrollViewerVerticalOffsetBehavior>, 0.0};

OSTREL_UI_OBJECT_IMPL(AutoScrollBehavior) { PropertyRegistry::Register(AutoScrollProperty); }
OSTREL_UI_OBJECT_IMPL(BringIntoViewBehavior) { PropertyRegistry::Register(IsBringProperty); }
OSTREL_UI_OBJECT_IMPL(HorizontalScrollBehavior) {}
OSTREL_UI_OBJECT_IMPL(ScrollViewerScrollEndBehavior) {
    PropertyRegistry::Register(CommandOnEndProperty, IsScrolledToEndProperty, InverseProperty);
}
OSTREL_UI_OBJECT_IMPL(ScrollViewerScrollToBehavior) { PropertyRegistry::Register(DoScrollProperty, DirectionProperty); }
OSTREL_UI_OBJECT_IMPL(ScrollViewerVerticalBarHideBehavior) { PropertyRegistry::Register(VerticalBarIsHideProperty); }
OSTREL_UI_OBJECT_IMPL(ScrollViewerVerticalOffsetBehavior) { PropertyRegistry::Register(OffsetProperty); }

// ---- AutoScrollBehavior

namespace {
// The viewers subscribed to the shared growth handler, with the handler's id (weak, so that a viewer gone
// and another made at its address are told apart).
struct AutoScrollSubscription {
    std::weak_ptr<UIObject> viewer;
    Interactive::HandlerId id = 0;
};
std::map<ScrollViewer*, AutoScrollSubscription>& AutoScrollSubscriptions() {
    static std::map<ScrollViewer*, AutoScrollSubscription> subscriptions;
    return subscriptions;
}

void ScrollViewerScrollChanged(Interactive& sender, ScrollChangedEventArgs& e) {
    auto* viewer = dynamic_cast<ScrollViewer*>(&sender);
    if (e.ExtentDelta.Y > 0 && viewer && !viewer->IsPointerOver()) viewer->ScrollToEnd();
}
} // namespace

void AutoScrollBehavior::OnAttached() {
    BehaviorOf<ScrollViewer>::OnAttached();
    AutoScrollPropertyChanged(AssociatedObject(), AutoScroll());
}

void AutoScrollBehavior::AutoScrollPropertyChanged(UIObject* target, bool flag) {
    auto* viewer = dynamic_cast<ScrollViewer*>(target);
    if (!viewer) return;
    auto& subscriptions = AutoScrollSubscriptions();
    auto found = subscriptions.find(viewer);
    if (found != subscriptions.end() && found->second.viewer.expired()) {
        subscriptions.erase(found);
        found = subscriptions.end();
    }
    if (flag) {
        if (found == subscriptions.end()) {
            auto id = viewer->AddHandler<ScrollChangedEventArgs>(ScrollViewer::ScrollChangedEvent,
                                                                 &ScrollViewerScrollChanged, RS::Direct | RS::Bubble);
            subscriptions[viewer] = {viewer->weak_from_this(), id};
        }
        viewer->ScrollToEnd();
    } else if (found != subscriptions.end()) {
        viewer->RemoveHandler(ScrollViewer::ScrollChangedEvent, found->second.id);
        subscriptions.erase(found);
    }
}

// ---- BringIntoViewBehavior

void BringIntoViewBehavior::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    BehaviorOf<Control>::OnPropertyChanged(change);
    if (&change.Property != &IsBringProperty || !GetValue(IsBringProperty) || !AssociatedObject()) return;
    std::weak_ptr<UIObject> self = weak_from_this();
    DispatcherTimer::RunOnce(
        [self] {
            auto behavior = std::static_pointer_cast<BringIntoViewBehavior>(self.lock());
            if (!behavior) return;
            if (auto* control = behavior->TypedAssociatedObject()) control->BringIntoView();
        },
        std::chrono::milliseconds(DelayMs), DispatcherPriority::Normal);
}

// ---- HorizontalScrollBehavior

void HorizontalScrollBehavior::OnAttached() {
    BehaviorOf<ScrollViewer>::OnAttached();
    m_wheel = TypedAssociatedObject()->AddHandler<PointerWheelEventArgs>(
        InputElement::PointerWheelChangedEvent,
        [this](Interactive&, PointerWheelEventArgs& e) {
            if (e.Delta.Y == 0) return;
            auto* viewer = TypedAssociatedObject();
            Vector offset = viewer->Offset();
            viewer->SetOffset({offset.X - e.Delta.Y * UnitsPerDelta, offset.Y});
            e.Handled = true;
        },
        RS::Tunnel);
}

void HorizontalScrollBehavior::OnDetaching() {
    if (auto* viewer = TypedAssociatedObject()) viewer->RemoveHandler(InputElement::PointerWheelChangedEvent, m_wheel);
    m_wheel = 0;
}

// ---- ScrollViewerScrollEndBehavior

void ScrollViewerScrollEndBehavior::OnAttached() {
    auto* element = dynamic_cast<Interactive*>(AssociatedObject());
    if (!element) return;
    m_scrollChanged = element->AddHandler<ScrollChangedEventArgs>(
        ScrollViewer::ScrollChangedEvent,
        [this](Interactive& sender, ScrollChangedEventArgs& e) { OnScrollChanged(sender, e); },
        RS::Direct | RS::Bubble);
    m_propertyChanged = element->PropertyChanged().Subscribe(
        [this](const UIPropertyChangedEventArgs& change) { OnViewerPropertyChanged(change); });
}

void ScrollViewerScrollEndBehavior::OnDetaching() {
    if (auto* element = dynamic_cast<Interactive*>(AssociatedObject()))
        element->RemoveHandler(ScrollViewer::ScrollChangedEvent, m_scrollChanged);
    m_scrollChanged = 0;
    m_propertyChanged.Reset();
}

void ScrollViewerScrollEndBehavior::OnViewerPropertyChanged(const UIPropertyChangedEventArgs& change) {
    auto* viewer = dynamic_cast<ScrollViewer*>(&change.Sender);
    if (!viewer) return;
    if (&change.Property == &ScrollViewer::ExtentProperty && change.OldValue.Is<Size>() && change.NewValue.Is<Size>() &&
        GetValue(InverseProperty)) {
        // Content added above keeps what is shown where it was.
        Vector offset = viewer->Offset();
        double grown = change.NewValue.Get<Size>().Height - change.OldValue.Get<Size>().Height;
        viewer->SetOffset({offset.X, offset.Y + grown});
    }
    SetValue(IsScrolledToEndProperty, viewer->Offset().Y + viewer->Viewport().Height >= viewer->Extent().Height);
}

void ScrollViewerScrollEndBehavior::OnScrollChanged(Interactive& sender, ScrollChangedEventArgs& e) {
    auto* viewer = dynamic_cast<ScrollViewer*>(&sender);
    if (!viewer) return;
    double y = viewer->Offset().Y;
    double extent = viewer->Extent().Height;
    if (GetValue(InverseProperty)) {
        if (y < m_gapLimit) Fire();
        return;
    }
    double h = viewer->Bounds().Height;
    if (extent - 0.1 < y + h)
        Fire();
    else if (extent <= 0.1)
        Fire();
    else if (e.OffsetDelta.Y > 0 && std::abs(y + h - extent) < m_gapLimit)
        Fire();
}

void ScrollViewerScrollEndBehavior::Fire() {
    if (auto command = GetValue(CommandOnEndProperty)) command->Execute(std::any());
}

// ---- ScrollViewerScrollToBehavior

void ScrollViewerScrollToBehavior::OnAttached() {
    BehaviorOf<ScrollViewer>::OnAttached();
    Invoke();
}

void ScrollViewerScrollToBehavior::Invoke() {
    auto* viewer = TypedAssociatedObject();
    if (!viewer || !GetValue(DoScrollProperty)) return;
    if (GetValue(DirectionProperty) == ScrollDirection::End)
        viewer->ScrollToEnd();
    else
        viewer->ScrollToHome();
}

void ScrollViewerScrollToBehavior::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    BehaviorOf<ScrollViewer>::OnPropertyChanged(change);
    if (&change.Property == &DoScrollProperty) Invoke();
}

// ---- ScrollViewerVerticalBarHideBehavior

void ScrollViewerVerticalBarHideBehavior::OnAttached() {
    auto* element = dynamic_cast<Interactive*>(AssociatedObject());
    if (!element) return;
    m_scrollChanged = element->AddHandler<ScrollChangedEventArgs>(
        ScrollViewer::ScrollChangedEvent,
        [this](Interactive& sender, ScrollChangedEventArgs&) {
            auto* viewer = dynamic_cast<ScrollViewer*>(&sender);
            if (viewer && viewer->IsVisible() && viewer->Viewport().Height < viewer->Extent().Height &&
                GetValue(VerticalBarIsHideProperty))
                SetValue(VerticalBarIsHideProperty, false);
        },
        RS::Direct | RS::Bubble);
}

void ScrollViewerVerticalBarHideBehavior::OnDetaching() {
    if (auto* element = dynamic_cast<Interactive*>(AssociatedObject()))
        element->RemoveHandler(ScrollViewer::ScrollChangedEvent, m_scrollChanged);
    m_scrollChanged = 0;
}

// ---- ScrollViewerVerticalOffsetBehavior

void ScrollViewerVerticalOffsetBehavior::OnAttached() {
    BehaviorOf<ScrollViewer>::OnAttached();
    m_propertyChanged =
        TypedAssociatedObject()->PropertyChanged().Subscribe([this](const UIPropertyChangedEventArgs& c) {
            if (&c.Property == &ScrollViewer::OffsetProperty)
                SetValue(OffsetProperty, static_cast<ScrollViewer&>(c.Sender).Offset().Y);
        });
}

void ScrollViewerVerticalOffsetBehavior::OnDetaching() { m_propertyChanged.Reset(); }

void ScrollViewerVerticalOffsetBehavior::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    BehaviorOf<ScrollViewer>::OnPropertyChanged(change);
    if (&change.Property != &OffsetProperty) return;
    if (auto* viewer = TypedAssociatedObject()) viewer->SetOffset({viewer->Offset().X, GetValue(OffsetProperty)});
}

} // namespace Ostrel::UI
