// Scrolling behaviours views attach to scroll viewers and controls: keep a log-like list at its newest item,
// bring a control into view when a flag turns true, turn the vertical wheel into horizontal scrolling, run a
// command near the end (or, inverted, the start) of the content, scroll to either end on demand, say when a
// vertical scroll bar becomes needed, and mirror the vertical offset both ways.
#pragma once

#include "platform/ui/behaviors/Behavior.h"
#include "platform/ui/contracts/ICommand.h"
#include "platform/ui/controls/ScrollViewer.h"

#include <memory>

namespace Ostrel::UI {

enum class ScrollDirection : std::int32_t { Home = 0, End = 1 };
OSTREL_UI_ENUM(ScrollDirection, Home, End)

// Scrolls its viewer to the end once on attach and again whenever the content grows, unless the pointer is
// over the viewer. AutoScroll is read at attach time only.
class AutoScrollBehavior final : public BehaviorOf<ScrollViewer> {
    OSTREL_UI_OBJECT(AutoScrollBehavior, Behavior)

public:
    static const DirectProperty<AutoScrollBehavior, bool> AutoScrollProperty;

    bool AutoScroll() const { return m_autoScroll; }
    void SetAutoScroll(bool value) { SetAndRaise(AutoScrollProperty, m_autoScroll, value); }

    void OnAttached() override;
    // With the flag, subscribes the viewer (once) to the shared growth handler and scrolls it to the end;
    // without, unsubscribes it. Does nothing for anything but a scroll viewer.
    static void AutoScrollPropertyChanged(UIObject* target, bool flag);

private:
    bool m_autoScroll = false;
};

// When IsBring turns true, asks the control to bring itself into view 10 ms later (if still attached).
class BringIntoViewBehavior final : public BehaviorOf<Control> {
    OSTREL_UI_OBJECT(BringIntoViewBehavior, Behavior)

public:
    static const StyledProperty<bool> IsBringProperty;
    static constexpr int DelayMs = 10;

protected:
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
};

// Each notch of the vertical wheel moves the viewer 8 units per unit of delta sideways, before any child sees
// the wheel; a purely horizontal wheel is left to the viewer.
class HorizontalScrollBehavior final : public BehaviorOf<ScrollViewer> {
    OSTREL_UI_OBJECT(HorizontalScrollBehavior, Behavior)

public:
    static constexpr double UnitsPerDelta = 8;

    void OnAttached() override;
    void OnDetaching() override;

private:
    Interactive::HandlerId m_wheel = 0;
};

// Runs CommandOnEnd (without asking whether it can) when the user scrolls to the end, or down within
// GapLimit of it; inverted, when the offset is within GapLimit of the top, and content added above keeps
// what is shown in place. IsScrolledToEnd follows every change of the viewer.
class ScrollViewerScrollEndBehavior final : public Behavior {
    OSTREL_UI_OBJECT(ScrollViewerScrollEndBehavior, Behavior)

public:
    static const StyledProperty<std::shared_ptr<ICommand>> CommandOnEndProperty;
    static const StyledProperty<bool> IsScrolledToEndProperty;
    static const StyledProperty<bool> InverseProperty;

    // Pixels.
    std::int32_t GapLimit() const { return m_gapLimit; }
    void SetGapLimit(std::int32_t value) { m_gapLimit = value; }

    void OnAttached() override;
    void OnDetaching() override;

private:
    void OnScrollChanged(Interactive& sender, ScrollChangedEventArgs& e);
    void OnViewerPropertyChanged(const UIPropertyChangedEventArgs& change);
    void Fire();

    std::int32_t m_gapLimit = 1200;
    Interactive::HandlerId m_scrollChanged = 0;
    Subscription m_propertyChanged;
};

// Scrolls the viewer to Direction's end when DoScroll turns true, and at attach when it already is.
class ScrollViewerScrollToBehavior final : public BehaviorOf<ScrollViewer> {
    OSTREL_UI_OBJECT(ScrollViewerScrollToBehavior, Behavior)

public:
    static const StyledProperty<bool> DoScrollProperty;
    static const StyledProperty<ScrollDirection> DirectionProperty;

    void OnAttached() override;
    void Invoke();

protected:
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
};

// Turns VerticalBarIsHide false once a visible viewer's content is taller than its viewport; only the view
// sets it back.
class ScrollViewerVerticalBarHideBehavior final : public Behavior {
    OSTREL_UI_OBJECT(ScrollViewerVerticalBarHideBehavior, Behavior)

public:
    // Binds two-way by default.
    static const StyledProperty<bool> VerticalBarIsHideProperty;

    void OnAttached() override;
    void OnDetaching() override;

private:
    Interactive::HandlerId m_scrollChanged = 0;
};

// Offset mirrors the viewer's vertical offset, and setting it scrolls the viewer.
class ScrollViewerVerticalOffsetBehavior final : public BehaviorOf<ScrollViewer> {
    OSTREL_UI_OBJECT(ScrollViewerVerticalOffsetBehavior, Behavior)

public:
    static const StyledProperty<double> OffsetProperty;

    void OnAttached() override;
    void OnDetaching() override;

protected:
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;

private:
    Subscription m_propertyChanged;
};

} // namespace Ostrel::UI
