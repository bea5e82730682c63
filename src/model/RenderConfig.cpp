#include "model/RenderConfig.h"

#include <unistd.h>
#include <atomic>
#include <cmath>
#include <fstream>
#include <string>

namespace Ostrel::Vaz {

namespace {

std::atomic<bool> g_drawCaches{false};
std::atomic<bool> g_renderingDisabled{false};
std::atomic<bool> g_drawObjectSizes{false};
std::atomic<bool> g_textEditorHints{false};
std::atomic<bool> g_previousFrameCache{true};
std::atomic<bool> g_complexNodeCache{true};
std::atomic<bool> g_blending{true};
std::atomic<bool> g_effects{true};
std::atomic<bool> g_antialias{true};
std::atomic<bool> g_clipAntialias{true};
std::atomic<bool> g_subpixelText{true};
std::atomic<bool> g_autoHinting{false};
std::atomic<bool> g_lcdText{false};
std::atomic<bool> g_proMotion{true};
std::atomic<bool> g_highestBitmapQuality{false};
std::atomic<float> g_renderScale{1};
std::atomic<float> g_screenScaling{1};
std::atomic<std::int64_t> g_lastFrameCacheClear{0}; // system-clock ticks; 0 when never
std::atomic<bool> g_lastFrameCacheClearSet{false};

bool Load(const std::atomic<bool>& flag) { return flag.load(std::memory_order_relaxed); }
void Store(std::atomic<bool>& flag, bool value) { flag.store(value, std::memory_order_relaxed); }

// The memory limit of the process's control group, when one is set.
std::optional<std::uint64_t> GroupLimit() {
    for (const char* file : {"/sys/fs/cgroup/memory.max", "/sys/fs/cgroup/memory/memory.limit_in_bytes"}) {
        std::ifstream in(file);
        std::string text;
        if (!(in >> text) || text == "max") continue;
        try {
            return std::stoull(text);
        } catch (...) {
        }
    }
    return std::nullopt;
}

} // namespace

RenderMemoryTier RenderMemoryTier::ForMemory(std::uint64_t physicalBytes) {
    RenderMemoryTier t;
    double megabytes = static_cast<double>(physicalBytes / 1048576);
    t.RamGigabytes = static_cast<std::int32_t>(std::nearbyint(megabytes / 1024));
    t.MemoryTier = t.RamGigabytes < 8 ? 2 : t.RamGigabytes < 64 ? 4 : 8;
    t.CacheBudgetBytes = static_cast<std::int64_t>(t.MemoryTier) * 256 * 1024 * 1024;
    t.MaxTextureSide = t.MemoryTier < 4 ? 4096 : 8192;
    t.MaxCachePixels = t.MaxTextureSide * t.MaxTextureSide;
    t.GpuResourceLimitBytes = t.CacheBudgetBytes / 2;
    return t;
}

std::uint64_t RenderConfig::AvailableMemoryBytes() {
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGE_SIZE);
    std::uint64_t physical =
        pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) : 0;
    auto limit = GroupLimit();
    return limit && *limit < physical ? *limit : physical;
}

const RenderMemoryTier& RenderConfig::Memory() {
    static const RenderMemoryTier memory = RenderMemoryTier::ForMemory(AvailableMemoryBytes());
    return memory;
}

std::int32_t RenderConfig::TargetFps() { return IsProMotion() ? 120 : 60; }
std::int32_t RenderConfig::FrameTimeLimitMs() { return 1000 / TargetFps(); }
bool RenderConfig::IsProMotion() { return Load(g_proMotion); }
void RenderConfig::SetIsProMotion(bool value) { Store(g_proMotion, value); }

float RenderConfig::RenderScale() { return g_renderScale.load(std::memory_order_relaxed); }
void RenderConfig::SetRenderScale(float value) { g_renderScale.store(value, std::memory_order_relaxed); }
float RenderConfig::ScreenScaling() { return g_screenScaling.load(std::memory_order_relaxed); }
void RenderConfig::SetScreenScaling(float value) { g_screenScaling.store(value, std::memory_order_relaxed); }

