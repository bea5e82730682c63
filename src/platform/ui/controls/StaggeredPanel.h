#pragma once

#include "platform/ui/controls/Panel.h"

#include <vector>

namespace Ostrel::Controls {

// A masonry layout: children of one width dropped one after another into the currently shortest column
// (the leftmost of equally short ones). Columns are DesiredColumnWidth wide (less when the room is
// narrower), as many as fit with ColumnSpacing between them; under Stretch alignment they grow to fill
// the width. With FullStretch a panel with fewer children than columns uses one column per child.
class StaggeredPanel : public UI::Panel {
    OSTREL_UI_OBJECT(StaggeredPanel, UI::Panel)

public:
    static const UI::StyledProperty<double> DesiredColumnWidthProperty;
    static const UI::StyledProperty<UI::Thickness> PaddingProperty;
    static const UI::StyledProperty<double> RowSpacingProperty;
    static const UI::StyledProperty<double> ColumnSpacingProperty;
    static const UI::StyledProperty<bool> FullStretchProperty;

    double DesiredColumnWidth() const;
    void SetDesiredColumnWidth(double width);
    UI::Thickness Padding() const;
    void SetPadding(UI::Thickness padding);
    double RowSpacing() const;
    void SetRowSpacing(double spacing);
    double ColumnSpacing() const;
    void SetColumnSpacing(double spacing);
    bool FullStretch() const;
    void SetFullStretch(bool fullStretch);

    // What the last measure found.
    double ColumnWidth() const { return m_columnWidth; }
    int ColumnCount() const { return m_columnCount; }
    double UsedWidth() const { return m_usedWidth; }

protected:
    UI::Size MeasureOverride(UI::Size availableSize) override;
    UI::Size ArrangeOverride(UI::Size finalSize) override;

private:
    std::size_t ShortestColumn() const;

    double m_columnWidth = 0;
    double m_usedWidth = 0;
    int m_columnCount = 0;
    std::vector<double> m_columnHeights;
};

} // namespace Ostrel::Controls
