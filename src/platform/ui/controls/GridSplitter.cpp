#include "platform/ui/controls/GridSplitter.h"

#include "platform/ui/controls/Grid.h"
#include "platform/ui/core/UIPropertyChangedEventArgs.h"
#include "platform/ui/media/DrawingContext.h"

#include <algorithm>
#include <cmath>

namespace Ostrel::UI {

constinit const StyledProperty<GridResizeDirection> GridSplitter::ResizeDirectionProperty{
    "ResizeDirection", Owner<GridSplitter>, GridResizeDirection::Auto};
constinit const StyledProperty<GridResizeBehavior> GridSplitter::ResizeBehaviorProperty{
    "ResizeBehavior", Owner<GridSplitter>, GridResizeBehavior::BasedOnAlignment};
constinit const StyledProperty<double> GridSplitter::KeyboardIncrementProperty{"KeyboardIncrement", Owner<GridSplitter>,
                                                                               10.0};
constinit const StyledProperty<double> GridSplitter::DragIncrementProperty{"DragIncrement", Owner<GridSplitter>, 1.0};

OSTREL_UI_OBJECT_IMPL(GridSplitter) {
    PropertyRegistry::Register(ResizeDirectionProperty, ResizeBehaviorProperty, KeyboardIncrementProperty,
                               DragIncrementProperty);
    FocusableProperty.OverrideDefaultValue(StaticType(), Value(true));
}

GridSplitter::GridSplitter() = default;
GridSplitter::~GridSplitter() = default;

Grid* GridSplitter::ParentGrid() const { return dynamic_cast<Grid*>(VisualParent()); }

GridResizeDirection GridSplitter::EffectiveResizeDirection() const {
    GridResizeDirection direction = ResizeDirection();
    if (direction != GridResizeDirection::Auto) return direction;
    if (HorizontalAlignment() != UI::HorizontalAlignment::Stretch) return GridResizeDirection::Columns;
    if (VerticalAlignment() != UI::VerticalAlignment::Stretch) return GridResizeDirection::Rows;
    return Bounds().Width <= Bounds().Height ? GridResizeDirection::Columns : GridResizeDirection::Rows;
}

GridResizeBehavior GridSplitter::EffectiveResizeBehavior() const {
    GridResizeBehavior behavior = ResizeBehavior();
    if (behavior != GridResizeBehavior::BasedOnAlignment) return behavior;
    if (EffectiveResizeDirection() == GridResizeDirection::Columns) {
        switch (HorizontalAlignment()) {
            case UI::HorizontalAlignment::Left: return GridResizeBehavior::PreviousAndCurrent;
            case UI::HorizontalAlignment::Right: return GridResizeBehavior::CurrentAndNext;
            default: return GridResizeBehavior::PreviousAndNext;
        }
    }
    switch (VerticalAlignment()) {
        case UI::VerticalAlignment::Top: return GridResizeBehavior::PreviousAndCurrent;
        case UI::VerticalAlignment::Bottom: return GridResizeBehavior::CurrentAndNext;
        default: return GridResizeBehavior::PreviousAndNext;
    }
}

std::optional<GridSplitter::Resize> GridSplitter::BeginResize() const {
    Grid* grid = ParentGrid();
    if (!grid) return std::nullopt;
    bool columns = EffectiveResizeDirection() == GridResizeDirection::Columns;
    int index = columns ? Grid::GetColumn(*this) : Grid::GetRow(*this);
    int first = index, second = index;
    switch (EffectiveResizeBehavior()) {
        case GridResizeBehavior::PreviousAndCurrent: first = index - 1; break;
        case GridResizeBehavior::CurrentAndNext: second = index + 1; break;
        default:
            first = index - 1;
            second = index + 1;
            break;
    }
    std::vector<std::shared_ptr<DefinitionBase>> definitions;
    if (columns)
        for (const auto& d : grid->ColumnDefinitions()) definitions.push_back(d);
    else
        for (const auto& d : grid->RowDefinitions()) definitions.push_back(d);
    if (first < 0 || second >= int(definitions.size())) return std::nullopt;
    Resize r;
    r.First = definitions[size_t(first)];
    r.Second = definitions[size_t(second)];
    r.FirstStart = r.First->ActualLength();
    r.SecondStart = r.Second->ActualLength();
    for (const auto& d : definitions) r.Saved.emplace_back(d, d->Length());
    return r;
}

namespace {

void SetDefinitionLength(DefinitionBase& definition, GridLength length) {
    if (auto* column = dynamic_cast<ColumnDefinition*>(&definition))
        column->SetWidth(length);
    else if (auto* row = dynamic_cast<RowDefinition*>(&definition))
        row->SetHeight(length);
}

} // namespace

void GridSplitter::MoveBy(const Resize& r, double delta) {
    // Both definitions stay within their limits (and never below zero).
    double low = std::max(std::max(r.First->MinLength(), 0.0) - r.FirstStart, r.SecondStart - r.Second->MaxLength());
    double high = std::min(r.First->MaxLength() - r.FirstStart, r.SecondStart - std::max(r.Second->MinLength(), 0.0));
    if (low > high) return;
    delta = std::clamp(delta, low, high);
    double first = r.FirstStart + delta, second = r.SecondStart - delta;
    bool firstStar = r.First->Length().IsStar(), secondStar = r.Second->Length().IsStar();
    if (firstStar && secondStar) {
        // Stars weighted by size: the unit becomes one, so every other star keeps its size.
        for (const auto& [definition, length] : r.Saved) {
            if (!definition->Length().IsStar()) continue;
            double size = definition == r.First ? first : definition == r.Second ? second : definition->ActualLength();
            SetDefinitionLength(*definition, GridLength::Star(size));
        }
        return;
    }
    if (!firstStar) SetDefinitionLength(*r.First, GridLength(first));
    if (!secondStar) SetDefinitionLength(*r.Second, GridLength(second));
}

void GridSplitter::OnPointerPressed(PointerPressedEventArgs& e) {
    TemplatedControl::OnPointerPressed(e);
    if (e.Handled || !e.GetCurrentPoint(this).Properties.IsLeftButtonPressed) return;
    Grid* grid = ParentGrid();
    auto resize = BeginResize();
    if (!grid || !resize) return;
    resize->PointerStart = e.GetPosition(grid);
    m_drag = std::move(resize);
    e.Pointer->Capture(this);
    e.Handled = true;
}

void GridSplitter::OnPointerMoved(PointerEventArgs& e) {
    TemplatedControl::OnPointerMoved(e);
    Grid* grid = ParentGrid();
    if (!m_drag || !grid) return;
    Point at = e.GetPosition(grid);
    bool columns = EffectiveResizeDirection() == GridResizeDirection::Columns;
    double delta = columns ? at.X - m_drag->PointerStart.X : at.Y - m_drag->PointerStart.Y;
    double step = DragIncrement();
    if (step > 0) delta = std::round(delta / step) * step;
    MoveBy(*m_drag, delta);
    e.Handled = true;
}

void GridSplitter::OnPointerReleased(PointerReleasedEventArgs& e) {
    TemplatedControl::OnPointerReleased(e);
    if (!m_drag) return;
    m_drag.reset();
    e.Pointer->Capture(nullptr);
    e.Handled = true;
}

void GridSplitter::OnPointerCaptureLost(PointerCaptureLostEventArgs& e) {
    TemplatedControl::OnPointerCaptureLost(e);
    m_drag.reset();
}

void GridSplitter::OnKeyDown(KeyEventArgs& e) {
    TemplatedControl::OnKeyDown(e);
    if (e.Handled) return;
    if (e.Key == Key::Escape && m_drag) {
        for (const auto& [definition, length] : m_drag->Saved) SetDefinitionLength(*definition, length);
        m_drag.reset();
        e.Handled = true;
        return;
    }
    bool columns = EffectiveResizeDirection() == GridResizeDirection::Columns;
    double step = KeyboardIncrement();
    double delta = 0;
    if (columns && e.Key == Key::Left) delta = -step;
    if (columns && e.Key == Key::Right) delta = step;
    if (!columns && e.Key == Key::Up) delta = -step;
    if (!columns && e.Key == Key::Down) delta = step;
    if (delta == 0 || m_drag) return;
    if (auto resize = BeginResize()) {
        MoveBy(*resize, delta);
        e.Handled = true;
    }
}

void GridSplitter::Render(DrawingContext& context) {
    if (TemplateRoot()) return;
    if (auto background = Background()) context.DrawRectangle(background.get(), nullptr, Rect(Bounds().GetSize()));
}

void GridSplitter::UpdateCursor() {
    // A resize cursor along the splitter's axis unless a view or style sets its own.
    auto type = EffectiveResizeDirection() == GridResizeDirection::Columns ? StandardCursorType::SizeWestEast
                                                                           : StandardCursorType::SizeNorthSouth;
    SetValue(CursorProperty, std::make_shared<UI::Cursor>(type), BindingPriority::Template);
}

void GridSplitter::OnAttachedToVisualTree(const VisualTreeAttachmentEventArgs& e) {
    TemplatedControl::OnAttachedToVisualTree(e);
    UpdateCursor();
}

void GridSplitter::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    TemplatedControl::OnPropertyChanged(change);
    const Property& p = change.Property;
    if (&p == &BackgroundProperty) InvalidateVisual();
    if (&p == &ResizeDirectionProperty || &p == &HorizontalAlignmentProperty || &p == &VerticalAlignmentProperty ||
        (&p == &BoundsProperty && ResizeDirection() == GridResizeDirection::Auto))
        UpdateCursor();
}

GridResizeDirection GridSplitter::ResizeDirection() const { return GetValue(ResizeDirectionProperty); }
void GridSplitter::SetResizeDirection(GridResizeDirection direction) { SetValue(ResizeDirectionProperty, direction); }
GridResizeBehavior GridSplitter::ResizeBehavior() const { return GetValue(ResizeBehaviorProperty); }
void GridSplitter::SetResizeBehavior(GridResizeBehavior behavior) { SetValue(ResizeBehaviorProperty, behavior); }
double GridSplitter::KeyboardIncrement() const { return GetValue(KeyboardIncrementProperty); }
void GridSplitter::SetKeyboardIncrement(double increment) { SetValue(KeyboardIncrementProperty, increment); }
double GridSplitter::DragIncrement() const { return GetValue(DragIncrementProperty); }
void GridSplitter::SetDragIncrement(double increment) { SetValue(DragIncrementProperty, increment); }

} // namespace Ostrel::UI
