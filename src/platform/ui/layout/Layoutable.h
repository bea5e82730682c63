// Layoutable: measure and arrange. Measure asks what size an element wants (MeasureCore applies margin,
// explicit and min/max sizes and rounding around MeasureOverride); arrange places it (ArrangeCore applies
// margin, alignment, min/max and rounding around ArrangeOverride). Either core step may be overridden.
#pragma once

#include "platform/ui/media/Size.h"
#include "platform/ui/media/Thickness.h"
#include "platform/ui/tree/Visual.h"

#include <limits>
#include <optional>

namespace Ostrel::UI {

class LayoutManager;

enum class HorizontalAlignment : std::uint8_t { Stretch, Left, Center, Right };
OSTREL_UI_ENUM(HorizontalAlignment, Stretch, Left, Center, Right)
enum class VerticalAlignment : std::uint8_t { Stretch, Top, Center, Bottom };
OSTREL_UI_ENUM(VerticalAlignment, Stretch, Top, Center, Bottom)

class Layoutable : public Visual {
    OSTREL_UI_OBJECT(Layoutable, Visual)

public:
    // NaN: as the content wants.
    static const StyledProperty<double> WidthProperty;
    static const StyledProperty<double> HeightProperty;
    static const StyledProperty<double> MinWidthProperty;
    static const StyledProperty<double> MaxWidthProperty;
    static const StyledProperty<double> MinHeightProperty;
    static const StyledProperty<double> MaxHeightProperty;
    static const StyledProperty<Thickness> MarginProperty;
    static const StyledProperty<UI::HorizontalAlignment> HorizontalAlignmentProperty;
    static const StyledProperty<UI::VerticalAlignment> VerticalAlignmentProperty;
    // Sizes and positions snap to whole device pixels (rounded half to even); per element.
    static const StyledProperty<bool> UseLayoutRoundingProperty;

    Layoutable();
    ~Layoutable() override;

    double Width() const;
    void SetWidth(double v);
    double Height() const;
    void SetHeight(double v);
    double MinWidth() const;
    double MaxWidth() const;
    double MinHeight() const;
    double MaxHeight() const;
    Thickness Margin() const;
    void SetMargin(Thickness v);
    UI::HorizontalAlignment HorizontalAlignment() const;
    UI::VerticalAlignment VerticalAlignment() const;
    bool UseLayoutRounding() const;

    // The size the last measure asked for, margins included.
    Size DesiredSize() const { return m_desiredSize; }
    bool IsMeasureValid() const { return m_measureValid; }
    bool IsArrangeValid() const { return m_arrangeValid; }
    std::optional<Size> PreviousMeasure() const { return m_previousMeasure; }
    std::optional<Rect> PreviousArrange() const { return m_previousArrange; }

    // A NaN size is an InvalidOperationException; so is a measure result that is not finite.
    void Measure(Size availableSize);
    // A rectangle with NaN or infinite values is an InvalidOperationException.
    void Arrange(Rect rect);
    void InvalidateMeasure();
    void InvalidateArrange();
    // Raised after every layout pass of the element's window.
    Event<>& LayoutUpdated();
    void RaiseLayoutUpdated() { m_layoutUpdated.Raise(); }

    // The layout scale of the element's window (1 outside one).
    double LayoutScale() const;

protected:
    virtual Size MeasureCore(Size availableSize);
    virtual void ArrangeCore(Rect finalRect);
    // What the element wants within availableSize (its content; margins already taken off).
    virtual Size MeasureOverride(Size availableSize);
    // Places the content within finalSize; returns the size used.
    virtual Size ArrangeOverride(Size finalSize);
    // A child's desired size changed: re-measure unless measuring now.
    virtual void ChildDesiredSizeChanged(Layoutable& child);

    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
    void OnAttachedToVisualTree(const VisualTreeAttachmentEventArgs& e) override;
    void OnDetachedFromVisualTree(const VisualTreeAttachmentEventArgs& e) override;

private:
    friend class LayoutManager;
    Size m_desiredSize;
    std::optional<Size> m_previousMeasure;
    std::optional<Rect> m_previousArrange;
    bool m_measureValid = false;
    bool m_arrangeValid = false;
    bool m_measuring = false;
    bool m_inMeasureQueue = false;
    bool m_inArrangeQueue = false;
    LazyEvent<> m_layoutUpdated;
};

// Rounding and constraint helpers of layout.
class LayoutHelper {
public:
    // value on the grid of 1/scale units, rounded half to even.
    static double RoundLayoutValue(double value, double scale);
    // Up to the grid, unless already on it (within a rounding error).
    static double RoundLayoutValueUp(double value, double scale);
    static Size RoundLayoutSizeUp(Size size, double scale);
    static Thickness RoundLayoutThickness(const Thickness& t, double scale);
    // The size within the element's min/max and explicit width and height.
    static Size ApplyLayoutConstraints(const Layoutable& element, Size size);
    // Measure an element's child inside a padding and border: the size wanted plus both.
    static Size MeasureChild(Layoutable* child, Size availableSize, const Thickness& padding, const Thickness& border);
    static Size ArrangeChild(Layoutable* child, Size availableSize, const Thickness& padding, const Thickness& border);
};

// The minimum and maximum sizes of an element, explicit sizes included.
struct MinMax {
    double MinWidth, MaxWidth, MinHeight, MaxHeight;
    explicit MinMax(const Layoutable& element);
};

} // namespace Ostrel::UI
