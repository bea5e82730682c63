#include "platform/ui/input/Clipboard.h"

namespace Ostrel::UI {

namespace {
std::shared_ptr<IClipboard>& CurrentClipboard() {
    static std::shared_ptr<IClipboard> clipboard;
    return clipboard;
}
} // namespace

std::shared_ptr<IClipboard> Clipboard::Current() {
    auto& clipboard = CurrentClipboard();
    if (!clipboard) clipboard = std::make_shared<InMemoryClipboard>();
    return clipboard;
}

void Clipboard::SetCurrent(std::shared_ptr<IClipboard> clipboard) { CurrentClipboard() = std::move(clipboard); }

} // namespace Ostrel::UI
