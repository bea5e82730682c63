// Composition visuals: scene-graph nodes that draw on the render thread themselves (the document canvas).
// The UI thread holds the visual; its handler lives on the render thread.
#pragma once

#include "platform/ui/core/Value.h"
#include "platform/ui/media/ICustomDrawOperation.h"
#include "platform/ui/media/Rect.h"

#include <chrono>
#include <memory>

namespace Ostrel::UI {

class Compositor;

namespace Detail {
struct ServerCustomVisual;
}

// Runs on the render thread: receives the UI thread's messages, animation-frame callbacks it asked for,
// and draws when the frame covers it.
class CompositionCustomVisualHandler {
public:
    virtual ~CompositionCustomVisualHandler() = default;
    // A message sent with CompositionCustomVisual::SendHandlerMessage, in the order sent.
    virtual void OnMessage(const Value& /*message*/) {}
    // Once per frame after RegisterForNextAnimationFrameUpdate was called.
    virtual void OnAnimationFrameUpdate() {}
    // Draws in the visual's coordinates (origin at its offset), clipped to what the frame redraws.
    virtual void OnRender(ImmediateDrawingContext& context) = 0;

protected:
    // Redraws the visual's area in the next frame.
    void Invalidate();
    void Invalidate(const Rect& area);
    // Calls OnAnimationFrameUpdate in the next frame (about 60 per second while asked for).
    void RegisterForNextAnimationFrameUpdate();
    // The visual's size as the UI thread last set it.
    Size EffectiveSize() const;
    // The compositor's clock.
    std::chrono::steady_clock::time_point CompositionNow() const;

private:
    friend class Compositor;
    Detail::ServerCustomVisual* m_server = nullptr;
};

// The UI thread's side of a composition visual.
class CompositionVisual {
public:
    virtual ~CompositionVisual();
    Compositor& OwnerCompositor() const { return m_compositor; }
    // Offset from the element it belongs to, and size, in device-independent units.
    Vector Offset() const { return m_offset; }
    void SetOffset(Vector offset);
    UI::Size Size() const { return m_size; }
    void SetSize(UI::Size size);
    const std::shared_ptr<Detail::ServerCustomVisual>& Server() const { return m_server; }

protected:
    CompositionVisual(Compositor& compositor, std::shared_ptr<Detail::ServerCustomVisual> server);

private:
    Compositor& m_compositor;
    std::shared_ptr<Detail::ServerCustomVisual> m_server;
    Vector m_offset;
    UI::Size m_size;
};

class CompositionCustomVisual final : public CompositionVisual {
public:
    CompositionCustomVisual(Compositor& compositor, std::shared_ptr<Detail::ServerCustomVisual> server);
    // Delivers message to the handler's OnMessage on the render thread, after the changes made before.
    void SendHandlerMessage(Value message);
};

class Visual;

// Attaches composition visuals to elements.
class ElementComposition {
public:
    // The visual is drawn above the element's own content; null removes it.
    static void SetElementChildVisual(Visual& element, std::shared_ptr<CompositionVisual> visual);
    static std::shared_ptr<CompositionVisual> GetElementChildVisual(const Visual& element);
    // The compositor of the element's window, or null when it is not in one.
    static Compositor* GetCompositor(const Visual& element);
};

} // namespace Ostrel::UI
