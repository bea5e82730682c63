// Forward declarations of the renderer's types, for headers that only name them.
#pragma once

#include <cstdint>

namespace Ostrel::Rendering {

class IRenderService;
class ViewPort;
class ViewPortPaddingManager;
struct ViewPortState;

enum class RenderMode : std::uint8_t;

} // namespace Ostrel::Rendering
