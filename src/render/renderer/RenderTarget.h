#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gfx/SKColor.h"
#include "model/Paint.h"
#include "render/ViewPort.h"

namespace gfx {
class SKCanvas;
class SKDocument;
class SKImage;
class SKSurface;
} // namespace gfx

namespace Ostrel::Rendering {

class DrawingSession;

// What kind of intermediate image a target renders: effect targets draw a layer's shadows or blur source.
enum class VazEffectType : std::uint8_t { Shadow = 0, InnerShadow = 1, Blur = 2 };

// What the renderer draws on: a canvas with its view port, the one Paint and drawing session of the
// target, and its tint. Render thread only.
class IRenderTarget {
public:
    virtual ~IRenderTarget() = default;
    virtual gfx::SKCanvas* Canvas() = 0;
    virtual Rendering::ViewPort& ViewPort() = 0;
    // The surface drawn on; null for targets without one (PDF pages).
    virtual gfx::SKSurface* Surface() = 0;
    virtual bool IsGpu() const { return false; }
    // The canvas's own target: the renderer's time budget and node caches apply only there.
    virtual bool IsMainTarget() const { return false; }

    Vaz::Paint& Paint() { return m_paint; }
    std::optional<VazEffectType> EffectType() const { return m_effectType; }
    void SetEffectType(std::optional<VazEffectType> type) { m_effectType = type; }
    // Everything drawn takes this colour's red, green and blue while set (tinted groups and instances).
    std::optional<gfx::SKColor> TintColor() const { return m_tintColor; }
    void SetTintColor(std::optional<gfx::SKColor> tint) { m_tintColor = tint; }
    bool IsHighQuality() const { return m_isHighQuality; }
    void SetIsHighQuality(bool value) { m_isHighQuality = value; }

    // The target's session, opened for a layer with its render transform (none: the canvas as it is).
    // The same object every time; the caller ends it with DrawingSession::Close.
    DrawingSession& Session(const gfx::SKMatrix* renderTransform);

protected:
    IRenderTarget();

private:
    Vaz::Paint m_paint;
    std::shared_ptr<DrawingSession> m_session;
    std::optional<VazEffectType> m_effectType;
    std::optional<gfx::SKColor> m_tintColor;
    bool m_isHighQuality = false;
};

// A target over a raster surface of its own: raster caches, snapshots, pixel previews, benchmarks. The
// size is clamped proportionally so that the larger side stays within maxSize.
class CacheRenderTarget : public IRenderTarget {
public:
    CacheRenderTarget(int maxSize, float width, float height, float scale);
    ~CacheRenderTarget() override;

    gfx::SKCanvas* Canvas() override;
    Rendering::ViewPort& ViewPort() override { return *m_viewPort; }
    gfx::SKSurface* Surface() override { return m_surface.get(); }
    int PixelWidth() const { return m_pixelWidth; }
    int PixelHeight() const { return m_pixelHeight; }
    // A copy of what is drawn so far; null without a surface.
    std::shared_ptr<const gfx::SKImage> Snapshot();
    // Lets the surface go; the target draws nothing afterwards.
    void Dispose() { m_surface.reset(); }

private:
    std::unique_ptr<Rendering::ViewPort> m_viewPort;
    std::shared_ptr<gfx::SKSurface> m_surface;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
};

// A target over one page of a PDF document being written. Export quality; no surface.
class PdfRenderTarget final : public IRenderTarget {
public:
    // Begins a page of width × height points on document (which outlives the target).
    PdfRenderTarget(gfx::SKDocument& document, float width, float height);
    ~PdfRenderTarget() override;

    gfx::SKCanvas* Canvas() override { return m_canvas; }
    Rendering::ViewPort& ViewPort() override { return *m_viewPort; }
    gfx::SKSurface* Surface() override { return nullptr; }
    // Ends the page (also done by the destructor).
    void EndPage();

private:
    gfx::SKDocument& m_document;
    gfx::SKCanvas* m_canvas;
    std::unique_ptr<Rendering::ViewPort> m_viewPort;
    bool m_ended = false;
};

// The canvas control's target: the surface and canvas of the current frame's lease, replaced every frame.
class MainRenderTarget final : public IRenderTarget {
public:
    explicit MainRenderTarget(std::shared_ptr<Rendering::ViewPort> viewPort);

    gfx::SKCanvas* Canvas() override { return m_canvas; }
    Rendering::ViewPort& ViewPort() override { return *m_viewPort; }
    gfx::SKSurface* Surface() override { return m_surface; }
    bool IsMainTarget() const override { return true; }

    const std::shared_ptr<Rendering::ViewPort>& ViewPortPtr() const { return m_viewPort; }
    void SetViewPort(std::shared_ptr<Rendering::ViewPort> viewPort) { m_viewPort = std::move(viewPort); }
    int PixelWidth() const { return static_cast<int>(m_viewPort->Width()); }
    int PixelHeight() const { return static_cast<int>(m_viewPort->Height()); }
    // The lease of the frame being drawn; both null between frames.
    void SetFrame(gfx::SKSurface* surface, gfx::SKCanvas* canvas) {
        m_surface = surface;
        m_canvas = canvas;
    }

private:
    std::shared_ptr<Rendering::ViewPort> m_viewPort;
    gfx::SKSurface* m_surface = nullptr;
    gfx::SKCanvas* m_canvas = nullptr;
};

} // namespace Ostrel::Rendering
