#pragma once

#include <memory>

namespace Ostrel::UI {
class Control;
}

namespace Ostrel {

// What the main window shows until the editor's own views exist: the places of the top bar, the left
// panel, the canvas and the right panel, each able to take the keyboard focus. canvas, when given, fills
// the canvas's place.
std::shared_ptr<UI::Control> BuildStartView(std::shared_ptr<UI::Control> canvas = nullptr);

} // namespace Ostrel
