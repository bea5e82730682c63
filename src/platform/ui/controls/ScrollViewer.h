// ScrollViewer: shows its content through a ScrollContentPresenter that moves it by Offset within the
// Viewport; Extent is the content's size (at least the viewport's). Offset stays within 0..Extent−Viewport.
// The wheel, the keys, the scroll bars ("PART_HorizontalScrollBar", "PART_VerticalScrollBar", laid over the
// content's right and bottom edges by the default template) and BringIntoView requests of the content move
// it; ScrollChanged reports after each layout pass what changed.
#pragma once

#include "platform/ui/controls/ContentControl.h"
#include "platform/ui/controls/ContentPresenter.h"
#include "platform/ui/controls/ScrollBar.h"

namespace Ostrel::UI {

class ScrollViewer;

class ScrollChangedEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    Vector ExtentDelta;
    Vector OffsetDelta;
    Vector ViewportDelta;
};

// Measures its child without limit in the directions it can scroll and places it at −Offset; the part
// outside its bounds is clipped. Inside a scroll viewer's template it reports extent and viewport to it.
class ScrollContentPresenter : public ContentPresenter {
    OSTREL_UI_OBJECT(ScrollContentPresenter, ContentPresenter)

public:
    static const StyledProperty<bool> CanHorizontallyScrollProperty;
    static const StyledProperty<bool> CanVerticallyScrollProperty;

    ScrollContentPresenter();
    ~ScrollContentPresenter() override;

    bool CanHorizontallyScroll() const;
    void SetCanHorizontallyScroll(bool v);
    bool CanVerticallyScroll() const;
    void SetCanVerticallyScroll(bool v);

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;
    void OnPointerWheelChanged(PointerWheelEventArgs& e) override;

private:
    ScrollViewer* Owner() const;
    void OnRequestBringIntoView(RequestBringIntoViewEventArgs& e);
};

class ScrollViewer : public ContentControl {
    OSTREL_UI_OBJECT(ScrollViewer, ContentControl)

public:
    static const StyledProperty<Vector> OffsetProperty;
    static const DirectProperty<ScrollViewer, Size> ExtentProperty;
    static const DirectProperty<ScrollViewer, Size> ViewportProperty;
    static const StyledProperty<ScrollBarVisibility> HorizontalScrollBarVisibilityProperty;
    static const StyledProperty<ScrollBarVisibility> VerticalScrollBarVisibilityProperty;
    // A descendant that takes the keyboard focus is scrolled into view.
    static const StyledProperty<bool> BringIntoViewOnFocusChangeProperty;
    // Bubbles; raised after the layout pass in which the extent, offset or viewport changed.
    static const RoutedEvent<ScrollChangedEventArgs> ScrollChangedEvent;

    // How far one line and one wheel notch move.
    static constexpr double LineSize = 16;
    static constexpr double WheelStep = 50;

    ScrollViewer();
    ~ScrollViewer() override;

    Vector Offset() const;
    // Kept within 0..ScrollBarMaximum (infinities go to the ends).
    void SetOffset(Vector offset);
    Size Extent() const { return m_extent; }
    Size Viewport() const { return m_viewport; }
    // The largest offset: Extent − Viewport, at least 0 in each direction.
    Vector ScrollBarMaximum() const;
    ScrollBarVisibility HorizontalScrollBarVisibility() const;
    void SetHorizontalScrollBarVisibility(ScrollBarVisibility v);
    ScrollBarVisibility VerticalScrollBarVisibility() const;
    void SetVerticalScrollBarVisibility(ScrollBarVisibility v);
    bool BringIntoViewOnFocusChange() const;
    void SetBringIntoViewOnFocusChange(bool v);

    void LineUp() { ScrollBy({0, -LineSize}); }
    void LineDown() { ScrollBy({0, LineSize}); }
    void LineLeft() { ScrollBy({-LineSize, 0}); }
    void LineRight() { ScrollBy({LineSize, 0}); }
    void PageUp() { ScrollBy({0, -m_viewport.Height}); }
    void PageDown() { ScrollBy({0, m_viewport.Height}); }
    void PageLeft() { ScrollBy({-m_viewport.Width, 0}); }
    void PageRight() { ScrollBy({m_viewport.Width, 0}); }
    // Left edge and top, and left edge and bottom.
    void ScrollToHome() { SetOffset({0, 0}); }
    void ScrollToEnd() { SetOffset({0, m_extent.Height}); }

    // The presenter of the template, once applied.
    ScrollContentPresenter* Presenter() const { return m_presenter; }
    // From the presenter after it arranged the content.
    void SetExtentAndViewport(Size extent, Size viewport);

protected:
    void OnApplyTemplate(const TemplateAppliedEventArgs& e) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
    void OnKeyDown(KeyEventArgs& e) override;

private:
    void ScrollBy(Vector by) { SetOffset(Offset() + by); }
    void UpdateScrollBars();
    void UpdatePresenterScrolling();
    void RaiseScrollChangedIfPending();

    Size m_extent;
    Size m_viewport;
    ScrollContentPresenter* m_presenter = nullptr;
    ScrollBar* m_horizontalBar = nullptr;
    ScrollBar* m_verticalBar = nullptr;
    Subscription m_horizontalBarChanged;
    Subscription m_verticalBarChanged;
    Subscription m_layoutUpdated;
    // What changed since ScrollChanged was last raised.
    Size m_reportedExtent;
    Size m_reportedViewport;
    Vector m_reportedOffset;
    bool m_updatingBars = false;
};

} // namespace Ostrel::UI
