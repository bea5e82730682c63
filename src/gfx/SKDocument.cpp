#include "gfx/SKDocument.h"

#include <cairo-pdf.h>
#include <cmath>
#include <fstream>
#include <ostream>

#include "gfx/SKCanvas.h"
#include "gfx/canvas/CairoDevice.h"
#include "gfx/canvas/CairoHandles.h"

namespace gfx {

struct SKDocument::Impl {
    std::unique_ptr<std::ofstream> file;
    std::ostream* stream = nullptr;
    canvas::CairoSurface surface;          // declared before the canvas, which draws on it
    canvas::CairoDevice* device = nullptr; // owned by canvas
    std::unique_ptr<SKCanvas> canvas;
    bool closed = false;
    bool writeFailed = false;
};

namespace {

cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
    auto* impl = static_cast<SKDocument::Impl*>(closure);
    impl->stream->write(reinterpret_cast<const char*>(data), std::streamsize(length));
    if (!*impl->stream) {
        impl->writeFailed = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

SKDocument::Ptr Make(std::unique_ptr<SKDocument::Impl> impl) {
    SKDocument::Impl* raw = impl.get();
    // The first page sets its own size; this one is replaced.
    raw->surface.reset(cairo_pdf_surface_create_for_stream(Write, raw, 1, 1));
    if (cairo_surface_status(raw->surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return std::make_shared<SKDocument>(std::move(impl));
}

} // namespace

SKDocument::Ptr SKDocument::CreatePdf(const std::string& path) {
    auto impl = std::make_unique<Impl>();
    impl->file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*impl->file) return nullptr;
    impl->stream = impl->file.get();
    return Make(std::move(impl));
}

SKDocument::Ptr SKDocument::CreatePdf(std::ostream& stream) {
    auto impl = std::make_unique<Impl>();
    impl->stream = &stream;
    return Make(std::move(impl));
}

SKDocument::SKDocument(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

SKDocument::~SKDocument() {
    if (!m_impl->closed) Close();
}

SKCanvas* SKDocument::BeginPage(float width, float height, const SKRect* contentRect) {
    if (m_impl->closed || !(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
        return nullptr;
    EndPage();
    cairo_pdf_surface_set_size(m_impl->surface.get(), width, height);
    auto device = std::make_unique<canvas::CairoDevice>(m_impl->surface.get(), int(std::ceil(width)),
                                                        int(std::ceil(height)), false);
    m_impl->device = device.get();
    m_impl->canvas = std::make_unique<SKCanvas>(std::move(device));
    ++m_pages;
    if (contentRect) {
        m_impl->canvas->ClipRect(*contentRect);
        m_impl->canvas->Translate(contentRect->left, contentRect->top);
    }
    return m_impl->canvas.get();
}

void SKDocument::EndPage() {
    if (!m_impl->canvas) return;
    m_impl->device->Finish();
    m_impl->canvas.reset();
    m_impl->device = nullptr;
    cairo_surface_show_page(m_impl->surface.get());
}

bool SKDocument::Close() {
    if (m_impl->closed) return false;
    EndPage();
    m_impl->closed = true;
    cairo_surface_finish(m_impl->surface.get());
    bool ok =
        cairo_surface_status(m_impl->surface.get()) == CAIRO_STATUS_SUCCESS && !m_impl->writeFailed && m_pages > 0;
    if (m_impl->file) {
        m_impl->file->flush();
        ok = ok && bool(*m_impl->file);
        m_impl->file->close();
    } else {
        m_impl->stream->flush();
    }
    return ok;
}

void SKDocument::Abort() {
    m_impl->canvas.reset();
    m_impl->device = nullptr;
    m_impl->closed = true;
}

} // namespace gfx
