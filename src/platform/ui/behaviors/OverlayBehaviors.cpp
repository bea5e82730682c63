#include "platform/ui/behaviors/OverlayBehaviors.h"

#include "platform/ui/controls/Flyout.h"
#include "platform/ui/controls/Popup.h"
#include "platform/ui/controls/ToolTip.h"

namespace Ostrel::UI {

// ---- OpenFlyoutBehavior

constinit const StyledProperty<bool> OpenFlyoutBehavior::IsOpenProperty{"IsOpen", Owner<OpenFlyoutBehavior>, false};

OSTREL_UI_OBJECT_IMPL(OpenFlyoutBehavior) {
    PropertyRegistry::Register(IsOpenProperty);
    IsOpenProperty.AddClassHandler<OpenFlyoutBehavior>(
        [](OpenFlyoutBehavior& sender, const UIPropertyChangedEventArgs& change) { sender.OnChanged(change); });
}

bool OpenFlyoutBehavior::IsOpen() const { return GetValue(IsOpenProperty); }
void OpenFlyoutBehavior::SetIsOpen(bool open) { SetValue(IsOpenProperty, open); }

void OpenFlyoutBehavior::OnChanged(const UIPropertyChangedEventArgs& change) {
    if (!change.NewValue.HasValue() || !change.NewValue.Get<bool>()) return;
    Control* control = TypedAssociatedObject();
    if (!control || !control->IsEffectivelyVisible()) return;
    if (auto flyout = FlyoutBase::GetContextFlyout(*control)) flyout->ShowAt(*control);
}

// ---- OpenFlyoutOnLeftButtonBehavior

OSTREL_UI_OBJECT_IMPL(OpenFlyoutOnLeftButtonBehavior) {}

void OpenFlyoutOnLeftButtonBehavior::OnAttached() {
    Control* control = TypedAssociatedObject();
    if (control) {
        m_released = control->AddHandler<PointerReleasedEventArgs>(
            InputElement::PointerReleasedEvent,
            [this](Interactive&, PointerReleasedEventArgs& e) {
                Control* target = TypedAssociatedObject();
                if (!target || !e.Pointer || e.Pointer->Type() != PointerType::Mouse) return;
                if (e.InitialPressMouseButton != MouseButton::Left) return;
                if (auto flyout = FlyoutBase::GetContextFlyout(*target)) flyout->ShowAt(*target);
            },
            RoutingStrategies::Tunnel | RoutingStrategies::Bubble);
    }
    BehaviorOf<Control>::OnAttached();
}

void OpenFlyoutOnLeftButtonBehavior::OnDetaching() {
    if (Control* control = TypedAssociatedObject())
        control->RemoveHandler(InputElement::PointerReleasedEvent, m_released);
    m_released = 0;
}

// ---- DisableToolTipHitTestBehavior

OSTREL_UI_OBJECT_IMPL(DisableToolTipHitTestBehavior) {}

void DisableToolTipHitTestBehavior::OnAttached() {
    if (Control* control = TypedAssociatedObject()) {
        m_attached = control->AttachedToVisualTree().Subscribe([this](const VisualTreeAttachmentEventArgs&) {
            Control* self = TypedAssociatedObject();
            if (!self) return;
            for (Visual* v = self->VisualParent(); v; v = v->VisualParent()) {
                if (&v->GetType() == &OverlayPopupHost::StaticType())
                    static_cast<OverlayPopupHost*>(v)->SetValue(InputElement::IsHitTestVisibleProperty, false);
            }
        });
    }
    BehaviorOf<Control>::OnAttached();
}

void DisableToolTipHitTestBehavior::OnDetaching() { m_attached = {}; }

// ---- ToolTipHelperBehavior

constinit const StyledProperty<Value> ToolTipHelperBehavior::ShortCutProperty{"ShortCut", Owner<ToolTipHelperBehavior>};
constinit const StyledProperty<bool> ToolTipHelperBehavior::IsClosedProperty{"IsClosed", Owner<ToolTipHelperBehavior>,
                                                                             false};

OSTREL_UI_OBJECT_IMPL(ToolTipHelperBehavior) {
    PropertyRegistry::Register(ShortCutProperty, IsClosedProperty);
    IsClosedProperty.AddClassHandler<ToolTipHelperBehavior>(
        [](ToolTipHelperBehavior& sender, const UIPropertyChangedEventArgs& change) { sender.OnChanged(change); });
}

bool ToolTipHelperBehavior::IsClosed() const { return GetValue(IsClosedProperty); }
void ToolTipHelperBehavior::SetIsClosed(bool closed) { SetValue(IsClosedProperty, closed); }

void ToolTipHelperBehavior::OnChanged(const UIPropertyChangedEventArgs& change) {
    if (!change.NewValue.HasValue() || !change.NewValue.Get<bool>()) return;
    UIObject* object = AssociatedObject();
    if (!object) return;
    if (&object->GetType() == &ToolTip::StaticType()) {
        auto& tip = static_cast<ToolTip&>(*object);
        ToolTip::SetIsOpen(tip, false);
        // The tip shows for its owner control: that is where it closes.
        if (Popup* shownIn = tip.OwnerPopup())
            if (auto owner = shownIn->PlacementTarget()) ToolTip::SetIsOpen(*owner, false);
    }
    if (auto* popup = dynamic_cast<Popup*>(object)) popup->SetIsOpen(false);
}

// ---- HandleClicksBehavior

OSTREL_UI_OBJECT_IMPL(HandleClicksBehavior) {}

void HandleClicksBehavior::OnAttached() {
    if (Control* control = TypedAssociatedObject()) {
        m_pressed = control->AddHandler<PointerPressedEventArgs>(
            InputElement::PointerPressedEvent, [](Interactive&, PointerPressedEventArgs& e) { e.Handled = true; });
        m_released = control->AddHandler<PointerReleasedEventArgs>(
            InputElement::PointerReleasedEvent, [](Interactive&, PointerReleasedEventArgs& e) { e.Handled = true; });
    }
    BehaviorOf<Control>::OnAttached();
}

void HandleClicksBehavior::OnDetaching() {
    if (Control* control = TypedAssociatedObject()) {
        control->RemoveHandler(InputElement::PointerPressedEvent, m_pressed);
        control->RemoveHandler(InputElement::PointerReleasedEvent, m_released);
    }
}

// ---- DropBehavior

constinit const StyledProperty<std::shared_ptr<IDropHandler>> DropBehavior::HandlerProperty{"Handler",
                                                                                            Owner<DropBehavior>};

OSTREL_UI_OBJECT_IMPL(DropBehavior) { PropertyRegistry::Register(HandlerProperty); }

std::shared_ptr<IDropHandler> DropBehavior::Handler() const { return GetValue(HandlerProperty); }
void DropBehavior::SetHandler(std::shared_ptr<IDropHandler> handler) { SetValue(HandlerProperty, std::move(handler)); }

void DropBehavior::OnAttached() {
    BehaviorOf<Control>::OnAttached();
    Control* control = TypedAssociatedObject();
    if (!control) return;
    DragDrop::SetAllowDrop(*control, true);
    auto add = [&](const RoutedEvent<DragEventArgs>& event, auto call) {
        return control->AddHandler<DragEventArgs>(event, [this, call](Interactive& sender, DragEventArgs& e) {
            if (auto handler = Handler()) call(*handler, sender, e);
        });
    };
    m_enter = add(DragDrop::DragEnterEvent,
                  [](IDropHandler& h, Interactive& s, DragEventArgs& e) { h.Enter(s, e, Value(), Value()); });
    m_over = add(DragDrop::DragOverEvent,
                 [](IDropHandler& h, Interactive& s, DragEventArgs& e) { h.Over(s, e, Value(), Value()); });
    m_drop = add(DragDrop::DropEvent,
                 [](IDropHandler& h, Interactive& s, DragEventArgs& e) { h.Drop(s, e, Value(), Value()); });
    m_leave = add(DragDrop::DragLeaveEvent, [](IDropHandler& h, Interactive& s, DragEventArgs& e) { h.Leave(s, e); });
}

void DropBehavior::OnDetaching() {
    Control* control = TypedAssociatedObject();
    if (!control) return;
    DragDrop::SetAllowDrop(*control, false);
    control->RemoveHandler(DragDrop::DragEnterEvent, m_enter);
    control->RemoveHandler(DragDrop::DragOverEvent, m_over);
    control->RemoveHandler(DragDrop::DropEvent, m_drop);
    control->RemoveHandler(DragDrop::DragLeaveEvent, m_leave);
}

} // namespace Ostrel::UI
