#include "platform/ui/controls/ToolTip.h"

#include "platform/base/DispatcherTimer.h"
#include "platform/ui/controls/Border.h"
#include "platform/ui/controls/ContentPresenter.h"
#include "platform/ui/markup/Builder.h"

namespace Ostrel::UI {

namespace {

// The tool tip made for a control whose tip is not itself one, and the popup showing it while open.
constinit const AttachedProperty<std::shared_ptr<ToolTip>> g_instanceProperty{"ToolTipInstance", Owner<ToolTip>};
constinit const AttachedProperty<std::shared_ptr<Popup>> g_popupProperty{"ToolTipPopup", Owner<ToolTip>};

bool HasTip(const Control& control) {
    Value tip = ToolTip::GetTip(control);
    return tip.HasValue() && !tip.IsNull();
}

} // namespace

// Opens and closes the tips of controls as the pointer rests on them and leaves.
struct ToolTipService {
    static std::shared_ptr<ToolTip> InstanceFor(Control& control) {
        Value tip = ToolTip::GetTip(control);
        if (auto own = tip.GetObject<ToolTip>()) return own;
        auto made = control.GetValue(g_instanceProperty);
        if (!made) {
            made = std::make_shared<ToolTip>();
            made->m_madeForTip = true;
            control.SetValue(g_instanceProperty, made);
        }
        made->SetContent(tip.HasValue() ? tip : Value());
        return made;
    }

    static void PointerEntered(Control& control) {
        if (!HasTip(control) || ToolTip::GetIsOpen(control)) return;
        auto tip = InstanceFor(control);
        CancelShow(*tip);
        std::int32_t delay = ToolTip::GetShowDelay(control);
        if (delay <= 0) {
            ToolTip::SetIsOpen(control, true);
            return;
        }
        std::weak_ptr<Control> weak = control.SharedFrom<Control>();
        tip->m_showTimer = DispatcherTimer::RunOnce(
            [weak] {
                if (auto c = weak.lock(); c && c->IsPointerOver() && HasTip(*c)) ToolTip::SetIsOpen(*c, true);
            },
            std::chrono::milliseconds(delay));
    }

    static void PointerLeftOrPressed(Control& control) {
        if (Value tip = ToolTip::GetTip(control); auto own = tip.GetObject<ToolTip>()) CancelShow(*own);
        if (auto made = control.GetValue(g_instanceProperty)) CancelShow(*made);
        if (ToolTip::GetIsOpen(control)) ToolTip::SetIsOpen(control, false);
    }

    static void CancelShow(ToolTip& tip) {
        if (tip.m_showTimer) tip.m_showTimer->Stop();
        tip.m_showTimer.reset();
    }

    static void Open(Control& control) {
        auto tip = InstanceFor(control);
        CancelShow(*tip);
        auto popup = std::make_shared<Popup>();
        popup->SetPlacementTarget(control.SharedFrom<Control>());
        popup->SetPlacement(ToolTip::GetPlacement(control));
        popup->SetHorizontalOffset(ToolTip::GetHorizontalOffset(control));
        popup->SetVerticalOffset(ToolTip::GetVerticalOffset(control));
        popup->SetChild(tip);
        tip->m_popup = popup;
        control.SetValue(g_popupProperty, popup);
        // A popup that closes on its own (its target left the window) closes the tip.
        std::weak_ptr<Control> weak = control.SharedFrom<Control>();
        popup->Closed().SubscribeWeak(std::weak_ptr<Popup>(popup), [weak](Popup&) {
            if (auto c = weak.lock(); c && ToolTip::GetIsOpen(*c)) ToolTip::SetIsOpen(*c, false);
        });
        popup->Open();
    }

    static void Close(Control& control) {
        auto popup = control.GetValue(g_popupProperty);
        if (!popup) return;
        control.ClearValue(g_popupProperty);
        popup->Close();
        popup->SetChild(nullptr);
    }
};

constinit const AttachedProperty<Value> ToolTip::TipProperty{"Tip", Owner<ToolTip>};
constinit const AttachedProperty<bool> ToolTip::IsOpenProperty{"IsOpen", Owner<ToolTip>, false};
constinit const AttachedProperty<PlacementMode> ToolTip::PlacementProperty{"Placement", Owner<ToolTip>,
                                                                           PlacementMode::Pointer};
constinit const AttachedProperty<double> ToolTip::HorizontalOffsetProperty{"HorizontalOffset", Owner<ToolTip>, 0.0};
constinit const AttachedProperty<double> ToolTip::VerticalOffsetProperty{"VerticalOffset", Owner<ToolTip>, 20.0};
constinit const AttachedProperty<std::int32_t> ToolTip::ShowDelayProperty{"ShowDelay", Owner<ToolTip>, 400};

OSTREL_UI_OBJECT_IMPL(ToolTip) {
    PropertyRegistry::Register(TipProperty, IsOpenProperty, PlacementProperty, HorizontalOffsetProperty,
                               VerticalOffsetProperty, ShowDelayProperty, g_instanceProperty, g_popupProperty);
    PointerEnteredEvent.AddClassHandler<Control>(
        [](Control& sender, PointerEventArgs&) { ToolTipService::PointerEntered(sender); });
    PointerExitedEvent.AddClassHandler<Control>(
        [](Control& sender, PointerEventArgs&) { ToolTipService::PointerLeftOrPressed(sender); });
    // Every control with a tip on the press's route hides it.
    PointerPressedEvent.AddClassHandler<Control>(
        [](Control& sender, PointerPressedEventArgs&) { ToolTipService::PointerLeftOrPressed(sender); },
        RoutingStrategies::Direct | RoutingStrategies::Bubble, true);
    IsOpenProperty.AddClassHandler<Control>([](Control& sender, const UIPropertyChangedEventArgs& change) {
        if (auto* tip = dynamic_cast<ToolTip*>(&sender)) {
            // Closing a shown tool tip itself closes it where it shows; a tool tip has no tip of its own.
            if (change.NewValue.Get<bool>() || !tip->OwnerPopup()) return;
            if (auto owner = tip->OwnerPopup()->PlacementTarget()) SetIsOpen(*owner, false);
            return;
        }
        if (change.NewValue.Get<bool>())
            ToolTipService::Open(sender);
        else
            ToolTipService::Close(sender);
    });
    TipProperty.AddClassHandler<Control>([](Control& sender, const UIPropertyChangedEventArgs& change) {
        auto made = sender.GetValue(g_instanceProperty);
        if (made && !change.NewValue.GetObject<ToolTip>()) made->SetContent(change.NewValue);
        if (!HasTip(sender) && GetIsOpen(sender)) SetIsOpen(sender, false);
    });
}

ToolTip::ToolTip() {
    SetValue(TemplateProperty, ContentControl::BorderedContentTemplate(), BindingPriority::Style);
    SetValue(BackgroundProperty, IBrushPtr(std::make_shared<SolidColorBrush>(Color::FromArgb(0xFFFFFFFF))),
             BindingPriority::Style);
    SetValue(BorderBrushProperty, IBrushPtr(std::make_shared<SolidColorBrush>(Color::FromArgb(0xFF808080))),
             BindingPriority::Style);
    SetValue(BorderThicknessProperty, Thickness(1), BindingPriority::Style);
    SetValue(PaddingProperty, Thickness(6, 3, 6, 3), BindingPriority::Style);
}

ToolTip* ToolTip::GetOpenToolTip(const UIObject& control) {
    auto popup = control.GetValue(g_popupProperty);
    return popup ? dynamic_cast<ToolTip*>(popup->Child().get()) : nullptr;
}

} // namespace Ostrel::UI
