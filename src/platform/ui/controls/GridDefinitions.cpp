#include "platform/ui/controls/GridDefinitions.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/controls/Grid.h"
#include "platform/ui/core/UIPropertyChangedEventArgs.h"

#include <limits>

namespace Ostrel::UI {

constinit const StyledProperty<std::string> DefinitionBase::SharedSizeGroupProperty{"SharedSizeGroup",
                                                                                    Owner<DefinitionBase>};
constinit const StyledProperty<GridLength> ColumnDefinition::WidthProperty{"Width", Owner<ColumnDefinition>,
                                                                           GridLength::Star()};
constinit const StyledProperty<double> ColumnDefinition::MinWidthProperty{"MinWidth", Owner<ColumnDefinition>, 0.0};
constinit const StyledProperty<double> ColumnDefinition::MaxWidthProperty{"MaxWidth", Owner<ColumnDefinition>,
                                                                          std::numeric_limits<double>::infinity()};
constinit const StyledProperty<GridLength> RowDefinition::HeightProperty{"Height", Owner<RowDefinition>,
                                                                         GridLength::Star()};
constinit const StyledProperty<double> RowDefinition::MinHeightProperty{"MinHeight", Owner<RowDefinition>, 0.0};
constinit const StyledProperty<double> RowDefinition::MaxHeightProperty{"MaxHeight", Owner<RowDefinition>,
                                                                        std::numeric_limits<double>::infinity()};

OSTREL_UI_OBJECT_IMPL(DefinitionBase) { PropertyRegistry::Register(SharedSizeGroupProperty); }
OSTREL_UI_OBJECT_IMPL(ColumnDefinition) {
    PropertyRegistry::Register(WidthProperty, MinWidthProperty, MaxWidthProperty);
}
OSTREL_UI_OBJECT_IMPL(RowDefinition) {
    PropertyRegistry::Register(HeightProperty, MinHeightProperty, MaxHeightProperty);
}

void DefinitionBase::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    UIObject::OnPropertyChanged(change);
    if (m_grid) m_grid->OnDefinitionsChanged();
}

std::string DefinitionBase::SharedSizeGroup() const { return GetValue(SharedSizeGroupProperty); }
void DefinitionBase::SetSharedSizeGroup(std::string name) { SetValue(SharedSizeGroupProperty, std::move(name)); }

GridLength ColumnDefinition::Width() const { return GetValue(WidthProperty); }
void ColumnDefinition::SetWidth(GridLength width) { SetValue(WidthProperty, width); }
double ColumnDefinition::MinWidth() const { return GetValue(MinWidthProperty); }
void ColumnDefinition::SetMinWidth(double v) { SetValue(MinWidthProperty, v); }
double ColumnDefinition::MaxWidth() const { return GetValue(MaxWidthProperty); }
void ColumnDefinition::SetMaxWidth(double v) { SetValue(MaxWidthProperty, v); }

GridLength RowDefinition::Height() const { return GetValue(HeightProperty); }
void RowDefinition::SetHeight(GridLength height) { SetValue(HeightProperty, height); }
double RowDefinition::MinHeight() const { return GetValue(MinHeightProperty); }
void RowDefinition::SetMinHeight(double v) { SetValue(MinHeightProperty, v); }
double RowDefinition::MaxHeight() const { return GetValue(MaxHeightProperty); }
void RowDefinition::SetMaxHeight(double v) { SetValue(MaxHeightProperty, v); }

// ---- DefinitionList

template <class T>
void DefinitionList<T>::Insert(std::size_t index, Ptr definition) {
    if (!definition) throw ArgumentNullException("definition");
    if (definition->m_grid) throw InvalidOperationException("The definition already belongs to a grid.");
    if (index > m_items.size()) throw ArgumentOutOfRangeException("index");
    definition->m_grid = &m_owner;
    m_items.insert(m_items.begin() + std::ptrdiff_t(index), std::move(definition));
    Changed();
}

template <class T>
void DefinitionList<T>::RemoveAt(std::size_t index) {
    if (index >= m_items.size()) throw ArgumentOutOfRangeException("index");
    m_items[index]->m_grid = nullptr;
    m_items.erase(m_items.begin() + std::ptrdiff_t(index));
    Changed();
}

template <class T>
void DefinitionList<T>::Clear() {
    Detach();
    m_items.clear();
    Changed();
}

template <class T>
void DefinitionList<T>::SetLengths(std::string_view text) {
    auto lengths = GridLength::ParseLengths(text);
    Detach();
    m_items.clear();
    for (const auto& length : lengths) {
        auto definition = std::make_shared<T>(length);
        definition->m_grid = &m_owner;
        m_items.push_back(std::move(definition));
    }
    Changed();
}

template <class T>
void DefinitionList<T>::Detach() {
    for (auto& item : m_items) item->m_grid = nullptr;
}

template <class T>
void DefinitionList<T>::Changed() {
    m_owner.OnDefinitionsChanged();
}

template class DefinitionList<ColumnDefinition>;
template class DefinitionList<RowDefinition>;

} // namespace Ostrel::UI
