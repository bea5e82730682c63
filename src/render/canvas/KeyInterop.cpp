#include "render/canvas/KeyInterop.h"

namespace Ostrel::Rendering {

namespace {

// A run of consecutive keys mapped onto consecutive codes.
struct KeyRun {
    UI::Key first, last;
    std::int32_t code;
};

constexpr KeyRun Runs[] = {
    {UI::Key::Cancel, UI::Key::Cancel, 3},
    {UI::Key::Back, UI::Key::Tab, 8},
    {UI::Key::Clear, UI::Key::Return, 12},
    {UI::Key::Pause, UI::Key::KanaMode, 19},
    {UI::Key::JunjaMode, UI::Key::HanjaMode, 23},
    {UI::Key::Escape, UI::Key::Space, 27},
    {UI::Key::PageUp, UI::Key::Help, 33},
    {UI::Key::D0, UI::Key::D9, 48},
    {UI::Key::A, UI::Key::Apps, 65},
    {UI::Key::Sleep, UI::Key::Sleep, 95},
    {UI::Key::NumPad0, UI::Key::F24, 96},
    {UI::Key::NumLock, UI::Key::Scroll, 144},
    {UI::Key::LeftShift, UI::Key::LaunchApplication2, 160},
    {UI::Key::OemSemicolon, UI::Key::AbntC2, 186},
    {UI::Key::OemOpenBrackets, UI::Key::Oem8, 219},
    {UI::Key::OemBackslash, UI::Key::OemBackslash, 226},
    {UI::Key::ImeProcessed, UI::Key::ImeProcessed, 229},
    {UI::Key::OemAttn, UI::Key::OemClear, 240},
};

} // namespace

std::int32_t KeyInterop::ToVirtualKey(UI::Key key) {
    const auto value = static_cast<std::int32_t>(key);
    for (const KeyRun& run : Runs)
        if (value >= static_cast<std::int32_t>(run.first) && value <= static_cast<std::int32_t>(run.last))
            return run.code + value - static_cast<std::int32_t>(run.first);
    return 0;
}

} // namespace Ostrel::Rendering
