#include "platform/ui/controls/Flyout.h"

#include "platform/ui/controls/Border.h"
#include "platform/ui/controls/ContentPresenter.h"
#include "platform/ui/host/TopLevel.h"
#include "platform/ui/markup/Builder.h"
#include "platform/ui/media/DrawingContext.h"
#include "platform/ui/media/Pen.h"

namespace Ostrel::UI {

namespace {

IBrushPtr SolidBrush(std::uint32_t argb) { return std::make_shared<SolidColorBrush>(Color::FromArgb(argb)); }

} // namespace

// ---- FlyoutBase

constinit const DirectProperty<FlyoutBase, bool> FlyoutBase::IsOpenProperty{
    "IsOpen", Owner<FlyoutBase>, [](const FlyoutBase& f) { return f.IsOpen(); }};
constinit const StyledProperty<PlacementMode> FlyoutBase::PlacementProperty{"Placement", Owner<FlyoutBase>,
                                                                            PlacementMode::Bottom};
constinit const StyledProperty<PopupAnchor> FlyoutBase::PlacementAnchorProperty{"PlacementAnchor", Owner<FlyoutBase>,
                                                                                PopupAnchor::None};
constinit const StyledProperty<PopupGravity> FlyoutBase::PlacementGravityProperty{"PlacementGravity", Owner<FlyoutBase>,
                                                                                  PopupGravity::None};
constinit const StyledProperty<double> FlyoutBase::HorizontalOffsetProperty{"HorizontalOffset", Owner<FlyoutBase>, 0.0};
constinit const StyledProperty<double> FlyoutBase::VerticalOffsetProperty{"VerticalOffset", Owner<FlyoutBase>, 0.0};
constinit const StyledProperty<bool> FlyoutBase::OverlayDismissEventPassThroughProperty{
    "OverlayDismissEventPassThrough", Owner<FlyoutBase>, false};
constinit const AttachedProperty<std::shared_ptr<FlyoutBase>> FlyoutBase::ContextFlyoutProperty{"ContextFlyout",
                                                                                                Owner<FlyoutBase>};

OSTREL_UI_OBJECT_IMPL(FlyoutBase) {
    PropertyRegistry::Register(IsOpenProperty, PlacementProperty, PlacementAnchorProperty, PlacementGravityProperty,
                               HorizontalOffsetProperty, VerticalOffsetProperty, OverlayDismissEventPassThroughProperty,
                               ContextFlyoutProperty);
    Control::ContextRequestedEvent.AddClassHandler<Control>([](Control& sender, ContextRequestedEventArgs& e) {
        auto flyout = GetContextFlyout(sender);
        if (!flyout) return;
        Point ignored;
        flyout->ShowAt(sender, e.TryGetPosition(nullptr, ignored));
        e.Handled = true;
    });
}

FlyoutBase::FlyoutBase() {}

FlyoutBase::~FlyoutBase() {
    m_popupClosed = {};
    if (m_popup) m_popup->Close();
}

std::shared_ptr<FlyoutBase> FlyoutBase::GetContextFlyout(const Control& control) {
    return control.GetValue(ContextFlyoutProperty);
}
void FlyoutBase::SetContextFlyout(Control& control, std::shared_ptr<FlyoutBase> flyout) {
    control.SetValue(ContextFlyoutProperty, std::move(flyout));
}

void FlyoutBase::ShowAt(Control& target, bool showAtPointer) {
    if (m_isOpen) {
        if (Target() == &target) return;
        Hide();
        if (m_isOpen) return;
    }
    if (!TopLevel::GetTopLevel(target)) return;
    m_opening.Raise();
    if (!m_popup) {
        m_popup = std::make_shared<Popup>();
        m_popup->SetIsLightDismissEnabled(true);
        m_popupClosed = m_popup->Closed().Subscribe([this] { OnPopupClosed(); });
    }
    m_popup->SetOverlayDismissEventPassThrough(GetValue(OverlayDismissEventPassThroughProperty));
    m_popup->SetPlacement(showAtPointer ? PlacementMode::Pointer : Placement());
    m_popup->SetPlacementAnchor(GetValue(PlacementAnchorProperty));
    m_popup->SetPlacementGravity(GetValue(PlacementGravityProperty));
    m_popup->SetHorizontalOffset(HorizontalOffset());
    m_popup->SetVerticalOffset(VerticalOffset());
    m_popup->SetChild(CreatePresenter());
    m_popup->SetPlacementTarget(target.SharedFrom<Control>());
    m_popup->Open();
    if (!m_popup->Host()) return;
    m_target = target.SharedFrom<Control>();
    m_isOpen = true;
    RaisePropertyChanged(IsOpenProperty, Value(false), Value(true), BindingPriority::LocalValue);
    m_opened.Raise();
}

void FlyoutBase::Hide() {
    if (!m_isOpen) return;
    FlyoutClosingEventArgs args;
    m_closing.Raise(args);
    if (args.Cancel) return;
    m_popup->Close();
}

void FlyoutBase::OnPopupClosed() {
    if (!m_isOpen) return;
    m_isOpen = false;
    m_target.reset();
    // The presenter goes with the show it was made for, and lets go of the entries and content first.
    if (auto* items = dynamic_cast<ItemsControl*>(m_popup->Child().get())) items->SetItemsSource(Value());
    if (auto* content = dynamic_cast<ContentControl*>(m_popup->Child().get())) content->SetContent(Value());
    m_popup->SetChild(nullptr);
    RaisePropertyChanged(IsOpenProperty, Value(true), Value(false), BindingPriority::LocalValue);
    m_closed.Raise();
}

PlacementMode FlyoutBase::Placement() const { return GetValue(PlacementProperty); }
void FlyoutBase::SetPlacement(PlacementMode mode) { SetValue(PlacementProperty, mode); }
void FlyoutBase::SetPlacementAnchor(PopupAnchor anchor) { SetValue(PlacementAnchorProperty, anchor); }
void FlyoutBase::SetPlacementGravity(PopupGravity gravity) { SetValue(PlacementGravityProperty, gravity); }
double FlyoutBase::HorizontalOffset() const { return GetValue(HorizontalOffsetProperty); }
void FlyoutBase::SetHorizontalOffset(double offset) { SetValue(HorizontalOffsetProperty, offset); }
double FlyoutBase::VerticalOffset() const { return GetValue(VerticalOffsetProperty); }
void FlyoutBase::SetVerticalOffset(double offset) { SetValue(VerticalOffsetProperty, offset); }
void FlyoutBase::SetOverlayDismissEventPassThrough(bool passThrough) {
    SetValue(OverlayDismissEventPassThroughProperty, passThrough);
}

// ---- Flyout

OSTREL_UI_OBJECT_IMPL(FlyoutPresenter) {}

FlyoutPresenter::FlyoutPresenter() {
    SetValue(TemplateProperty, ContentControl::BorderedContentTemplate(), BindingPriority::Style);
    SetValue(BackgroundProperty, SolidBrush(0xFFFFFFFF), BindingPriority::Style);
    SetValue(BorderBrushProperty, SolidBrush(0xFFA0A0A0), BindingPriority::Style);
    SetValue(BorderThicknessProperty, Thickness(1), BindingPriority::Style);
    SetValue(PaddingProperty, Thickness(8), BindingPriority::Style);
}

constinit const StyledProperty<Value> Flyout::ContentProperty{"Content", Owner<Flyout>};

OSTREL_UI_OBJECT_IMPL(Flyout) { PropertyRegistry::Register(ContentProperty); }

Value Flyout::Content() const { return GetValue(ContentProperty); }
void Flyout::SetContent(Value content) { SetValue(ContentProperty, std::move(content)); }

std::shared_ptr<Control> Flyout::CreatePresenter() {
    auto presenter = std::make_shared<FlyoutPresenter>();
    presenter->SetContent(Content());
    return presenter;
}

// ---- MenuFlyout

OSTREL_UI_OBJECT_IMPL(MenuFlyoutPresenter) {}

MenuFlyoutPresenter::MenuFlyoutPresenter() {}

void MenuFlyoutPresenter::Render(DrawingContext& context) {
    static const IBrushPtr background = SolidBrush(0xFFFFFFFF);
    static const Pen outline(SolidBrush(0xFFA0A0A0), 1);
    Rect r(Bounds().GetSize());
    context.DrawRectangle(background.get(), &outline, Rect(r.X + 0.5, r.Y + 0.5, r.Width - 1, r.Height - 1));
}

constinit const StyledProperty<Value> MenuFlyout::ItemsSourceProperty{"ItemsSource", Owner<MenuFlyout>};
constinit const StyledProperty<DataTemplatePtr> MenuFlyout::ItemTemplateProperty{"ItemTemplate", Owner<MenuFlyout>};

OSTREL_UI_OBJECT_IMPL(MenuFlyout) { PropertyRegistry::Register(ItemsSourceProperty, ItemTemplateProperty); }

Value MenuFlyout::ItemsSource() const { return GetValue(ItemsSourceProperty); }
void MenuFlyout::SetItemsSource(Value items) { SetValue(ItemsSourceProperty, std::move(items)); }
DataTemplatePtr MenuFlyout::ItemTemplate() const { return GetValue(ItemTemplateProperty); }
void MenuFlyout::SetItemTemplate(DataTemplatePtr templ) { SetValue(ItemTemplateProperty, std::move(templ)); }

std::shared_ptr<Control> MenuFlyout::CreatePresenter() {
    auto presenter = std::make_shared<MenuFlyoutPresenter>();
    presenter->SetItemTemplate(ItemTemplate());
    presenter->SetItemsSource(ItemsSource());
    return presenter;
}

} // namespace Ostrel::UI
