#include "render/renderer/RenderTarget.h"

#include <algorithm>
#include <cmath>

#include "gfx/SKCanvas.h"
#include "gfx/SKDocument.h"
#include "gfx/SKImage.h"
#include "gfx/SKSurface.h"
#include "model/RenderConfig.h"
#include "render/drawing/DrawingSession.h"

namespace Ostrel::Rendering {

IRenderTarget::IRenderTarget() {
    m_paint.Fill().SetIsAntialias(Vaz::RenderConfig::IsAntialiasEnabled());
    m_paint.Stroke().SetIsAntialias(Vaz::RenderConfig::IsAntialiasEnabled());
}

DrawingSession& IRenderTarget::Session(const gfx::SKMatrix* renderTransform) {
    if (!m_session) m_session = std::make_shared<DrawingSession>(*this);
    m_session->Open(renderTransform);
    return *m_session;
}

CacheRenderTarget::CacheRenderTarget(int maxSize, float width, float height, float scale) {
    float w = std::max(width, 0.0f), h = std::max(height, 0.0f);
    const float larger = std::max(w, h);
    if (maxSize > 0 && larger > static_cast<float>(maxSize)) {
        const float factor = static_cast<float>(maxSize) / larger;
        w *= factor;
        h *= factor;
    }
    m_pixelWidth = static_cast<int>(std::ceil(w));
    m_pixelHeight = static_cast<int>(std::ceil(h));
    m_viewPort = std::make_unique<Rendering::ViewPort>(w, h, scale);
    if (m_pixelWidth > 0 && m_pixelHeight > 0) {
        m_surface = gfx::SKSurface::Create(m_pixelWidth, m_pixelHeight);
        if (m_surface) m_surface->Canvas()->Clear(gfx::SKColor(0));
    }
}

CacheRenderTarget::~CacheRenderTarget() = default;

gfx::SKCanvas* CacheRenderTarget::Canvas() { return m_surface ? m_surface->Canvas() : nullptr; }

std::shared_ptr<const gfx::SKImage> CacheRenderTarget::Snapshot() {
    return m_surface ? m_surface->Snapshot() : nullptr;
}

PdfRenderTarget::PdfRenderTarget(gfx::SKDocument& document, float width, float height)
    : m_document(document),
      m_canvas(document.BeginPage(width, height)),
      m_viewPort(std::make_unique<Rendering::ViewPort>(width, height, 1.0f)) {
    m_viewPort->SetRenderMode(RenderMode::Export);
    SetIsHighQuality(true);
}

PdfRenderTarget::~PdfRenderTarget() { EndPage(); }

void PdfRenderTarget::EndPage() {
    if (m_ended) return;
    m_ended = true;
    m_document.EndPage();
}

MainRenderTarget::MainRenderTarget(std::shared_ptr<Rendering::ViewPort> viewPort) : m_viewPort(std::move(viewPort)) {}

} // namespace Ostrel::Rendering
