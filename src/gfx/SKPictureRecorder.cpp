#include "gfx/SKPictureRecorder.h"

#include <optional>

#include "gfx/SKCanvas.h"
#include "gfx/SKImage.h"
#include "gfx/canvas/Device.h"
#include "gfx/canvas/PixelBuffer.h"

namespace gfx {

// Keeps each call as a closure; the matrix is kept absolute and put under the target's own on playback.
class SKPictureRecorder::Device final : public canvas::Device {
public:
    explicit Device(const SKRect& cull) : m_bounds(canvas::RoundOut(cull)) {}

    std::vector<SKPicture::Op> ops;

    void Save() override {
        ops.push_back([](SKCanvas& c, const SKMatrix&) { c.Save(); });
    }
    void SaveLayer(const SKRect* bounds, const SKPaint* paint) override {
        std::optional<SKRect> b = bounds ? std::optional<SKRect>(*bounds) : std::nullopt;
        std::optional<SKPaint> p = paint ? std::optional<SKPaint>(*paint) : std::nullopt;
        ops.push_back([b, p](SKCanvas& c, const SKMatrix&) { c.SaveLayer(b ? &*b : nullptr, p ? &*p : nullptr); });
    }
    void Restore() override {
        ops.push_back([](SKCanvas& c, const SKMatrix&) { c.Restore(); });
    }
    void SetMatrix(const SKMatrix& total) override {
        ops.push_back([total](SKCanvas& c, const SKMatrix& base) { c.SetMatrix(SKMatrix::Concat(base, total)); });
    }
    void ClipPath(const SKPath& path, SKClipOperation op, bool antialias) override {
        ops.push_back([path, op, antialias](SKCanvas& c, const SKMatrix&) { c.ClipPath(path, op, antialias); });
    }
    SKRectI DeviceClipBounds() const override { return m_bounds; }
    void DrawPaint(const SKPaint& paint) override {
        ops.push_back([paint](SKCanvas& c, const SKMatrix&) { c.DrawPaint(paint); });
    }
    void DrawPath(const SKPath& path, const SKPaint& paint) override {
        ops.push_back([path, paint](SKCanvas& c, const SKMatrix&) { c.DrawPath(path, paint); });
    }
    void DrawImageRect(const std::shared_ptr<const SKImage>& image, const SKRect& src, const SKRect& dst,
                       const SKPaint* paint, SKSrcRectConstraint constraint) override {
        std::optional<SKPaint> p = paint ? std::optional<SKPaint>(*paint) : std::nullopt;
        ops.push_back([image, src, dst, p, constraint](SKCanvas& c, const SKMatrix&) {
            c.DrawImage(image, src, dst, p ? &*p : nullptr, constraint);
        });
    }
    bool DrawPicture(const std::shared_ptr<SKPicture>& picture, const SKMatrix* matrix, const SKPaint* paint) override {
        std::optional<SKMatrix> m = matrix ? std::optional<SKMatrix>(*matrix) : std::nullopt;
        std::optional<SKPaint> p = paint ? std::optional<SKPaint>(*paint) : std::nullopt;
        ops.push_back([picture, m, p](SKCanvas& c, const SKMatrix&) {
            c.DrawPicture(picture, m ? &*m : nullptr, p ? &*p : nullptr);
        });
        return true;
    }

private:
    SKRectI m_bounds;
};

SKPictureRecorder::SKPictureRecorder() = default;
SKPictureRecorder::~SKPictureRecorder() = default;

SKCanvas* SKPictureRecorder::BeginRecording(const SKRect& cullRect) {
    auto device = std::make_unique<Device>(cullRect);
    m_device = device.get();
    m_cull = cullRect;
    m_canvas = std::make_unique<SKCanvas>(std::move(device));
    return m_canvas.get();
}

SKPicture::Ptr SKPictureRecorder::EndRecording() {
    if (!m_canvas) return nullptr;
    // Close what the recording left open so that playback leaves the target balanced.
    m_canvas->RestoreToCount(1);
    auto picture = std::make_shared<SKPicture>(m_cull, std::move(m_device->ops));
    m_canvas.reset();
    m_device = nullptr;
    return picture;
}

} // namespace gfx
