#include "render/snapshot/SnapshotService.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "app/logging/Logger.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKImage.h"
#include "gfx/SKPixmap.h"
#include "model/ILayersCollection.h"
#include "model/Layer.h"
#include "model/SliceLayer.h"
#include "render/ViewPort.h"
#include "render/imaging/SkiaImageExtensions.h"
#include "render/renderer/RenderTarget.h"
#include "render/renderer/Renderer.h"

namespace Ostrel::Rendering {

namespace {

// One decimal, ties to even.
double RoundToTenth(double value) { return std::nearbyint(value * 10) / 10; }

bool IsEmptyPixel(const gfx::SKPixmap& pixels, int x, int y) {
    if (pixels.BytesPerPixel() == 4) {
        std::uint32_t value;
        std::memcpy(&value, pixels.GetPixels(x, y), sizeof value);
        return value == 0;
    }
    return pixels.GetPixelColor(x, y).value == 0;
}

// A target of the image's pixel size at display scale 1.
std::unique_ptr<CacheRenderTarget> MakeTarget(int maxSize, int width, int height) {
    auto target =
        std::make_unique<CacheRenderTarget>(maxSize, static_cast<float>(width), static_cast<float>(height), 1.0f);
    target->SetEffectType(std::nullopt);
    target->SetIsHighQuality(true);
    return target;
}

} // namespace

SnapshotService::SnapshotService(std::shared_ptr<Renderer> renderer)
    : m_renderer(renderer ? std::move(renderer) : std::make_shared<Renderer>()) {}

SnapshotService::~SnapshotService() = default;

std::optional<gfx::SKSizeI> SnapshotService::ImageSize(const gfx::SKRect& bounds, double scale) {
    const double width = bounds.Width();
    const double height = bounds.Height();
    if (std::abs(width) < 0.1 || std::abs(height) < 0.1) return std::nullopt;
    return gfx::SKSizeI(static_cast<int>(std::ceil(RoundToTenth(width) * scale)),
                        static_cast<int>(std::ceil(RoundToTenth(height) * scale)));
}

std::shared_ptr<const gfx::SKImage> SnapshotService::GetSnapshot(Vaz::Layer& layer,
                                                                 const Vaz::SnapshotSettings& settings) {
    Vaz::Layer* layers[] = {&layer};
    return GetSnapshot(layers, settings);
}

std::shared_ptr<const gfx::SKImage> SnapshotService::GetSnapshot(std::span<Vaz::Layer* const> layers,
                                                                 const Vaz::SnapshotSettings& settings) {
    std::vector<Vaz::Layer*> nodes;
    std::optional<gfx::SKRect> bounds;
    for (Vaz::Layer* layer : layers) {
        if (!layer) continue;
        nodes.push_back(layer);
        const gfx::SKRect box = layer->GetBoundingBox(settings.BoundsType);
        bounds = bounds ? gfx::SKRect::Union(*bounds, box) : box;
    }
    if (!bounds) return nullptr;
    const auto size = ImageSize(*bounds, settings.Scale);
    if (!size || size->width <= 0 || size->height <= 0) return nullptr;

    // A lone slice shows everything under it: its parent's children, over its own background when it has one.
    gfx::SKColor background = settings.Background;
    bool paintBackground = false;
    bool trim = true;
    auto* slice = nodes.size() == 1 ? dynamic_cast<Vaz::SliceLayer*>(nodes.front()) : nullptr;
    Vaz::Layer* sliceParent = slice ? slice->ParentLayer() : nullptr;
    if (sliceParent) {
        nodes.clear();
        for (const auto& child : sliceParent->Layers())
            if (child) nodes.push_back(child.get());
        if (slice->HasLayerFlag(Vaz::LayerFlags::HasBackground)) {
            background = slice->BackgroundColor();
            paintBackground = true;
        }
        trim = slice->HasLayerFlag(Vaz::LayerFlags::Trim);
    } else {
        for (Vaz::Layer* layer : nodes) trim = trim && layer->HasLayerFlag(Vaz::LayerFlags::Trim);
    }

    auto target = MakeTarget(settings.MaxSize, size->width, size->height);
    if (!target->Canvas()) return nullptr;
    paintBackground = paintBackground || !trim;
    if (paintBackground) target->Canvas()->Clear(background);

    ViewPort& viewport = target->ViewPort();
    const gfx::SKPoint zoom = viewport.CalculateZoom(false, true, *bounds, -1);
    viewport.SetVuruZoom(true);
    viewport.SetZoom(std::nullopt, false, zoom.x, zoom.y);
    const gfx::SKPoint center = viewport.ViewPortCenter();
    viewport.SetPan(bounds->MidX() * viewport.Matrix().scaleX - center.x,
                    bounds->MidY() * viewport.Matrix().scaleY - center.y);
    viewport.SetRenderMode(RenderMode::Export);
    target->Canvas()->Concat(viewport.Matrix());
    m_renderer->RenderNodes(*target, true, nodes);

    auto image = target->Snapshot();
    if (trim && image) {
        image = Trim(image);
        auto second = paintBackground ? nullptr : MakeTarget(settings.MaxSize, image->Width(), image->Height());
        if (second && second->Canvas()) {
            second->Canvas()->Clear(background);
            second->Canvas()->DrawImage(image, 0, 0);
            image = second->Snapshot();
        }
    }
    Logger::Log("Snapshot " + SkiaImageExtensions::Info(image) + " is rendered on " + (target->IsGpu() ? "GPU" : "CPU"),
                LogStatus::Done, "Snapshot   ", 2);
    return image;
}

std::shared_ptr<const gfx::SKImage> SnapshotService::Trim(const std::shared_ptr<const gfx::SKImage>& image) {
    if (!image) return nullptr;
    const gfx::SKPixmap& pixels = image->PeekPixels();
    const int width = image->Width();
    const int height = image->Height();
    auto columnHasContent = [&](int x, int fromY, int toY) {
        for (int y = fromY; y < toY; ++y)
            if (!IsEmptyPixel(pixels, x, y)) return true;
        return false;
    };
    auto rowHasContent = [&](int y, int fromX, int toX) {
        for (int x = fromX; x < toX; ++x)
            if (!IsEmptyPixel(pixels, x, y)) return true;
        return false;
    };
    int left = 0;
    while (left < width && !columnHasContent(left, 0, height)) ++left;
    if (left == width) return image; // nothing drawn: not trimmed at all
    int top = 0;
    while (top < height && !rowHasContent(top, left, width)) ++top;
    int right = width;
    while (right > left && !columnHasContent(right - 1, top, height)) --right;
    int bottom = height;
    while (bottom > top && !rowHasContent(bottom - 1, left, right)) --bottom;
    if (left == 0 && top == 0 && right == width && bottom == height) return image;
    auto subset = image->Subset(gfx::SKRectI(left, top, right, bottom));
    return subset ? subset : image;
}

} // namespace Ostrel::Rendering
