#include "gfx/SKSurface.h"

#include "gfx/SKImage.h"
#include "gfx/canvas/CairoDevice.h"
#include "gfx/canvas/CairoHandles.h"

#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace gfx {

namespace {

// Large surfaces sit on huge pages where the system offers them: drawing walks down rows that lie a
// page or more apart, and with small pages nearly every row would cost an address translation miss.
constexpr size_t HugePage = size_t(2) << 20;

canvas::CairoSurface CreatePixels(int width, int height) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    const size_t bytes = size_t(stride) * size_t(height);
    if (stride <= 0 || bytes < HugePage)
        return canvas::CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
    void* memory = std::aligned_alloc(HugePage, rounded);
    if (!memory) return canvas::CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(memory, rounded, MADV_HUGEPAGE);
#endif
    std::memset(memory, 0, bytes);
    canvas::CairoSurface surface(cairo_image_surface_create_for_data(static_cast<unsigned char*>(memory),
                                                                     CAIRO_FORMAT_ARGB32, width, height, stride));
    static cairo_user_data_key_t key;
    if (cairo_surface_set_user_data(surface.get(), &key, memory, std::free) != CAIRO_STATUS_SUCCESS) {
        surface.reset();
        std::free(memory);
        return canvas::CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    }
    return surface;
}

} // namespace

struct SKSurface::Impl {
    canvas::CairoSurface surface;
    canvas::CairoDevice* device = nullptr; // owned by the canvas
};

SKSurface::Ptr SKSurface::Create(const SKImageInfo& info) {
    if (info.width <= 0 || info.height <= 0 || info.width > SKImageInfo::MaxDecodedSide ||
        info.height > SKImageInfo::MaxDecodedSide || int64_t(info.width) * info.height > SKImageInfo::MaxDecodedPixels)
        return nullptr;
    if (info.colorType != SKColorType::Bgra8888 && info.colorType != SKColorType::Rgba8888) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->surface = CreatePixels(info.width, info.height);
    if (cairo_surface_status(impl->surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return std::make_shared<SKSurface>(std::move(impl), info);
}

SKSurface::SKSurface(std::unique_ptr<Impl> impl, const SKImageInfo& info)
    : m_impl(std::move(impl)), m_info(info.width, info.height, SKColorType::Bgra8888, SKAlphaType::Premul) {
    auto device = std::make_unique<canvas::CairoDevice>(m_impl->surface.get(), info.width, info.height, true);
    m_impl->device = device.get();
    m_canvas = std::make_unique<SKCanvas>(std::move(device));
}

SKSurface::~SKSurface() {
    m_canvas.reset();
    m_impl.reset();
}

SKPixmap SKSurface::PeekPixels() {
    m_canvas->Flush();
    return SKPixmap(m_info, cairo_image_surface_get_data(m_impl->surface.get()),
                    size_t(cairo_image_surface_get_stride(m_impl->surface.get())));
}

std::shared_ptr<const SKImage> SKSurface::Snapshot() {
    SKPixmap pixels = PeekPixels();
    return SKImage::FromPixels(pixels.Info(), pixels.GetPixels(), pixels.RowBytes());
}

bool SKSurface::ReadPixels(const SKImageInfo& dstInfo, void* dst, size_t dstRowBytes, int srcX, int srcY) {
    if (!dst) return false;
    return PeekPixels().ReadPixels(dstInfo, dst, dstRowBytes, srcX, srcY);
}

} // namespace gfx
