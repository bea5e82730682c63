#include "platform/ui/controls/UniformGrid.h"

#include <algorithm>
#include <cmath>

namespace Ostrel::UI {

constinit const StyledProperty<std::int32_t> UniformGrid::RowsProperty{"Rows", Owner<UniformGrid>, 0};
constinit const StyledProperty<std::int32_t> UniformGrid::ColumnsProperty{"Columns", Owner<UniformGrid>, 0};
constinit const StyledProperty<std::int32_t> UniformGrid::FirstColumnProperty{"FirstColumn", Owner<UniformGrid>, 0};

OSTREL_UI_OBJECT_IMPL(UniformGrid) {
    PropertyRegistry::Register(RowsProperty, ColumnsProperty, FirstColumnProperty);
    RowsProperty.AffectsMeasure(StaticType());
    ColumnsProperty.AffectsMeasure(StaticType());
    FirstColumnProperty.AffectsMeasure(StaticType());
}

void UniformGrid::UpdateCells() {
    int count = 0;
    for (auto& child : Children())
        if (child->IsVisible()) ++count;
    int rows = std::max(0, Rows()), columns = std::max(0, Columns());
    int first = std::max(0, FirstColumn());
    if (columns > 0) first = std::min(first, columns - 1);
    if (rows == 0 && columns == 0) {
        columns = std::max(1, int(std::ceil(std::sqrt(double(count + first)))));
        first = std::min(first, columns - 1);
    }
    if (columns == 0) columns = std::max(1, (count + rows - 1) / rows);
    if (rows == 0) rows = std::max(1, (count + first + columns - 1) / columns);
    m_rows = rows;
    m_columns = columns;
}

Size UniformGrid::MeasureOverride(Size availableSize) {
    UpdateCells();
    Size cell(availableSize.Width / m_columns, availableSize.Height / m_rows);
    double width = 0, height = 0;
    for (auto& child : Children()) {
        child->Measure(cell);
        width = std::max(width, child->DesiredSize().Width);
        height = std::max(height, child->DesiredSize().Height);
    }
    return {width * m_columns, height * m_rows};
}

Size UniformGrid::ArrangeOverride(Size finalSize) {
    double w = finalSize.Width / m_columns, h = finalSize.Height / m_rows;
    int first = std::clamp(FirstColumn(), 0, m_columns - 1);
    int index = 0;
    for (auto& child : Children()) {
        if (!child->IsVisible()) continue;
        int cell = first + index++;
        int row = cell / m_columns, column = cell % m_columns;
        // Children beyond the last cell take no room.
        if (row >= m_rows) {
            child->Arrange(Rect());
            continue;
        }
        child->Arrange(Rect(column * w, row * h, w, h));
    }
    return finalSize;
}

std::int32_t UniformGrid::Rows() const { return GetValue(RowsProperty); }
void UniformGrid::SetRows(std::int32_t rows) { SetValue(RowsProperty, rows); }
std::int32_t UniformGrid::Columns() const { return GetValue(ColumnsProperty); }
void UniformGrid::SetColumns(std::int32_t columns) { SetValue(ColumnsProperty, columns); }
std::int32_t UniformGrid::FirstColumn() const { return GetValue(FirstColumnProperty); }
void UniformGrid::SetFirstColumn(std::int32_t column) { SetValue(FirstColumnProperty, column); }

} // namespace Ostrel::UI
