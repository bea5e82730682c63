#include "platform/ui/controls/ContextMenu.h"

#include "platform/ui/host/TopLevel.h"

namespace Ostrel::UI {

constinit const AttachedProperty<std::shared_ptr<ContextMenu>> ContextMenu::ContextMenuProperty{"ContextMenu",
                                                                                                Owner<ContextMenu>};
constinit const DirectProperty<ContextMenu, bool> ContextMenu::IsOpenProperty{
    "IsOpen", Owner<ContextMenu>, [](const ContextMenu& m) { return m.IsOpen(); }};
constinit const StyledProperty<PlacementMode> ContextMenu::PlacementProperty{"Placement", Owner<ContextMenu>,
                                                                             PlacementMode::Pointer};
constinit const StyledProperty<double> ContextMenu::HorizontalOffsetProperty{"HorizontalOffset", Owner<ContextMenu>,
                                                                             0.0};
constinit const StyledProperty<double> ContextMenu::VerticalOffsetProperty{"VerticalOffset", Owner<ContextMenu>, 0.0};

OSTREL_UI_OBJECT_IMPL(ContextMenu) {
    PropertyRegistry::Register(ContextMenuProperty, IsOpenProperty, PlacementProperty, HorizontalOffsetProperty,
                               VerticalOffsetProperty);
    Control::ContextRequestedEvent.AddClassHandler<Control>([](Control& sender, ContextRequestedEventArgs& e) {
        // A context flyout wins (its handler marks the request handled).
        if (e.Handled) return;
        auto menu = GetContextMenu(sender);
        if (!menu) return;
        Point ignored;
        menu->Open(sender, e.TryGetPosition(nullptr, ignored));
        e.Handled = true;
    });
}

ContextMenu::ContextMenu() { SetFocusable(true); }

ContextMenu::~ContextMenu() {
    m_popupClosed = {};
    if (m_popup) {
        m_popup->Close();
        m_popup->SetChild(nullptr);
    }
}

std::shared_ptr<ContextMenu> ContextMenu::GetContextMenu(const Control& control) {
    return control.GetValue(ContextMenuProperty);
}
void ContextMenu::SetContextMenu(Control& control, std::shared_ptr<ContextMenu> menu) {
    control.SetValue(ContextMenuProperty, std::move(menu));
}

void ContextMenu::Open(Control& target, bool atPointer) {
    if (IsOpen()) {
        if (PlacementTarget() == &target) return;
        Close();
    }
    if (!TopLevel::GetTopLevel(target)) return;
    if (!m_popup) {
        m_popup = std::make_shared<Popup>();
        m_popup->SetIsLightDismissEnabled(true);
        m_popupClosed = m_popup->Closed().Subscribe([this] { OnPopupClosed(); });
    }
    m_popup->SetPlacement(atPointer ? PlacementMode::Pointer : Placement());
    m_popup->SetHorizontalOffset(GetValue(HorizontalOffsetProperty));
    m_popup->SetVerticalOffset(GetValue(VerticalOffsetProperty));
    // The popup holds the menu only while open: the menu owns the popup.
    m_popup->SetChild(SharedFrom<ContextMenu>());
    m_popup->SetPlacementTarget(target.SharedFrom<Control>());
    m_popup->Open();
    if (!m_popup->Host()) {
        m_popup->SetChild(nullptr);
        return;
    }
    m_target = target.SharedFrom<Control>();
    RaisePropertyChanged(IsOpenProperty, Value(false), Value(true), BindingPriority::LocalValue);
    Focus(NavigationMethod::Unspecified);
    m_opened.Raise();
}

void ContextMenu::Close() {
    if (m_popup) m_popup->Close();
}

void ContextMenu::OnPopupClosed() {
    auto keep = SharedFrom<ContextMenu>();
    m_popup->SetChild(nullptr);
    m_target.reset();
    RaisePropertyChanged(IsOpenProperty, Value(true), Value(false), BindingPriority::LocalValue);
    m_closedEvent.Raise();
}

void ContextMenu::OnKeyDown(KeyEventArgs& e) {
    MenuFlyoutPresenter::OnKeyDown(e);
    if (e.Handled || e.Key != Key::Escape) return;
    Close();
    e.Handled = true;
}

PlacementMode ContextMenu::Placement() const { return GetValue(PlacementProperty); }
void ContextMenu::SetPlacement(PlacementMode mode) { SetValue(PlacementProperty, mode); }
void ContextMenu::SetHorizontalOffset(double offset) { SetValue(HorizontalOffsetProperty, offset); }
void ContextMenu::SetVerticalOffset(double offset) { SetValue(VerticalOffsetProperty, offset); }

} // namespace Ostrel::UI
