#include "platform/ui/controls/ItemsPresenter.h"

#include "platform/ui/controls/ItemsControl.h"
#include "platform/ui/controls/Panel.h"

namespace Ostrel::UI {

constinit const StyledProperty<std::shared_ptr<ItemsPanelTemplate>> ItemsPresenter::ItemsPanelProperty{
    "ItemsPanel", Owner<ItemsPresenter>};

OSTREL_UI_OBJECT_IMPL(ItemsPresenter) { PropertyRegistry::Register(ItemsPanelProperty); }

ItemsPresenter::ItemsPresenter() = default;

ItemsPresenter::~ItemsPresenter() {
    if (m_owner && m_owner->m_presenter == this) m_owner->m_presenter = nullptr;
}

void ItemsPresenter::Host(std::shared_ptr<UI::Panel> panel) {
    m_panel = std::move(panel);
    AddVisualChild(m_panel);
    InvalidateMeasure();
}

void ItemsPresenter::Release() {
    if (!m_panel) return;
    auto panel = std::move(m_panel);
    m_panel.reset();
    RemoveVisualChild(*panel);
    InvalidateMeasure();
}

Size ItemsPresenter::MeasureOverride(Size availableSize) {
    if (m_owner) m_owner->EnsurePanel();
    return LayoutHelper::MeasureChild(m_panel.get(), availableSize, Thickness(), Thickness());
}

Size ItemsPresenter::ArrangeOverride(Size finalSize) {
    return LayoutHelper::ArrangeChild(m_panel.get(), finalSize, Thickness(), Thickness());
}

void ItemsPresenter::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    Control::OnPropertyChanged(change);
    if (&change.Property == &ItemsPanelProperty && m_owner) m_owner->PresenterItemsPanelChanged();
}

std::shared_ptr<ItemsPanelTemplate> ItemsPresenter::ItemsPanel() const { return GetValue(ItemsPanelProperty); }
void ItemsPresenter::SetItemsPanel(std::shared_ptr<ItemsPanelTemplate> value) {
    SetValue(ItemsPanelProperty, std::move(value));
}

} // namespace Ostrel::UI
