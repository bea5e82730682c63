#pragma once

#include <cstdint>
#include <string>

namespace Ostrel::Rendering {

// The input modifier bits of the canvas input records.
enum class KeyModifier : std::uint8_t { None = 0, Ctrl = 1, Shift = 2, Alt = 4, Win = 8 };

// Where the canvas delivers its input records: implemented by the editors' input service and registered by the
// composition root. Positions are canvas device pixels; buttons are 0 left, 1 middle or touch, 2 right; a key
// record holds the virtual-key code in its low 16 bits and the modifier bits in bits 16 to 23. Move, Press and
// Release run on the render thread, the rest on the UI thread.
class IInputService {
public:
    virtual ~IInputService() = default;

    // flags: (modifiers << 8) | 1, the low bit telling that the modifiers are valid.
    virtual void Move(std::int32_t flags, float x, float y) = 0;
    virtual void Press(std::int32_t button, KeyModifier modifiers, std::int32_t clickCount, float x, float y) = 0;
    virtual void Release(std::int32_t button, KeyModifier modifiers, std::int32_t clickCount, float x, float y) = 0;
    virtual void Scroll(KeyModifier modifiers, float deltaX, float deltaY) = 0;
    virtual void Swipe(float deltaX, float deltaY) = 0;
    virtual void Magnify(float delta) = 0;
    virtual void Rotate(float delta) = 0;
    // The pointer in window coordinates (and before mirroring, in right-to-left layouts).
    virtual void SetWindowPosition(float x, float y) = 0;
    // Whether the record was handled.
    virtual bool KeyDown(std::int32_t record) = 0;
    virtual bool KeyUp(std::int32_t record) = 0;
    virtual void TypeText(const std::string& text, std::int32_t flags) = 0;
    virtual void SetIsCanvasFocused(bool value) = 0;
};

} // namespace Ostrel::Rendering
