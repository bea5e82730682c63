#pragma once

#include "platform/ui/controls/GridDefinitions.h"
#include "platform/ui/controls/Panel.h"

#include <vector>

namespace Ostrel::UI {

class SharedSizeScope;

// Lays its children out in rows and columns. A definition is Auto (as wide as the content in it), a fixed
// number of units, or a star share: the room the others leave is split among the star definitions by their
// weights, within each one's minimum and maximum. Where the room is unbounded (in a horizontal stack, say)
// star definitions size as Auto. A grid without definitions on an axis has one star definition there.
// Children name their cell with the attached Column, Row, ColumnSpan and RowSpan (out-of-range values are
// clamped to the definitions there are).
class Grid : public Panel {
    OSTREL_UI_OBJECT(Grid, Panel)

public:
    static const AttachedProperty<std::int32_t> ColumnProperty;
    static const AttachedProperty<std::int32_t> RowProperty;
    static const AttachedProperty<std::int32_t> ColumnSpanProperty;
    static const AttachedProperty<std::int32_t> RowSpanProperty;
    // Marks an element within which the definitions of grids share sizes by group name.
    static const AttachedProperty<bool> IsSharedSizeScopeProperty;

    Grid();
    ~Grid() override;

    UI::ColumnDefinitions& ColumnDefinitions() { return m_columns; }
    const UI::ColumnDefinitions& ColumnDefinitions() const { return m_columns; }
    UI::RowDefinitions& RowDefinitions() { return m_rows; }
    const UI::RowDefinitions& RowDefinitions() const { return m_rows; }
    // "Auto,*,32" (see GridLength::ParseLengths).
    void SetColumnDefinitions(std::string_view lengths) { m_columns.SetLengths(lengths); }
    void SetRowDefinitions(std::string_view lengths) { m_rows.SetLengths(lengths); }

    static std::int32_t GetColumn(const UIObject& o) { return o.GetValue(ColumnProperty); }
    static void SetColumn(UIObject& o, std::int32_t v) { o.SetValue(ColumnProperty, v); }
    static std::int32_t GetRow(const UIObject& o) { return o.GetValue(RowProperty); }
    static void SetRow(UIObject& o, std::int32_t v) { o.SetValue(RowProperty, v); }
    static std::int32_t GetColumnSpan(const UIObject& o) { return o.GetValue(ColumnSpanProperty); }
    static void SetColumnSpan(UIObject& o, std::int32_t v) { o.SetValue(ColumnSpanProperty, v); }
    static std::int32_t GetRowSpan(const UIObject& o) { return o.GetValue(RowSpanProperty); }
    static void SetRowSpan(UIObject& o, std::int32_t v) { o.SetValue(RowSpanProperty, v); }
    static bool GetIsSharedSizeScope(const UIObject& o) { return o.GetValue(IsSharedSizeScopeProperty); }
    static void SetIsSharedSizeScope(UIObject& o, bool v) { o.SetValue(IsSharedSizeScopeProperty, v); }

    // One row or column as layout sees it (internal to the grid's layout; public for its helpers).
    struct Track {
        GridLength Length;
        double Min = 0, Max = 0;
        double Size = 0;
        // Star share in the current pass (a star definition sizes as Auto where the room is unbounded).
        bool IsStar = false;
        // The widest single-cell content of a star definition (what the grid asks for).
        double StarContent = 0;
        DefinitionBase* Definition = nullptr;
    };

    // Internal: the definitions' owner lays out again (a definition changed).
    void OnDefinitionsChanged();

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;
    void OnDetachedFromVisualTree(const VisualTreeAttachmentEventArgs& e) override;

private:
    struct Cell {
        Control* Child;
        int Column, ColumnSpan, Row, RowSpan;
        bool StarColumn, StarRow;
    };
    std::vector<Cell> Cells() const;
    std::shared_ptr<SharedSizeScope> FindSharedSizeScope() const;
    void ApplySharedSizes(std::vector<Track>& tracks);
    void LeaveSharedSizeScope();

    UI::ColumnDefinitions m_columns;
    UI::RowDefinitions m_rows;
    std::vector<Track> m_columnTracks;
    std::vector<Track> m_rowTracks;
    std::weak_ptr<SharedSizeScope> m_sharedScope;
};

} // namespace Ostrel::UI