gfx::SKFilterQuality RenderConfig::BitmapQuality() {
    return IsHighestBitmapRenderQuality() ? gfx::SKFilterQuality::High : gfx::SKFilterQuality::Low;
}
bool RenderConfig::IsHighestBitmapRenderQuality() { return Load(g_highestBitmapQuality); }
void RenderConfig::SetIsHighestBitmapRenderQuality(bool value) { Store(g_highestBitmapQuality, value); }

std::optional<std::chrono::system_clock::time_point> RenderConfig::LastFrameCacheClear() {
    if (!g_lastFrameCacheClearSet.load(std::memory_order_acquire)) return std::nullopt;
    return std::chrono::system_clock::time_point(
        std::chrono::system_clock::duration(g_lastFrameCacheClear.load(std::memory_order_relaxed)));
}
void RenderConfig::SetLastFrameCacheClear(std::chrono::system_clock::time_point value) {
    g_lastFrameCacheClear.store(value.time_since_epoch().count(), std::memory_order_relaxed);
    g_lastFrameCacheClearSet.store(true, std::memory_order_release);
}

bool RenderConfig::DrawCaches() { return Load(g_drawCaches); }
void RenderConfig::SetDrawCaches(bool value) { Store(g_drawCaches, value); }
bool RenderConfig::IsRenderingDisabled() { return Load(g_renderingDisabled); }
void RenderConfig::SetIsRenderingDisabled(bool value) { Store(g_renderingDisabled, value); }
bool RenderConfig::IsDrawObjectSizes() { return Load(g_drawObjectSizes); }
void RenderConfig::SetIsDrawObjectSizes(bool value) { Store(g_drawObjectSizes, value); }
bool RenderConfig::TextEditorHints() { return Load(g_textEditorHints); }
void RenderConfig::SetTextEditorHints(bool value) { Store(g_textEditorHints, value); }
bool RenderConfig::IsPreviousFrameCacheEnabled() { return Load(g_previousFrameCache); }
void RenderConfig::SetIsPreviousFrameCacheEnabled(bool value) { Store(g_previousFrameCache, value); }
bool RenderConfig::IsComplexNodeCacheEnabled() { return Load(g_complexNodeCache); }
void RenderConfig::SetIsComplexNodeCacheEnabled(bool value) { Store(g_complexNodeCache, value); }
bool RenderConfig::IsBlendingEnabled() { return Load(g_blending); }
void RenderConfig::SetIsBlendingEnabled(bool value) { Store(g_blending, value); }
bool RenderConfig::IsEffectsEnabled() { return Load(g_effects); }
void RenderConfig::SetIsEffectsEnabled(bool value) { Store(g_effects, value); }
bool RenderConfig::IsAntialiasEnabled() { return Load(g_antialias); }
void RenderConfig::SetIsAntialiasEnabled(bool value) { Store(g_antialias, value); }
bool RenderConfig::IsClipAntialiasEnabled() { return Load(g_clipAntialias); }
void RenderConfig::SetIsClipAntialiasEnabled(bool value) { Store(g_clipAntialias, value); }
bool RenderConfig::IsSubpixelTextEnabled() { return Load(g_subpixelText); }
void RenderConfig::SetIsSubpixelTextEnabled(bool value) { Store(g_subpixelText, value); }
bool RenderConfig::IsAutoHintingEnabled() { return Load(g_autoHinting); }
void RenderConfig::SetIsAutoHintingEnabled(bool value) { Store(g_autoHinting, value); }
bool RenderConfig::IsLcdTextRenderingEnabled() { return Load(g_lcdText); }
void RenderConfig::SetIsLcdTextRenderingEnabled(bool value) { Store(g_lcdText, value); }

} // namespace Ostrel::Vaz
