#include "model/RenderConfig.h"

#include <atomic>

namespace Ostrel::Vaz {

namespace {
std::atomic<bool> g_drawCaches{false};
std::atomic<bool> g_drawObjectSizes{false};
std::atomic<bool> g_clipAntialias{true};
} // namespace

bool RenderConfig::DrawCaches() { return g_drawCaches.load(std::memory_order_relaxed); }
void RenderConfig::SetDrawCaches(bool value) { g_drawCaches.store(value, std::memory_order_relaxed); }
bool RenderConfig::IsDrawObjectSizes() { return g_drawObjectSizes.load(std::memory_order_relaxed); }
void RenderConfig::SetIsDrawObjectSizes(bool value) { g_drawObjectSizes.store(value, std::memory_order_relaxed); }
bool RenderConfig::IsClipAntialiasEnabled() { return g_clipAntialias.load(std::memory_order_relaxed); }
void RenderConfig::SetIsClipAntialiasEnabled(bool value) { g_clipAntialias.store(value, std::memory_order_relaxed); }

} // namespace Ostrel::Vaz
