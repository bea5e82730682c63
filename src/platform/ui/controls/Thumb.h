// Thumb: the part a user drags (of a scroll bar, slider or splitter). Pressing it raises DragStarted, each
// move while pressed DragDelta with the move since the last one (in its parent's coordinates, so the thumb
// moving under the pointer does not count), and the release or a lost capture DragCompleted.
#pragma once

#include "platform/ui/controls/TemplatedControl.h"

#include <optional>

namespace Ostrel::UI {

class VectorEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    UI::Vector Vector;
};

class Thumb : public TemplatedControl {
    OSTREL_UI_OBJECT(Thumb, TemplatedControl)

public:
    // Bubble.
    static const RoutedEvent<VectorEventArgs> DragStartedEvent;
    static const RoutedEvent<VectorEventArgs> DragDeltaEvent;
    static const RoutedEvent<VectorEventArgs> DragCompletedEvent;

    Thumb();
    ~Thumb() override;

    bool IsDragging() const { return m_lastPoint.has_value(); }

protected:
    void OnPointerPressed(PointerPressedEventArgs& e) override;
    void OnPointerMoved(PointerEventArgs& e) override;
    void OnPointerReleased(PointerReleasedEventArgs& e) override;
    void OnPointerCaptureLost(PointerCaptureLostEventArgs& e) override;

private:
    Point PositionInParent(const PointerEventArgs& e) const;
    void EndDrag(Vector last);

    std::optional<Point> m_lastPoint;
    Point m_startPoint;
};

} // namespace Ostrel::UI
