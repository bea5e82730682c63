// The rows and columns of a Grid.
#pragma once

#include "platform/ui/controls/GridLength.h"
#include "platform/ui/core/StyledProperty.h"
#include "platform/ui/core/UIObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::UI {

class Grid;

// What rows and columns share: a shared size group, the size layout gave them, and the grid they belong to
// (a change of any of their properties lays that grid out again).
class DefinitionBase : public UIObject {
    OSTREL_UI_OBJECT(DefinitionBase, UIObject)

public:
    // Definitions of one group name within the nearest shared size scope (Grid.IsSharedSizeScope) take the
    // largest size any of them wants; a star definition in a group sizes as Auto.
    static const StyledProperty<std::string> SharedSizeGroupProperty;

    std::string SharedSizeGroup() const;
    void SetSharedSizeGroup(std::string name);

    // The size the last arrange gave (0 before one).
    double ActualLength() const { return m_actual; }
    Grid* OwnerGrid() const { return m_grid; }

    // The length, minimum and maximum along the definition's axis.
    virtual GridLength Length() const = 0;
    virtual double MinLength() const = 0;
    virtual double MaxLength() const = 0;

protected:
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;

private:
    friend class Grid;
    template <class T>
    friend class DefinitionList;
    Grid* m_grid = nullptr;
    double m_actual = 0;
};

class ColumnDefinition : public DefinitionBase {
    OSTREL_UI_OBJECT(ColumnDefinition, DefinitionBase)

public:
    static const StyledProperty<GridLength> WidthProperty;
    static const StyledProperty<double> MinWidthProperty;
    static const StyledProperty<double> MaxWidthProperty;

    ColumnDefinition() = default;
    explicit ColumnDefinition(GridLength width) { SetWidth(width); }

    GridLength Width() const;
    void SetWidth(GridLength width);
    double MinWidth() const;
    void SetMinWidth(double v);
    double MaxWidth() const;
    void SetMaxWidth(double v);
    double ActualWidth() const { return ActualLength(); }

    GridLength Length() const override { return Width(); }
    double MinLength() const override { return MinWidth(); }
    double MaxLength() const override { return MaxWidth(); }
};

class RowDefinition : public DefinitionBase {
    OSTREL_UI_OBJECT(RowDefinition, DefinitionBase)

public:
    static const StyledProperty<GridLength> HeightProperty;
    static const StyledProperty<double> MinHeightProperty;
    static const StyledProperty<double> MaxHeightProperty;

    RowDefinition() = default;
    explicit RowDefinition(GridLength height) { SetHeight(height); }

    GridLength Height() const;
    void SetHeight(GridLength height);
    double MinHeight() const;
    void SetMinHeight(double v);
    double MaxHeight() const;
    void SetMaxHeight(double v);
    double ActualHeight() const { return ActualLength(); }

    GridLength Length() const override { return Height(); }
    double MinLength() const override { return MinHeight(); }
    double MaxLength() const override { return MaxHeight(); }
};

// The column or row definitions of one grid, in order. A definition belongs to one grid at a time: adding
// one that another grid holds is an InvalidOperationException, as is a null one (ArgumentNullException).
template <class T>
class DefinitionList {
public:
    using Ptr = std::shared_ptr<T>;

    explicit DefinitionList(Grid& owner) : m_owner(owner) {}
    ~DefinitionList() { Detach(); }
    DefinitionList(const DefinitionList&) = delete;
    DefinitionList& operator=(const DefinitionList&) = delete;

    std::size_t Count() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }
    const Ptr& operator[](std::size_t index) const { return m_items.at(index); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    void Add(Ptr definition) { Insert(m_items.size(), std::move(definition)); }
    void Insert(std::size_t index, Ptr definition);
    void RemoveAt(std::size_t index);
    void Clear();
    // Replaces the definitions with one per length ("Auto,*,32"); FormatException leaves them as they were.
    void SetLengths(std::string_view text);

private:
    void Detach();
    void Changed();
    Grid& m_owner;
    std::vector<Ptr> m_items;
};

using ColumnDefinitions = DefinitionList<ColumnDefinition>;
using RowDefinitions = DefinitionList<RowDefinition>;

} // namespace Ostrel::UI
