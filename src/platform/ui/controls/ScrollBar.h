// ScrollBar: a range control over a Track. Its page areas (the track's buttons) move Value by LargeChange,
// line buttons ("PART_LineUpButton" and "PART_LineDownButton" when its template has them) by SmallChange,
// and dragging the thumb sets it; each change raises Scroll. ViewportSize sizes the thumb.
#pragma once

#include "platform/ui/controls/RangeBase.h"
#include "platform/ui/controls/StackPanel.h"

namespace Ostrel::UI {

class Button;
class Track;

// When a scroll viewer shows a scroll bar: Disabled also stops scrolling that way (the content is measured
// to the viewport), Hidden scrolls without a bar, Auto shows it while the content does not fit.
enum class ScrollBarVisibility : std::uint8_t { Disabled, Auto, Hidden, Visible };
OSTREL_UI_ENUM(ScrollBarVisibility, Disabled, Auto, Hidden, Visible)

enum class ScrollEventType : std::uint8_t {
    EndScroll,
    First,
    LargeDecrement,
    LargeIncrement,
    Last,
    SmallDecrement,
    SmallIncrement,
    ThumbPosition,
    ThumbTrack,
};
OSTREL_UI_ENUM(ScrollEventType, EndScroll, First, LargeDecrement, LargeIncrement, Last, SmallDecrement, SmallIncrement,
               ThumbPosition, ThumbTrack)

class ScrollEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    UI::ScrollEventType ScrollEventType = UI::ScrollEventType::EndScroll;
    double NewValue = 0;
};

class ScrollBar : public RangeBase {
    OSTREL_UI_OBJECT(ScrollBar, RangeBase)

public:
    static const StyledProperty<double> ViewportSizeProperty;
    static const StyledProperty<UI::Orientation> OrientationProperty;
    static const StyledProperty<ScrollBarVisibility> VisibilityProperty;
    // Bubble.
    static const RoutedEvent<ScrollEventArgs> ScrollEvent;

    ScrollBar();
    ~ScrollBar() override;

    double ViewportSize() const;
    void SetViewportSize(double v);
    UI::Orientation Orientation() const;
    void SetOrientation(UI::Orientation o);
    ScrollBarVisibility Visibility() const;
    void SetVisibility(ScrollBarVisibility v);

    // Moves Value by a line or a page and raises Scroll.
    void SmallDecrement() { Step(-SmallChange(), ScrollEventType::SmallDecrement); }
    void SmallIncrement() { Step(SmallChange(), ScrollEventType::SmallIncrement); }
    void LargeDecrement() { Step(-LargeChange(), ScrollEventType::LargeDecrement); }
    void LargeIncrement() { Step(LargeChange(), ScrollEventType::LargeIncrement); }

protected:
    void OnApplyTemplate(const TemplateAppliedEventArgs& e) override;

private:
    void Step(double by, ScrollEventType type);
    void RaiseScroll(ScrollEventType type);
    void OnButtonClick(RoutedEventArgs& e);

    Track* m_track = nullptr;
    Button* m_lineUp = nullptr;
    Button* m_lineDown = nullptr;
};

} // namespace Ostrel::UI
