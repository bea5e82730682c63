#include "app/entry/StartView.h"

#include "platform/ui/controls/Border.h"
#include "platform/ui/controls/StackPanel.h"

namespace Ostrel {

namespace {

using namespace UI;

std::shared_ptr<Border> Slot(const char* name, double width, double height, std::uint32_t background, bool shadow) {
    auto slot = std::make_shared<Border>();
    slot->SetName(name);
    slot->SetWidth(width);
    slot->SetHeight(height);
    slot->SetBackground(std::make_shared<SolidColorBrush>(Color::FromArgb(background)));
    slot->SetCornerRadius(CornerRadius(6));
    if (shadow) slot->SetBoxShadow(BoxShadows::Parse("0 0 4 0 #33000000"));
    slot->SetFocusable(true);
    return slot;
}

} // namespace

std::shared_ptr<Control> BuildStartView(std::shared_ptr<Control> canvas) {
    auto root = std::make_shared<Border>();
    root->SetBackground(std::make_shared<SolidColorBrush>(Color::FromArgb(0xFFF2F2F2)));
    root->SetPadding(Thickness(12));

    auto column = std::make_shared<StackPanel>();
    column->SetSpacing(12);
    auto row = std::make_shared<StackPanel>();
    row->SetOrientation(Orientation::Horizontal);
    row->SetSpacing(12);
    auto canvasSlot = Slot("Canvas", 740, 700, 0xFFE5E5E5, false);
    if (canvas) {
        canvasSlot->SetValue(UI::Visual::ClipToBoundsProperty, true);
        canvasSlot->SetChild(canvas);
    }
    row->Children().AddRange(
        {Slot("LeftPanel", 240, 700, 0xFFFFFFFF, true), canvasSlot, Slot("RightPanel", 240, 700, 0xFFFFFFFF, true)});
    column->Children().AddRange({Slot("TopBar", 1256, 48, 0xFFFFFFFF, true), row});
    root->SetChild(column);
    return root;
}

} // namespace Ostrel
