#pragma once

#include "platform/ui/controls/GridLength.h"
#include "platform/ui/controls/TemplatedControl.h"

#include <optional>
#include <vector>

namespace Ostrel::UI {

class DefinitionBase;
class Grid;

enum class GridResizeDirection : std::uint8_t { Auto, Columns, Rows };
OSTREL_UI_ENUM(GridResizeDirection, Auto, Columns, Rows)
enum class GridResizeBehavior : std::uint8_t { BasedOnAlignment, CurrentAndNext, PreviousAndCurrent, PreviousAndNext };
OSTREL_UI_ENUM(GridResizeBehavior, BasedOnAlignment, CurrentAndNext, PreviousAndCurrent, PreviousAndNext)

// A handle in a Grid cell that resizes two columns (or rows) of its grid against each other: dragged with the
// pointer (in steps of DragIncrement; Escape during a drag puts the sizes back) or moved with the arrow keys
// (KeyboardIncrement). Neither definition leaves its minimum and maximum. Fixed and Auto definitions take
// the new size in units; when both are star definitions, every star definition of the grid becomes a star
// weighted by its current size, so that the others keep theirs. Which definitions: ResizeBehavior, and with
// BasedOnAlignment the splitter's alignment (left or top: the previous and its own; right or bottom: its own
// and the next; otherwise the two beside it). Without a template it draws its Background.
class GridSplitter : public TemplatedControl {
    OSTREL_UI_OBJECT(GridSplitter, TemplatedControl)

public:
    static const StyledProperty<GridResizeDirection> ResizeDirectionProperty;
    static const StyledProperty<GridResizeBehavior> ResizeBehaviorProperty;
    static const StyledProperty<double> KeyboardIncrementProperty;
    static const StyledProperty<double> DragIncrementProperty;

    GridSplitter();
    ~GridSplitter() override;

    GridResizeDirection ResizeDirection() const;
    void SetResizeDirection(GridResizeDirection direction);
    GridResizeBehavior ResizeBehavior() const;
    void SetResizeBehavior(GridResizeBehavior behavior);
    double KeyboardIncrement() const;
    void SetKeyboardIncrement(double increment);
    double DragIncrement() const;
    void SetDragIncrement(double increment);

    // The direction and behaviour in effect, Auto and BasedOnAlignment resolved.
    GridResizeDirection EffectiveResizeDirection() const;
    GridResizeBehavior EffectiveResizeBehavior() const;
    bool IsDragging() const { return m_drag.has_value(); }

    void Render(DrawingContext& context) override;

protected:
    void OnPointerPressed(PointerPressedEventArgs& e) override;
    void OnPointerMoved(PointerEventArgs& e) override;
    void OnPointerReleased(PointerReleasedEventArgs& e) override;
    void OnPointerCaptureLost(PointerCaptureLostEventArgs& e) override;
    void OnKeyDown(KeyEventArgs& e) override;
    void OnAttachedToVisualTree(const VisualTreeAttachmentEventArgs& e) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;

private:
    struct Resize {
        std::shared_ptr<DefinitionBase> First, Second;
        double FirstStart = 0, SecondStart = 0;
        // Every definition's length before the resize, to put back on Escape.
        std::vector<std::pair<std::shared_ptr<DefinitionBase>, GridLength>> Saved;
        Point PointerStart;
    };
    Grid* ParentGrid() const;
    std::optional<Resize> BeginResize() const;
    // Moves the boundary between the two definitions by delta from where the resize began.
    void MoveBy(const Resize& resize, double delta);
    void UpdateCursor();

    std::optional<Resize> m_drag;
};

} // namespace Ostrel::UI
