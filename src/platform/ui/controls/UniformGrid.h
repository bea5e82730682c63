#pragma once

#include "platform/ui/controls/Panel.h"

namespace Ostrel::UI {

// Gives every visible child a cell of the same size, in rows and columns filled left to right. Rows and
// Columns of 0 are chosen from the child count (a square as near as may be); FirstColumn leaves cells of
// the first row empty.
class UniformGrid : public Panel {
    OSTREL_UI_OBJECT(UniformGrid, Panel)

public:
    static const StyledProperty<std::int32_t> RowsProperty;
    static const StyledProperty<std::int32_t> ColumnsProperty;
    static const StyledProperty<std::int32_t> FirstColumnProperty;

    std::int32_t Rows() const;
    void SetRows(std::int32_t rows);
    std::int32_t Columns() const;
    void SetColumns(std::int32_t columns);
    std::int32_t FirstColumn() const;
    void SetFirstColumn(std::int32_t column);

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;

private:
    void UpdateCells();
    int m_rows = 1, m_columns = 1;
};

} // namespace Ostrel::UI
