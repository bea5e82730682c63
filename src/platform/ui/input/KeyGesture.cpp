#include "platform/ui/input/KeyGesture.h"

#include "platform/ui/core/Type.h"

namespace Ostrel::UI {

std::string KeyGesture::ToString() const {
    if (Key == UI::Key::None) return {};
    std::string text;
    auto has = [this](UI::KeyModifiers m) { return (KeyModifiers & m) == m; };
    if (has(UI::KeyModifiers::Control)) text += "Ctrl+";
    if (has(UI::KeyModifiers::Shift)) text += "Shift+";
    if (has(UI::KeyModifiers::Alt)) text += "Alt+";
    if (has(UI::KeyModifiers::Meta)) text += "Meta+";
    std::string name = Type::Of<UI::Key>().EnumName(static_cast<std::int64_t>(Key));
    if (name.size() == 2 && name[0] == 'D' && name[1] >= '0' && name[1] <= '9') name.erase(0, 1);
    return text + name;
}

} // namespace Ostrel::UI
