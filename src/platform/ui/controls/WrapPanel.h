#pragma once

#include "platform/ui/controls/StackPanel.h"

namespace Ostrel::UI {

// Places its visible children in lines (left to right, or top to bottom), starting a new line where the
// next child no longer fits. ItemWidth and ItemHeight, when set, give every child that size.
class WrapPanel : public Panel {
    OSTREL_UI_OBJECT(WrapPanel, Panel)

public:
    static const StyledProperty<UI::Orientation> OrientationProperty;
    static const StyledProperty<double> ItemWidthProperty;
    static const StyledProperty<double> ItemHeightProperty;

    UI::Orientation Orientation() const;
    void SetOrientation(UI::Orientation o);
    double ItemWidth() const;
    void SetItemWidth(double w);
    double ItemHeight() const;
    void SetItemHeight(double h);

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;

private:
    // Each line's children (indices into the visible ones) and its breadth, for a length of room.
    struct Line {
        std::vector<Control*> Items;
        double Length = 0, Breadth = 0;
    };
    std::vector<Line> Lines(double room) const;
    Size ItemSize(const Control& child) const;
};

} // namespace Ostrel::UI
