// Slider: a range control whose value the user sets by dragging the thumb of its Track ("PART_Track"),
// pressing on the track (the value jumps there and follows the pointer until the release), clicking its
// page buttons, or with the arrow, page, Home and End keys. With IsSnapToTickEnabled the value the user sets
// lands on a multiple of TickFrequency from Minimum.
#pragma once

#include "platform/ui/controls/RangeBase.h"
#include "platform/ui/controls/StackPanel.h"

namespace Ostrel::UI {

class Track;

class Slider : public RangeBase {
    OSTREL_UI_OBJECT(Slider, RangeBase)

public:
    static const StyledProperty<UI::Orientation> OrientationProperty;
    static const StyledProperty<bool> IsDirectionReversedProperty;
    static const StyledProperty<double> TickFrequencyProperty;
    static const StyledProperty<bool> IsSnapToTickEnabledProperty;

    Slider();
    ~Slider() override;

    UI::Orientation Orientation() const;
    void SetOrientation(UI::Orientation o);
    bool IsDirectionReversed() const;
    void SetIsDirectionReversed(bool v);
    double TickFrequency() const;
    void SetTickFrequency(double v);
    bool IsSnapToTickEnabled() const;
    void SetIsSnapToTickEnabled(bool v);

    Track* GetTrack() const { return m_track; }

protected:
    void OnApplyTemplate(const TemplateAppliedEventArgs& e) override;
    void OnKeyDown(KeyEventArgs& e) override;
    void OnPointerMoved(PointerEventArgs& e) override;
    void OnPointerReleased(PointerReleasedEventArgs& e) override;
    void OnPointerCaptureLost(PointerCaptureLostEventArgs& e) override;

private:
    void OnTrackPressed(PointerPressedEventArgs& e);
    // Sets the value as the user chose it (snapped to ticks when asked).
    void SetUserValue(double value);
    double Snap(double value) const;

    Track* m_track = nullptr;
    bool m_dragging = false;
};

} // namespace Ostrel::UI
