#include "platform/ui/rendering/CompositionVisual.h"

#include "platform/ui/rendering/Compositor.h"
#include "platform/ui/rendering/SceneGraph.h"
#include "platform/ui/tree/Visual.h"

namespace Ostrel::UI {

void CompositionCustomVisualHandler::Invalidate() {
    if (!m_server) return;
    m_server->invalidatedAll = true;
    m_server->compositor->RequestFrame();
}

void CompositionCustomVisualHandler::Invalidate(const Rect& area) {
    if (!m_server) return;
    m_server->invalidated = m_server->invalidated.Union(area);
    m_server->compositor->RequestFrame();
}

void CompositionCustomVisualHandler::RegisterForNextAnimationFrameUpdate() {
    if (!m_server) return;
    m_server->animationRequested = true;
    m_server->compositor->RequestAnimationFrame();
}

Size CompositionCustomVisualHandler::EffectiveSize() const { return m_server ? m_server->size : Size(); }

std::chrono::steady_clock::time_point CompositionCustomVisualHandler::CompositionNow() const {
    return m_server ? m_server->compositor->Now() : std::chrono::steady_clock::now();
}

CompositionVisual::CompositionVisual(Compositor& compositor, std::shared_ptr<Detail::ServerCustomVisual> server)
    : m_compositor(compositor), m_server(std::move(server)) {}

CompositionVisual::~CompositionVisual() = default;

void CompositionVisual::SetOffset(Vector offset) {
    if (offset == m_offset) return;
    m_offset = offset;
    auto batch = std::make_unique<Detail::SceneBatch>();
    batch->customUpdates.push_back({m_server, offset, std::nullopt, std::nullopt});
    m_compositor.Commit(std::move(batch));
}

void CompositionVisual::SetSize(UI::Size size) {
    if (size == m_size) return;
    m_size = size;
    auto batch = std::make_unique<Detail::SceneBatch>();
    batch->customUpdates.push_back({m_server, std::nullopt, size, std::nullopt});
    m_compositor.Commit(std::move(batch));
}

CompositionCustomVisual::CompositionCustomVisual(Compositor& compositor,
                                                 std::shared_ptr<Detail::ServerCustomVisual> server)
    : CompositionVisual(compositor, std::move(server)) {}

void CompositionCustomVisual::SendHandlerMessage(Value message) {
    auto batch = std::make_unique<Detail::SceneBatch>();
    batch->customUpdates.push_back({Server(), std::nullopt, std::nullopt, std::move(message)});
    OwnerCompositor().Commit(std::move(batch));
}

void ElementComposition::SetElementChildVisual(Visual& element, std::shared_ptr<CompositionVisual> visual) {
    element.SetChildCompositionVisual(std::move(visual));
}

std::shared_ptr<CompositionVisual> ElementComposition::GetElementChildVisual(const Visual& element) {
    return element.ChildCompositionVisual();
}

} // namespace Ostrel::UI

namespace Ostrel::UI {

Compositor* ElementComposition::GetCompositor(const Visual& element) {
    return element.VisualRoot() ? element.VisualRoot()->GetCompositor() : nullptr;
}

} // namespace Ostrel::UI
