#include "platform/ui/controls/DockPanel.h"

#include <algorithm>

namespace Ostrel::UI {

constinit const AttachedProperty<Dock> DockPanel::DockProperty{"Dock", Owner<DockPanel>, Dock::Left};
constinit const StyledProperty<bool> DockPanel::LastChildFillProperty{"LastChildFill", Owner<DockPanel>, true};

OSTREL_UI_OBJECT_IMPL(DockPanel) {
    PropertyRegistry::Register(DockProperty, LastChildFillProperty);
    AffectsParentMeasure(DockProperty, StaticType());
    LastChildFillProperty.AffectsArrange(StaticType());
}

Size DockPanel::MeasureOverride(Size availableSize) {
    double usedWidth = 0, usedHeight = 0, width = 0, height = 0;
    for (auto& child : Children()) {
        child->Measure(
            Size(std::max(0.0, availableSize.Width - usedWidth), std::max(0.0, availableSize.Height - usedHeight)));
        if (!child->IsVisible()) continue;
        Size d = child->DesiredSize();
        switch (GetDock(*child)) {
            case Dock::Left:
            case Dock::Right:
                height = std::max(height, usedHeight + d.Height);
                usedWidth += d.Width;
                break;
            case Dock::Top:
            case Dock::Bottom:
                width = std::max(width, usedWidth + d.Width);
                usedHeight += d.Height;
                break;
        }
    }
    return {std::max(width, usedWidth), std::max(height, usedHeight)};
}

Size DockPanel::ArrangeOverride(Size finalSize) {
    std::vector<Control*> visible;
    for (auto& child : Children())
        if (child->IsVisible()) visible.push_back(child.get());
    double left = 0, top = 0, right = 0, bottom = 0;
    bool fill = LastChildFill();
    for (size_t i = 0; i < visible.size(); ++i) {
        Control& child = *visible[i];
        Size d = child.DesiredSize();
        Rect room(left, top, std::max(0.0, finalSize.Width - left - right),
                  std::max(0.0, finalSize.Height - top - bottom));
        if (fill && i + 1 == visible.size()) {
            child.Arrange(room);
            break;
        }
        double w = std::min(d.Width, room.Width), h = std::min(d.Height, room.Height);
        switch (GetDock(child)) {
            case Dock::Left:
                child.Arrange(Rect(room.X, room.Y, w, room.Height));
                left += w;
                break;
            case Dock::Right:
                child.Arrange(Rect(room.Right() - w, room.Y, w, room.Height));
                right += w;
                break;
            case Dock::Top:
                child.Arrange(Rect(room.X, room.Y, room.Width, h));
                top += h;
                break;
            case Dock::Bottom:
                child.Arrange(Rect(room.X, room.Bottom() - h, room.Width, h));
                bottom += h;
                break;
        }
    }
    return finalSize;
}

bool DockPanel::LastChildFill() const { return GetValue(LastChildFillProperty); }
void DockPanel::SetLastChildFill(bool fill) { SetValue(LastChildFillProperty, fill); }

} // namespace Ostrel::UI
