#pragma once

#include <functional>

namespace Ostrel::Rendering {

// Keeps the display scale every pixel computation of the canvas uses (the render configuration's RenderScale):
// the window's render scaling times the user's interface scale (the "AppScale" setting). UI thread only; the
// render thread reads RenderScale.
class Dpi {
public:
    Dpi() = delete;

    // The window's render scaling (from the main window or the canvas's measure pass), then UpdateScale.
    static void SetScreenScaling(float scaling);
    // The user's interface scale (when "AppScale" changes), then UpdateScale.
    static void SetSettingsScale(float scale);
    static float SettingsScale();
    // Called when the scale changed (the cursors are rebuilt for it).
    static void SetScaleChanged(std::function<void()> changed);

    // RenderScale ← SettingsScale × ScreenScaling unless they already agree within 0.001. True when it changed.
    static bool UpdateScale();
};

} // namespace Ostrel::Rendering
