#pragma once

namespace Ostrel::Vaz {

// Render switches set from the debug panel and read while drawing. Safe from any thread.
class RenderConfig {
public:
    RenderConfig() = delete;

    // Layers tint the boxes of their raster caches. Off by default.
    static bool DrawCaches();
    static void SetDrawCaches(bool value);
    // Layers outline their boxes and bounds. Off by default.
    static bool IsDrawObjectSizes();
    static void SetIsDrawObjectSizes(bool value);
    // Clips by a box or path are anti-aliased. On by default.
    static bool IsClipAntialiasEnabled();
    static void SetIsClipAntialiasEnabled(bool value);
};

} // namespace Ostrel::Vaz
