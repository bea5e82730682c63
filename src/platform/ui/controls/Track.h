// Track: lays out a thumb between a decrease and an increase button along its length so that the thumb's
// position shows Value within Minimum..Maximum; dragging the thumb sets Value. With a ViewportSize the
// thumb's length is the viewport's share of the whole (range + viewport), else the thumb's own size.
// Horizontal tracks run from the minimum at the left, vertical ones from the minimum at the bottom;
// IsDirectionReversed turns either round.
#pragma once

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/StackPanel.h"
#include "platform/ui/controls/Thumb.h"

namespace Ostrel::UI {

class Track : public Control {
    OSTREL_UI_OBJECT(Track, Control)

public:
    static const StyledProperty<double> MinimumProperty;
    static const StyledProperty<double> MaximumProperty;
    // Binds two-way by default.
    static const StyledProperty<double> ValueProperty;
    // NaN: the thumb keeps its own length.
    static const StyledProperty<double> ViewportSizeProperty;
    static const StyledProperty<UI::Orientation> OrientationProperty;
    static const StyledProperty<bool> IsDirectionReversedProperty;
    static const StyledProperty<std::shared_ptr<UI::Thumb>> ThumbProperty;
    static const StyledProperty<std::shared_ptr<Button>> DecreaseButtonProperty;
    static const StyledProperty<std::shared_ptr<Button>> IncreaseButtonProperty;

    Track();
    ~Track() override;

    double Minimum() const;
    void SetMinimum(double v);
    double Maximum() const;
    void SetMaximum(double v);
    double Value() const;
    void SetValue(double v);
    double ViewportSize() const;
    void SetViewportSize(double v);
    UI::Orientation Orientation() const;
    void SetOrientation(UI::Orientation o);
    bool IsDirectionReversed() const;
    void SetIsDirectionReversed(bool v);
    std::shared_ptr<UI::Thumb> Thumb() const;
    void SetThumb(std::shared_ptr<UI::Thumb> thumb);
    std::shared_ptr<Button> DecreaseButton() const;
    void SetDecreaseButton(std::shared_ptr<Button> button);
    std::shared_ptr<Button> IncreaseButton() const;
    void SetIncreaseButton(std::shared_ptr<Button> button);

    using Control::SetValue;

    // The change of Value for a move of the thumb by (dx, dy); 0 when the thumb cannot move.
    double ValueFromDistance(double dx, double dy) const;
    // The value at a point of the track (the thumb's centre put there), within the range.
    double ValueFromPoint(Point point) const;

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;

private:
    // Lengths along the track of the decrease part, the thumb and the increase part for a track length.
    struct Parts {
        double Decrease, Thumb, Increase;
    };
    Parts ComputeParts(double length) const;
    double ThumbLength(double length) const;
    // The minimum lies at the start (left or top).
    bool MinimumAtStart() const;
    void SwapChild(const UIPropertyChangedEventArgs& change);

    double m_dragStartValue = 0;
    Vector m_dragTotal;
};

} // namespace Ostrel::UI
