#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "gfx/SKFilterQuality.h"

namespace Ostrel::Vaz {

// The memory limits that follow from the machine's memory: one of three tiers.
struct RenderMemoryTier {
    // Physical memory in whole gigabytes (megabytes / 1024, rounded half to even).
    std::int32_t RamGigabytes = 0;
    // 2 below 8 GB, 4 below 64 GB, else 8.
    std::int32_t MemoryTier = 0;
    // MemoryTier × 256 MB: the raster cache pool's budget.
    std::int64_t CacheBudgetBytes = 0;
    // 4096 on tier 2, else 8192.
    std::int32_t MaxTextureSide = 0;
    std::int32_t MaxCachePixels = 0;
    // Half the cache budget: the GPU resource cache's limit.
    std::int64_t GpuResourceLimitBytes = 0;

    bool operator==(const RenderMemoryTier&) const = default;

    // The tier of a machine with this much memory.
    static RenderMemoryTier ForMemory(std::uint64_t physicalBytes);
};

// The static configuration of drawing: memory limits derived once from the machine, the frame time budget, the
// render scale, the bitmap filter quality and the switches the developer debug panel flips. Read on the render
// and UI threads without locks; the memory values are computed on first use.
class RenderConfig {
public:
    RenderConfig() = delete;

    // The memory this process can use: the machine's, or less under a control-group limit.
    static std::uint64_t AvailableMemoryBytes();
    static const RenderMemoryTier& Memory();
    static std::int32_t RamGigabytes() { return Memory().RamGigabytes; }
    static std::int32_t MemoryTier() { return Memory().MemoryTier; }
    static std::int64_t CacheBudgetBytes() { return Memory().CacheBudgetBytes; }
    static std::int32_t MaxTextureSide() { return Memory().MaxTextureSide; }
    static std::int32_t MaxCachePixels() { return Memory().MaxCachePixels; }
    static std::int64_t GpuResourceLimitBytes() { return Memory().GpuResourceLimitBytes; }

    // 120 frames a second with the high-frame-rate switch, else 60.
    static std::int32_t TargetFps();
    // 1000 / TargetFps in whole milliseconds: 8, or 16.
    static std::int32_t FrameTimeLimitMs();
    static bool IsProMotion();
    static void SetIsProMotion(bool value);

    // Application scale times ScreenScaling; 1 until the display scale is known.
    static float RenderScale();
    static void SetRenderScale(float value);
    // The window's render scaling; 1 until known.
    static float ScreenScaling();
    static void SetScreenScaling(float value);
    // Low, or High with the highest-quality switch.
    static gfx::SKFilterQuality BitmapQuality();
    static bool IsHighestBitmapRenderQuality();
    static void SetIsHighestBitmapRenderQuality(bool value);
    // When the rendered frame was last cleared; none before that.
    static std::optional<std::chrono::system_clock::time_point> LastFrameCacheClear();
    static void SetLastFrameCacheClear(std::chrono::system_clock::time_point value);

    // Layers tint the boxes of their raster caches. Off by default.
    static bool DrawCaches();
    static void SetDrawCaches(bool value);
    // Frames only clear the canvas. Off by default.
    static bool IsRenderingDisabled();
    static void SetIsRenderingDisabled(bool value);
    // Layers outline their boxes and bounds. Off by default.
    static bool IsDrawObjectSizes();
    static void SetIsDrawObjectSizes(bool value);
    // The text editor draws its hints. Off by default.
    static bool TextEditorHints();
    static void SetTextEditorHints(bool value);
    // The rendered frame is saved and reused. On by default.
    static bool IsPreviousFrameCacheEnabled();
    static void SetIsPreviousFrameCacheEnabled(bool value);
    // Node caches and the frame time limit are used. On by default.
    static bool IsComplexNodeCacheEnabled();
    static void SetIsComplexNodeCacheEnabled(bool value);
    // Offscreen layers for opacity, blending, tint and mask opacity. On by default.
    static bool IsBlendingEnabled();
    static void SetIsBlendingEnabled(bool value);
    // Blur effect caches are built. On by default.
    static bool IsEffectsEnabled();
    static void SetIsEffectsEnabled(bool value);
    // Default antialiasing of the paint. On by default.
    static bool IsAntialiasEnabled();
    static void SetIsAntialiasEnabled(bool value);
    // Clips by a box or path are anti-aliased. On by default.
    static bool IsClipAntialiasEnabled();
    static void SetIsClipAntialiasEnabled(bool value);
    // Subpixel text positioning. On by default.
    static bool IsSubpixelTextEnabled();
    static void SetIsSubpixelTextEnabled(bool value);
    // Automatic font hinting. Off by default.
    static bool IsAutoHintingEnabled();
    static void SetIsAutoHintingEnabled(bool value);
    // LCD text rendering. Off by default.
    static bool IsLcdTextRenderingEnabled();
    static void SetIsLcdTextRenderingEnabled(bool value);
};

} // namespace Ostrel::Vaz
