#include "gfx/canvas/CairoDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gfx/PathOps.h"
#include "gfx/SKColorFilter.h"
#include "gfx/SKImage.h"
#include "gfx/SKImageFilter.h"
#include "gfx/SKMaskFilter.h"
#include "gfx/SKShader.h"
#include "gfx/canvas/Blitter.h"
#include "gfx/canvas/Blur.h"
#include "gfx/canvas/FilterData.h"
#include "gfx/canvas/ImagePixels.h"
#include "gfx/canvas/PixelMath.h"
#include "gfx/canvas/ShaderData.h"

namespace gfx::canvas {

namespace {

// Operators whose Cairo meaning (mask applied to the source, bounded) equals the library's coverage
// rule. Every other mode goes through pixels (raster) or a clip to the shape (vector).
bool NativeOperator(SKBlendMode mode, cairo_operator_t& op) {
    switch (mode) {
        case SKBlendMode::Clear: op = CAIRO_OPERATOR_CLEAR; return true;
        case SKBlendMode::Src: op = CAIRO_OPERATOR_SOURCE; return true;
        case SKBlendMode::SrcOver: op = CAIRO_OPERATOR_OVER; return true;
        case SKBlendMode::DstOver: op = CAIRO_OPERATOR_DEST_OVER; return true;
        case SKBlendMode::SrcATop: op = CAIRO_OPERATOR_ATOP; return true;
        case SKBlendMode::DstOut: op = CAIRO_OPERATOR_DEST_OUT; return true;
        case SKBlendMode::Xor: op = CAIRO_OPERATOR_XOR; return true;
        case SKBlendMode::Plus: op = CAIRO_OPERATOR_ADD; return true;
        case SKBlendMode::Screen: op = CAIRO_OPERATOR_SCREEN; return true;
        case SKBlendMode::Multiply: op = CAIRO_OPERATOR_MULTIPLY; return true;
        default: break;
    }
    // Vector output has no pixels to work on: the nearest Cairo operator, bounded by a clip.
    switch (mode) {
        case SKBlendMode::SrcIn: op = CAIRO_OPERATOR_IN; break;
        case SKBlendMode::DstIn: op = CAIRO_OPERATOR_DEST_IN; break;
        case SKBlendMode::SrcOut: op = CAIRO_OPERATOR_OUT; break;
        case SKBlendMode::DstATop: op = CAIRO_OPERATOR_DEST_ATOP; break;
        case SKBlendMode::Modulate: op = CAIRO_OPERATOR_MULTIPLY; break;
        case SKBlendMode::Overlay: op = CAIRO_OPERATOR_OVERLAY; break;
        case SKBlendMode::Darken: op = CAIRO_OPERATOR_DARKEN; break;
        case SKBlendMode::Lighten: op = CAIRO_OPERATOR_LIGHTEN; break;
        case SKBlendMode::ColorDodge: op = CAIRO_OPERATOR_COLOR_DODGE; break;
        case SKBlendMode::ColorBurn: op = CAIRO_OPERATOR_COLOR_BURN; break;
        case SKBlendMode::HardLight: op = CAIRO_OPERATOR_HARD_LIGHT; break;
        case SKBlendMode::SoftLight: op = CAIRO_OPERATOR_SOFT_LIGHT; break;
        case SKBlendMode::Difference: op = CAIRO_OPERATOR_DIFFERENCE; break;
        case SKBlendMode::Exclusion: op = CAIRO_OPERATOR_EXCLUSION; break;
        case SKBlendMode::Hue: op = CAIRO_OPERATOR_HSL_HUE; break;
        case SKBlendMode::Saturation: op = CAIRO_OPERATOR_HSL_SATURATION; break;
        case SKBlendMode::Color: op = CAIRO_OPERATOR_HSL_COLOR; break;
        case SKBlendMode::Luminosity: op = CAIRO_OPERATOR_HSL_LUMINOSITY; break;
        default: op = CAIRO_OPERATOR_OVER; break;
    }
    return false;
}

SKPath RectPath(const SKRectI& r) {
    SKPath p;
    p.AddRect(SKRect(float(r.left), float(r.top), float(r.right), float(r.bottom)));
    return p;
}

// The area outside path within `around`, as a path to fill.
SKPath Outside(const SKPath& path, const SKRectI& around) {
    SKPath inner = path;
    if (inner.IsInverseFillType()) inner.ToggleInverseFillType();
    SKPath rect = RectPath(around);
    if (IsEvenOdd(inner.FillType()) || inner.IsConvex()) {
        // Even-odd over the rectangle plus the shape: the shape's inside flips parity.
        SKPath combined = rect;
        combined.AddPath(inner);
        combined.SetFillType(SKPathFillType::EvenOdd);
        return combined;
    }
    SKPath result;
    if (Op(rect, inner, SKPathOp::Difference, result)) return result;
    SKPath combined = rect;
    combined.AddPath(inner);
    combined.SetFillType(SKPathFillType::EvenOdd);
    return combined;
}

// A surface over the buffer's own pixels; it keeps the buffer alive as long as Cairo holds it.
CairoSurface SurfaceFromBuffer(PixelBuffer&& buf) {
    if (buf.Empty()) return CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    auto* owned = new PixelBuffer(std::move(buf));
    CairoSurface s(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(owned->pixels.data()),
                                                       CAIRO_FORMAT_ARGB32, owned->Width(), owned->Height(),
                                                       owned->Width() * 4));
    static cairo_user_data_key_t key;
    if (cairo_surface_set_user_data(s.get(), &key, owned, [](void* p) { delete static_cast<PixelBuffer*>(p); }) !=
        CAIRO_STATUS_SUCCESS)
        delete owned; // an error surface, which reads nothing
    return s;
}

PixelBuffer BufferFromSurface(cairo_surface_t* s, const SKRectI& rect) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    PixelBuffer buf = w >= rect.right - rect.left && h >= rect.bottom - rect.top ? PixelBuffer::Uninitialised(rect)
                                                                                 : PixelBuffer(rect);
    w = std::min(buf.Width(), w);
    h = std::min(buf.Height(), h);
    if (!data) return buf;
    for (int y = 0; y < h; ++y)
        std::memcpy(buf.pixels.data() + size_t(y) * size_t(buf.Width()), data + size_t(y) * size_t(stride),
                    size_t(w) * 4);
    return buf;
}

// A pattern for buffer pixels placed at their device rectangle.
CairoPattern PatternFromBuffer(PixelBuffer&& buf) {
    const SKRectI rect = buf.rect;
    CairoSurface s = SurfaceFromBuffer(std::move(buf));
    CairoPattern p(cairo_pattern_create_for_surface(s.get()));
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, -rect.left, -rect.top);
    cairo_pattern_set_matrix(p.get(), &m);
    return p;
}

// The pattern's colours over rect.
PixelBuffer Materialize(cairo_pattern_t* pattern, const SKRectI& rect) {
    CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(rect.right - rect.left, 1),
                                              std::max(rect.bottom - rect.top, 1)));
    cairo_surface_set_device_offset(s.get(), -rect.left, -rect.top);
    {
        CairoContext cr(cairo_create(s.get()));
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_set_source(cr.get(), pattern);
        cairo_paint(cr.get());
    }
    return BufferFromSurface(s.get(), rect);
}

void ScaleAlpha(PixelBuffer& buf, float alpha) {
    if (alpha >= 1) return;
    for (uint32_t& p : buf.pixels) {
        if (!p) continue;
        Color4 c = UnpackPremul(p);
        p = PackPremul({c.r * alpha, c.g * alpha, c.b * alpha, c.a * alpha});
    }
}

// Whole-pixel edges: a pixel is covered when its centre lies inside, an edge through the centre
// counting for the right and bottom sides (Cairo counts it for the left and top): nudge the shape.
void AppendAligned(cairo_t* cr, const SKPath& path, bool antialias) {
    if (antialias) {
        AppendPath(cr, path);
        return;
    }
    cairo_translate(cr, 1.0 / 256, 1.0 / 256);
    AppendPath(cr, path);
    cairo_identity_matrix(cr);
}

float MatrixScale(const SKMatrix& m) { return std::sqrt(std::fabs(m.scaleX * m.scaleY - m.skewX * m.skewY)); }

// A colour as Cairo hands it to the compositor: premultiplied in 16 bits, then cut to 8.
uint32_t SolidPixel(SKColor c) {
    const double a = c.Alpha() / 255.0;
    auto channel = [](double v) { return uint32_t(uint32_t(v * (65536.0 - 1e-5)) >> 8); };
    return channel(a) << 24 | channel(c.Red() / 255.0 * a) << 16 | channel(c.Green() / 255.0 * a) << 8 |
           channel(c.Blue() / 255.0 * a);
}

// How far (device pixels) a filter's offsets and shadows move pixels; blurs only spread them.
int FilterShift(const SKImageFilter& filter, const SKMatrix& m) {
    const ImageFilterData& f = filter.Data();
    int input = f.input ? FilterShift(*f.input, m) : 0;
    if (f.kind == ImageFilterKind::Compose) return input + (f.outer ? FilterShift(*f.outer, m) : 0);
    if (f.kind != ImageFilterKind::Offset && f.kind != ImageFilterKind::DropShadow &&
        f.kind != ImageFilterKind::DropShadowOnly)
        return input;
    SKPoint v = m.MapVector(f.dx, f.dy);
    float d = std::max(std::fabs(v.x), std::fabs(v.y));
    return std::min(input + int(std::isfinite(d) ? std::min(std::ceil(d), float(MaxFilterReach)) : 0.0f),
                    4 * MaxFilterReach);
}

// How far (device pixels) around what a filter shows it reads its input: blurs spread pixels by three
// sigma, offsets and shadows move them.
int FilterMargin(const SKImageFilter& filter, const SKMatrix& m) {
    const ImageFilterData& f = filter.Data();
    const int input = f.input ? FilterMargin(*f.input, m) : 0;
    auto blur = [&] {
        return std::max(BlurExtent(f.sigmaX * std::hypot(m.scaleX, m.skewY)),
                        BlurExtent(f.sigmaY * std::hypot(m.skewX, m.scaleY)));
    };
    auto shift = [&] {
        SKPoint v = m.MapVector(f.dx, f.dy);
        float d = std::max(std::fabs(v.x), std::fabs(v.y));
        return int(std::isfinite(d) ? std::min(std::ceil(d), float(MaxFilterReach)) : 0.0f);
    };
    int own = 0;
    switch (f.kind) {
        case ImageFilterKind::Blur: own = blur(); break;
        case ImageFilterKind::DropShadow:
        case ImageFilterKind::DropShadowOnly: own = shift() + blur(); break;
        case ImageFilterKind::Offset: own = shift(); break;
        case ImageFilterKind::Compose: own = f.outer ? FilterMargin(*f.outer, m) : 0; break;
        case ImageFilterKind::ColorFilter: break;
    }
    return std::min(input + own, 4 * MaxFilterReach);
}

// Linear, radial and two-circle gradients as Cairo gradients, so that vector output keeps them vector.
// Null for what Cairo cannot express the same way (sweeps, images, degenerate geometry).
CairoPattern VectorGradient(const ShaderData& s, const SKMatrix& ctm, float alpha) {
    SKMatrix inverse;
    SKMatrix total = SKMatrix::Concat(ctm, s.local);
    if (total.HasPerspective() || !total.TryInvert(inverse)) return nullptr;
    CairoPattern p;
    switch (s.kind) {
        case ShaderKind::Linear:
            if (s.p0 == s.p1) return nullptr;
            p.reset(cairo_pattern_create_linear(s.p0.x, s.p0.y, s.p1.x, s.p1.y));
            break;
        case ShaderKind::Radial:
            if (!(s.r0 > 0)) return nullptr;
            p.reset(cairo_pattern_create_radial(s.p0.x, s.p0.y, 0, s.p0.x, s.p0.y, s.r0));
            break;
        case ShaderKind::Conical:
            if (s.p0 == s.p1 && s.r0 == s.r1) return nullptr;
            p.reset(cairo_pattern_create_radial(s.p0.x, s.p0.y, s.r0, s.p1.x, s.p1.y, s.r1));
            break;
        default: return nullptr;
    }
    for (size_t i = 0; i < s.colors.size(); ++i) {
        SKColor c = s.colors[i];
        cairo_pattern_add_color_stop_rgba(p.get(), s.positions[i], c.Red() / 255.0, c.Green() / 255.0, c.Blue() / 255.0,
                                          c.Alpha() / 255.0 * alpha);
    }
    switch (s.tileX) {
        case SKShaderTileMode::Clamp: cairo_pattern_set_extend(p.get(), CAIRO_EXTEND_PAD); break;
        case SKShaderTileMode::Repeat: cairo_pattern_set_extend(p.get(), CAIRO_EXTEND_REPEAT); break;
        case SKShaderTileMode::Mirror: cairo_pattern_set_extend(p.get(), CAIRO_EXTEND_REFLECT); break;
        case SKShaderTileMode::Decal: cairo_pattern_set_extend(p.get(), CAIRO_EXTEND_NONE); break;
    }
    cairo_matrix_t m;
    cairo_matrix_init(&m, inverse.scaleX, inverse.skewY, inverse.skewX, inverse.scaleY, inverse.transX, inverse.transY);
    cairo_pattern_set_matrix(p.get(), &m);
    return p;
}

// A hairline as a shape to fill: each flattened segment becomes a band one pixel tall (mostly horizontal
// segments) or one pixel wide (mostly vertical ones), as the library rasterises hairlines; the bands are
// all turned the same way so that the union fills where they overlap.
SKPath HairlineBands(const SKPath& devicePath) {
    // A context only to flatten curves with Cairo's own tolerance.
    struct Scratch {
        CairoSurface surface{cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)};
        CairoContext cr{cairo_create(surface.get())};
    };
    static thread_local Scratch context;
    cairo_t* scratch = context.cr.get();
    cairo_new_path(scratch);
    AppendPath(scratch, devicePath);
    CairoPath flat(cairo_copy_path_flat(scratch));
    SKPath bands;
    SKPoint start{0, 0}, last{0, 0};
    auto band = [&bands](SKPoint a, SKPoint b) {
        float dx = b.x - a.x, dy = b.y - a.y;
        if (dx == 0 && dy == 0) return;
        SKPoint off = std::fabs(dx) >= std::fabs(dy) ? SKPoint(0, 0.5f) : SKPoint(0.5f, 0);
        SKPoint q[4] = {{a.x - off.x, a.y - off.y},
                        {b.x - off.x, b.y - off.y},
                        {b.x + off.x, b.y + off.y},
                        {a.x + off.x, a.y + off.y}};
        float area = 0;
        for (int i = 0; i < 4; ++i) area += q[i].x * q[(i + 1) % 4].y - q[(i + 1) % 4].x * q[i].y;
        if (area < 0) std::swap(q[1], q[3]);
        bands.AddPoly(std::span<const SKPoint>(q, 4), true);
    };
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        const cairo_path_data_t* d = &flat->data[i];
        switch (d->header.type) {
            case CAIRO_PATH_MOVE_TO: start = last = SKPoint(float(d[1].point.x), float(d[1].point.y)); break;
            case CAIRO_PATH_LINE_TO: {
                SKPoint p(float(d[1].point.x), float(d[1].point.y));
                band(last, p);
                last = p;
                break;
            }
            case CAIRO_PATH_CLOSE_PATH:
                band(last, start);
                last = start;
                break;
            default: break;
        }
    }
    return bands;
}

} // namespace

void AppendPath(cairo_t* cr, const SKPath& path) {
    const auto& verbs = path.Verbs();
    const auto& pts = path.Points();
    const auto& weights = path.ConicWeights();
    size_t pi = 0, wi = 0;
    SKPoint last{0, 0};
    auto quad = [&](SKPoint p0, SKPoint p1, SKPoint p2) {
        cairo_curve_to(cr, p0.x + 2.0 / 3.0 * (p1.x - p0.x), p0.y + 2.0 / 3.0 * (p1.y - p0.y),
                       p2.x + 2.0 / 3.0 * (p1.x - p2.x), p2.y + 2.0 / 3.0 * (p1.y - p2.y), p2.x, p2.y);
    };
    for (SKPathVerb v : verbs) {
        switch (v) {
            case SKPathVerb::Move:
                last = pts[pi++];
                cairo_move_to(cr, last.x, last.y);
                break;
            case SKPathVerb::Line:
                last = pts[pi++];
                cairo_line_to(cr, last.x, last.y);
                break;
            case SKPathVerb::Quad:
                quad(last, pts[pi], pts[pi + 1]);
                last = pts[pi + 1];
                pi += 2;
                break;
            case SKPathVerb::Conic: {
                auto q = SKPath::ConvertConicToQuads(last, pts[pi], pts[pi + 1], weights[wi++], 2);
                for (size_t i = 0; i + 2 < q.size(); i += 2) quad(q[i], q[i + 1], q[i + 2]);
                last = pts[pi + 1];
                pi += 2;
                break;
            }
            case SKPathVerb::Cubic:
                cairo_curve_to(cr, pts[pi].x, pts[pi].y, pts[pi + 1].x, pts[pi + 1].y, pts[pi + 2].x, pts[pi + 2].y);
                last = pts[pi + 2];
                pi += 3;
                break;
            case SKPathVerb::Close: cairo_close_path(cr); break;
            case SKPathVerb::Done: break;
        }
    }
}

CairoDevice::CairoDevice(cairo_surface_t* target, int width, int height, bool raster) : m_raster(raster) {
    Layer base;
    base.surface = ShareSurface(target);
    base.cr.reset(cairo_create(target));
    base.rect = {0, 0, width, height};
    base.image = raster;
    m_layers.push_back(std::move(base));
    m_clipBounds = {0, 0, width, height};
}

CairoDevice::~CairoDevice() {
    // Innermost first, as they were made.
    while (!m_layers.empty()) m_layers.pop_back();
}

void CairoDevice::Finish() {
    while (!m_saves.empty()) Restore();
    Flush();
}

void CairoDevice::Flush() { cairo_surface_flush(m_layers.front().surface.get()); }

void CairoDevice::Save() {
    cairo_save(Cr());
    m_saves.push_back({false, m_clips, m_clipBounds});
}

void CairoDevice::SaveLayer(const SKRect* bounds, const SKPaint* paint) {
    // A filtered layer also holds what its filter reads around the clip (the clip bounds only its result).
    SKRectI rect = m_clipBounds;
    if (paint && paint->ImageFilter()) {
        int margin = FilterMargin(*paint->ImageFilter(), m_matrix);
        rect = OutsetRect(rect, margin, margin);
    }
    if (bounds) rect = IntersectRects(rect, RoundOut(m_matrix.MapRect(*bounds)));
    PushLayer(rect, paint);
}

void CairoDevice::PushLayer(const SKRectI& rect, const SKPaint* paint) {
    Layer layer;
    layer.rect = rect;
    layer.matrix = m_matrix;
    if (paint) layer.paint = *paint;
    // Vector output keeps layers as groups, except where pixels must be worked on: those layers are
    // drawn as images at one pixel per unit.
    // What an image filter reads is drawn whole: the clip applies to the filter's result only.
    const bool filtered = paint && paint->ImageFilter();
    if (m_raster || filtered || (paint && paint->ColorFilter())) {
        layer.image = true;
        int w = std::max(layer.rect.right - layer.rect.left, 1), h = std::max(layer.rect.bottom - layer.rect.top, 1);
        layer.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
        cairo_surface_set_device_offset(layer.surface.get(), -layer.rect.left, -layer.rect.top);
        layer.cr.reset(cairo_create(layer.surface.get()));
        if (!filtered)
            for (const Clip& clip : m_clips) ApplyClip(layer.cr.get(), clip);
    } else {
        layer.group = true;
        layer.cr = ShareContext(Cr());
        layer.surface = ShareSurface(cairo_get_target(layer.cr.get()));
        cairo_push_group(layer.cr.get());
    }
    m_saves.push_back({true, m_clips, m_clipBounds});
    m_layers.push_back(std::move(layer));
    if (filtered) {
        m_clips.clear();
        m_clipBounds = rect;
    }
}

void CairoDevice::Restore() {
    if (m_saves.empty()) return;
    Saved saved = std::move(m_saves.back());
    m_saves.pop_back();
    m_clips = std::move(saved.clips);
    m_clipBounds = saved.clipBounds;
    if (!saved.layer) {
        cairo_restore(Cr());
        return;
    }
    Layer layer = std::move(m_layers.back());
    m_layers.pop_back();
    CompositeLayer(layer);
}

void CairoDevice::ApplyClip(cairo_t* cr, const Clip& clip) const {
    cairo_new_path(cr);
    AppendAligned(cr, clip.path, clip.antialias);
    cairo_set_fill_rule(cr, IsEvenOdd(clip.path.FillType()) ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_set_antialias(cr, clip.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_clip(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
}

void CairoDevice::ClipPath(const SKPath& path, SKClipOperation op, bool antialias) {
    SKPath device;
    path.Transform(m_matrix, device);
    if (!device.IsFinite()) {
        // Nothing sensible survives a clip to an undefined shape.
        device.Reset();
        if (op == SKClipOperation::Difference) return;
    }
    if (device.IsInverseFillType()) {
        device.ToggleInverseFillType();
        op = op == SKClipOperation::Intersect ? SKClipOperation::Difference : SKClipOperation::Intersect;
    }
    Clip clip{SKPath(), antialias};
    if (op == SKClipOperation::Intersect) {
        m_clipBounds = device.IsEmpty() ? SKRectI{0, 0, 0, 0} : IntersectRects(m_clipBounds, RoundOut(device.Bounds()));
        clip.path = std::move(device);
    } else {
        if (device.IsEmpty()) return;
        clip.path = Outside(device, OutsetRect(Top().rect, 2, 2));
    }
    ApplyClip(Cr(), clip);
    m_clips.push_back(std::move(clip));
}

void CairoDevice::AppendGeometry(cairo_t* cr, const Geometry& g) const {
    cairo_new_path(cr);
    AppendAligned(cr, g.path, g.antialias || g.hairline);
    cairo_set_fill_rule(cr, IsEvenOdd(g.path.FillType()) ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
}

SKRectI CairoDevice::GeometryBounds(const Geometry& g) const {
    if (g.everything) return m_clipBounds;
    return OutsetRect(RoundOut(g.path.Bounds()), 1, 1);
}

CairoPattern CairoDevice::MakePaintSource(const SKPaint& paint, const SKRectI& area) {
    const SKShader* shader = paint.Shader().get();
    SKColor color = paint.Color();
    if (shader && shader->Data().kind == ShaderKind::Empty) return nullptr;
    if (shader && shader->Data().kind == ShaderKind::Color) {
        SKColor c = shader->Data().color;
        color = c.WithAlpha(uint8_t((c.Alpha() * paint.Alpha() + 127) / 255));
        shader = nullptr;
    }
    if (!shader) {
        if (paint.ColorFilter()) color = paint.ColorFilter()->FilterColor(color);
        return CairoPattern(cairo_pattern_create_rgba(color.Red() / 255.0, color.Green() / 255.0, color.Blue() / 255.0,
                                                      color.Alpha() / 255.0));
    }
    if (!Top().image && !paint.ColorFilter()) {
        if (CairoPattern vector = VectorGradient(shader->Data(), m_matrix, paint.Alpha() / 255.0f)) return vector;
    }
    PixelBuffer buf(area);
    // The paint's alpha scales the shader's colours before the colour filter sees them.
    FillShader(shader->Data(), m_matrix, int(paint.FilterQuality()), paint.Alpha() / 255.0f, buf);
    if (paint.ColorFilter()) FilterPixels(*paint.ColorFilter(), buf.pixels.data(), buf.pixels.size());
    return PatternFromBuffer(std::move(buf));
}

CairoSurface CairoDevice::DrawCoverage(const Geometry& g, const SKRectI& rect, cairo_format_t format, double alpha,
                                       bool antialias) const {
    CairoSurface surface(cairo_image_surface_create(format, rect.right - rect.left, rect.bottom - rect.top));
    cairo_surface_set_device_offset(surface.get(), -rect.left, -rect.top);
    CairoContext cr(cairo_create(surface.get()));
    cairo_set_antialias(cr.get(), antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgba(cr.get(), 1, 1, 1, alpha);
    AppendGeometry(cr.get(), g);
    if (g.hairline) {
        cairo_set_line_width(cr.get(), 1);
        cairo_stroke(cr.get());
    } else {
        cairo_fill(cr.get());
    }
    return surface;
}

void CairoDevice::Composite(const Geometry& g, cairo_pattern_t* given, const SKPaint& paint, float alpha) {
    SKBlendMode mode = paint.BlendMode();
    if (mode == SKBlendMode::Dst) return;
    bool image = Top().image;
    MaskBlur mask;
    mask.filter = image && !g.everything ? paint.MaskFilter().get() : nullptr;
    if (mask.filter) {
        mask.sigma = mask.filter->Sigma() * (mask.filter->RespectCTM() ? MatrixScale(m_matrix) : 1.0f);
        mask.reach = BlurExtent(mask.sigma);
    }
    SKRectI shape = GeometryBounds(g);
    SKRectI area = IntersectRects(IntersectRects(OutsetRect(shape, mask.reach, mask.reach), m_clipBounds), Top().rect);
    if (RectEmpty(area)) return;

    if (!given && image && m_raster && mode == SKBlendMode::SrcOver && !mask.filter && !g.everything && !g.hairline &&
        g.antialias && PixelAlignedClipsOnly()) {
        FillDirectly(g, paint);
        return;
    }

    CairoPattern source;
    if (given) {
        if (paint.ColorFilter()) {
            PixelBuffer buf = Materialize(given, area);
            ScaleAlpha(buf, alpha);
            alpha = 1;
            FilterPixels(*paint.ColorFilter(), buf.pixels.data(), buf.pixels.size());
            source = PatternFromBuffer(std::move(buf));
        } else {
            source = SharePattern(given);
        }
    } else {
        source = MakePaintSource(paint, area);
    }
    if (!source) return;

    cairo_operator_t op;
    bool native = NativeOperator(mode, op);
    CairoSavedState saved(Cr());
    cairo_set_antialias(Cr(), g.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    // Cairo snaps soft clip edges to whole pixels for hard-edged drawing: keep them soft by drawing the
    // hard-edged coverage as a mask under the soft clip.
    bool softClip = image && !g.antialias && !g.everything &&
                    std::any_of(m_clips.begin(), m_clips.end(), [](const Clip& c) { return c.antialias; });
    if (native && !mask.filter && softClip) {
        CompositeThroughMask(g, source.get(), op, alpha, area);
    } else if (native && !mask.filter) {
        CompositeNative(g, source.get(), op, alpha);
    } else if (image) {
        CompositePixels(g, source.get(), mode, alpha, mask, shape, area);
    } else {
        CompositeVector(g, source.get(), op, alpha);
    }
}

bool CairoDevice::PixelAlignedClipsOnly() const {
    SKRect r;
    for (const Clip& clip : m_clips)
        if (!clip.path.IsRect(&r) || r.left != std::floor(r.left) || r.top != std::floor(r.top) ||
            r.right != std::floor(r.right) || r.bottom != std::floor(r.bottom))
            return false;
    return true;
}

void CairoDevice::FillDirectly(const Geometry& g, const SKPaint& paint) {
    const Layer& top = Top();
    if (!m_rasterizer.Reset(g.path, IntersectRects(m_clipBounds, top.rect))) return;
    const SKRectI& bounds = m_rasterizer.Bounds();
    // The source: one colour, or a shader's colours over the covered pixels.
    const SKShader* shader = paint.Shader().get();
    if (shader && shader->Data().kind == ShaderKind::Empty) return;
    uint32_t color = 0;
    PixelBuffer shaded;
    bool gradientRows = false;
    if (!shader || shader->Data().kind == ShaderKind::Color) {
        SKColor c = paint.Color();
        if (shader) {
            SKColor sc = shader->Data().color;
            c = sc.WithAlpha(uint8_t((sc.Alpha() * paint.Alpha() + 127) / 255));
        }
        if (paint.ColorFilter()) c = paint.ColorFilter()->FilterColor(c);
        color = SolidPixel(c);
        if (!color) return;
    } else if (!paint.ColorFilter() && m_gradient.Reset(shader->Data(), m_matrix, paint.Alpha() / 255.0f)) {
        gradientRows = true;
    } else {
        shaded = PixelBuffer(bounds);
        FillShader(shader->Data(), m_matrix, int(paint.FilterQuality()), paint.Alpha() / 255.0f, shaded);
        if (paint.ColorFilter()) FilterPixels(*paint.ColorFilter(), shaded.pixels.data(), shaded.pixels.size());
    }
    cairo_surface_t* target = top.surface.get();
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    const size_t stride = size_t(cairo_image_surface_get_stride(target));
    // Rows lie far apart in memory: ask for the ends of the first rows before blending starts, then for
    // the pixels several rows down while each row is blended.
    constexpr int Ahead = 8;
    for (int y = bounds.top; y < std::min(bounds.bottom, bounds.top + Ahead); ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y - top.rect.top) * stride);
        __builtin_prefetch(row + (bounds.left - top.rect.left), 1);
        __builtin_prefetch(row + (bounds.right - 1 - top.rect.left), 1);
    }
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        m_rasterizer.RowSpans(y, m_spans);
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y - top.rect.top) * stride);
        if (y + Ahead < bounds.bottom && !m_spans.empty()) {
            uint32_t* ahead = row + Ahead * (stride / 4) - top.rect.left;
            if (m_rasterizer.IsRects()) {
                // Each run's ends: a frame's inner sides lie on cache lines of their own.
                for (const Rasterizer::Span& span : m_spans) {
                    __builtin_prefetch(ahead + span.x, 1);
                    __builtin_prefetch(ahead + span.x + span.count - 1, 1);
                }
            } else {
                __builtin_prefetch(ahead + m_spans.front().x, 1);
                __builtin_prefetch(ahead + m_spans.back().x + m_spans.back().count - 1, 1);
            }
        }
        if (gradientRows) {
            // Shade only the row's covered stretch.
            if (m_spans.empty()) continue;
            const int from = m_spans.front().x, to = m_spans.back().x + m_spans.back().count;
            m_shadedRow.resize(size_t(to - from));
            m_gradient.Shade(from, y, to - from, m_shadedRow.data());
            BlendPixelsOver(row, top.rect.left, m_shadedRow.data(), from, m_spans.data(), m_spans.size());
        } else if (shaded.Empty()) {
            BlendColorOver(row, top.rect.left, m_spans.data(), m_spans.size(), color);
        } else {
            BlendPixelsOver(row, top.rect.left, shaded.Row(y), bounds.left, m_spans.data(), m_spans.size());
        }
    }
    cairo_surface_mark_dirty(target);
}

void CairoDevice::CompositeThroughMask(const Geometry& g, cairo_pattern_t* source, cairo_operator_t op, float alpha,
                                       const SKRectI& area) {
    CairoSurface coverage = DrawCoverage(g, area, CAIRO_FORMAT_A8, alpha, false);
    cairo_surface_set_device_offset(coverage.get(), 0, 0);
    cairo_t* cr = Cr();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_operator(cr, op);
    cairo_set_source(cr, source);
    cairo_mask_surface(cr, coverage.get(), area.left, area.top);
}

void CairoDevice::CompositeNative(const Geometry& g, cairo_pattern_t* source, cairo_operator_t op, float alpha) {
    cairo_t* cr = Cr();
    cairo_set_operator(cr, op);
    cairo_set_source(cr, source);
    if (g.everything) {
        cairo_paint_with_alpha(cr, alpha);
    } else if (alpha < 1) {
        AppendGeometry(cr, g);
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    } else if (g.hairline) {
        AppendGeometry(cr, g);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    } else {
        AppendGeometry(cr, g);
        cairo_fill(cr);
    }
}

void CairoDevice::CompositePixels(const Geometry& g, cairo_pattern_t* source, SKBlendMode mode, float alpha,
                                  const MaskBlur& mask, const SKRectI& shape, const SKRectI& area) {
    // Coverage, source and destination meet per pixel: result = lerp(dst, blend(src, dst), coverage).
    SKRectI covRect =
        mask.filter ? IntersectRects(OutsetRect(shape, 0, 0), OutsetRect(m_clipBounds, mask.reach, mask.reach)) : area;
    PixelBuffer coverage(covRect);
    if (g.everything) {
        std::fill(coverage.pixels.begin(), coverage.pixels.end(), 0xFF000000u);
    } else if (!coverage.Empty()) {
        coverage = BufferFromSurface(DrawCoverage(g, covRect, CAIRO_FORMAT_ARGB32, 1, g.antialias).get(), covRect);
    }
    if (mask.filter) coverage = BlurCoverage(g, coverage, mask, area);
    PixelBuffer src = Materialize(source, area);
    const Layer& top = Top();
    cairo_surface_flush(top.surface.get());
    const unsigned char* data = cairo_image_surface_get_data(top.surface.get());
    int stride = cairo_image_surface_get_stride(top.surface.get());
    PixelBuffer result(area);
    for (int y = area.top; y < area.bottom; ++y) {
        const uint32_t* drow = reinterpret_cast<const uint32_t*>(data + size_t(y - top.rect.top) * size_t(stride));
        const uint32_t* srow = src.Row(y);
        uint32_t* rrow = result.Row(y);
        for (int x = area.left; x < area.right; ++x) {
            uint32_t d = drow[x - top.rect.left];
            float c = float(coverage.At(x, y) >> 24) / 255.0f * alpha;
            if (c <= 0) {
                rrow[x - area.left] = d;
                continue;
            }
            Color4 dc = UnpackPremul(d);
            Color4 b = Blend(mode, UnpackPremul(srow[x - area.left]), dc);
            rrow[x - area.left] = PackPremul(
                {dc.r + (b.r - dc.r) * c, dc.g + (b.g - dc.g) * c, dc.b + (b.b - dc.b) * c, dc.a + (b.a - dc.a) * c});
        }
    }
    CairoPattern rp = PatternFromBuffer(std::move(result));
    cairo_t* cr = Cr();
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source(cr, rp.get());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, area.left, area.top, area.right - area.left, area.bottom - area.top);
    cairo_fill(cr);
}

void CairoDevice::CompositeVector(const Geometry& g, cairo_pattern_t* source, cairo_operator_t op, float alpha) {
    // No pixels to work on: bound the operator to the shape with a clip.
    cairo_t* cr = Cr();
    cairo_set_operator(cr, op);
    cairo_set_source(cr, source);
    if (g.hairline && !g.everything) {
        AppendGeometry(cr, g);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        return;
    }
    if (!g.everything) {
        AppendGeometry(cr, g);
        cairo_clip(cr);
    }
    cairo_paint_with_alpha(cr, alpha);
}

PixelBuffer CairoDevice::BlurCoverage(const Geometry& g, const PixelBuffer& coverage, const MaskBlur& mask,
                                      const SKRectI& area) {
    // The library blurs large enough rectangles with a true Gaussian (filled or solid), everything else
    // with its boxes.
    SKRect box;
    PixelBuffer blurred;
    SKBlurStyle style = mask.filter->BlurStyle();
    if ((style == SKBlurStyle::Normal || style == SKBlurStyle::Solid) && !g.everything && g.path.IsRect(&box)) {
        auto round = [](float v) { return int(std::floor(std::clamp(v, -1.0e8f, 1.0e8f) + 0.5f)); };
        SKRectI snapped{round(box.left), round(box.top), round(box.right), round(box.bottom)};
        if (BlursRectAnalytically(snapped, mask.sigma)) blurred = GaussianRectCoverage(snapped, mask.sigma, area);
    }
    if (blurred.Empty()) blurred = Blur(coverage, mask.sigma, mask.sigma, SKShaderTileMode::Decal);
    PixelBuffer merged(area);
    for (int y = area.top; y < area.bottom; ++y) {
        uint32_t* row = merged.Row(y);
        for (int x = area.left; x < area.right; ++x) {
            float b = float(blurred.At(x, y) >> 24) / 255.0f, o = float(coverage.At(x, y) >> 24) / 255.0f;
            float c = b;
            switch (style) {
                case SKBlurStyle::Normal: break;
                case SKBlurStyle::Solid: c = std::max(b, o); break;
                case SKBlurStyle::Outer: c = b * (1 - o); break;
                case SKBlurStyle::Inner: c = b * o; break;
            }
            row[x - area.left] = uint32_t(c * 255.0f + 0.5f) << 24;
        }
    }
    return merged;
}

void CairoDevice::CompositeLayer(Layer& layer) {
    SKPaint paint = layer.paint ? *layer.paint : SKPaint();
    float alpha = paint.Alpha() / 255.0f;
    CairoPattern pattern;
    SKRectI rect = layer.rect;
    if (layer.group) {
        pattern.reset(cairo_pop_group(layer.cr.get()));
    } else {
        layer.cr.reset();
        PixelBuffer buf = BufferFromSurface(layer.surface.get(), layer.rect);
        layer.surface.reset();
        if (paint.ImageFilter()) {
            // Nothing outside the clip is seen, unless an offset brings it in.
            int shift = FilterShift(*paint.ImageFilter(), layer.matrix);
            buf = ApplyImageFilter(*paint.ImageFilter(), std::move(buf), layer.matrix,
                                   OutsetRect(m_clipBounds, shift, shift));
        }
        rect = buf.rect;
        if (RectEmpty(rect)) return;
        pattern = PatternFromBuffer(std::move(buf));
    }
    // The layer's own pixels carry the colour; the paint contributes alpha, mode and colour filter.
    SKPaint compositePaint;
    compositePaint.SetBlendMode(paint.BlendMode());
    compositePaint.SetColorFilter(paint.ColorFilter());
    Geometry g;
    g.path = RectPath(rect);
    Composite(g, pattern.get(), compositePaint, alpha);
}

void CairoDevice::FilteredDraw(const SKPaint& paint, const SKRect& localBounds,
                               const std::function<void(const SKPaint&)>& draw) {
    SKPaint layerPaint;
    layerPaint.SetImageFilter(paint.ImageFilter());
    layerPaint.SetBlendMode(paint.BlendMode());
    // The layer spans what is drawn, as far as the filter reads around the clip; its extent is what a
    // tiled blur repeats.
    int margin = FilterMargin(*paint.ImageFilter(), m_matrix);
    SKRectI drawn = RoundOut(m_matrix.MapRect(localBounds));
    PushLayer(IntersectRects(drawn, OutsetRect(m_clipBounds, margin, margin)), &layerPaint);
    SKPaint inner = paint;
    inner.SetImageFilter(nullptr);
    inner.SetBlendMode(SKBlendMode::SrcOver);
    draw(inner);
    Restore();
}

void CairoDevice::DrawPaint(const SKPaint& paint) {
    if (paint.ImageFilter()) {
        SKMatrix inverse;
        if (!m_matrix.TryInvert(inverse)) return;
        SKRectI c = m_clipBounds;
        SKRect local = inverse.MapRect(SKRect(float(c.left), float(c.top), float(c.right), float(c.bottom)));
        FilteredDraw(paint, local, [this](const SKPaint& p) { DrawPaint(p); });
        return;
    }
    Geometry g;
    g.everything = true;
    Composite(g, nullptr, paint, 1);
}

void CairoDevice::DrawPath(const SKPath& path, const SKPaint& paint) {
    if (paint.ImageFilter()) {
        SKRect bounds = path.IsInverseFillType() ? SKRect(-1e7f, -1e7f, 1e7f, 1e7f) : path.Bounds();
        if (paint.Style() != SKPaintStyle::Fill) {
            // Room for caps and miter joins.
            float w = paint.StrokeWidth() == 0 ? 1 : paint.StrokeWidth() * std::max(1.0f, paint.StrokeMiter());
            bounds.Inflate(w, w);
        }
        FilteredDraw(paint, bounds, [this, &path](const SKPaint& p) { DrawPath(path, p); });
        return;
    }
    if (RectEmpty(m_clipBounds)) return;
    Geometry g;
    g.antialias = paint.IsAntialias();
    if (paint.Style() == SKPaintStyle::Fill) {
        path.Transform(m_matrix, g.path);
    } else {
        SKPath outline;
        bool fill = paint.GetFillPath(path, outline, nullptr, m_matrix);
        if (!fill) {
            if (outline.IsEmpty()) return;
            g.hairline = true;
        }
        outline.Transform(m_matrix, g.path);
    }
    // A non-finite coordinate would put the Cairo context into a permanent error state.
    if (!g.path.IsFinite()) return;
    if (g.hairline && g.antialias) {
        g.path = HairlineBands(g.path);
        g.hairline = false;
    }
    if (g.path.IsInverseFillType()) {
        g.path = Outside(g.path, OutsetRect(m_clipBounds, 2, 2));
    } else if (g.path.IsEmpty()) {
        return;
    }
    Composite(g, nullptr, paint, 1);
}

void CairoDevice::DrawImageRect(const std::shared_ptr<const SKImage>& image, const SKRect& src, const SKRect& dst,
                                const SKPaint* paint, SKSrcRectConstraint constraint) {
    if (paint && paint->ImageFilter()) {
        FilteredDraw(*paint, dst, [&](const SKPaint& p) { DrawImageRect(image, src, dst, &p, constraint); });
        return;
    }
    if (RectEmpty(m_clipBounds)) return;
    const SKFilterQuality quality = paint ? paint->FilterQuality() : SKFilterQuality::None;
    // Vector output hands the image to the page, which filters premultiplied colours.
    const ImagePixels pixels(*image, m_raster ? int(quality) : 0);
    const SKPixmap& pm = pixels.Pixmap();
    if (pm.IsNull() || pm.Width() <= 0 || pm.Height() <= 0) return;
    SKMatrix inverse;
    if (!m_matrix.TryInvert(inverse) || !std::isfinite(dst.left) || !std::isfinite(dst.top) ||
        !std::isfinite(dst.right) || !std::isfinite(dst.bottom))
        return;
    const SKRect bounds = SKRect::Create(float(pm.Width()), float(pm.Height()));
    const SKRect s = SKRect::Intersect(src, bounds);
    if (s.Width() <= 0 || s.Height() <= 0) return;

    CairoSurface surface;
    if (m_raster) {
        // Drawn at once: the image's own memory can be used in place.
        surface.reset(cairo_image_surface_create_for_data(static_cast<unsigned char*>(pm.GetWritablePixels()),
                                                          CAIRO_FORMAT_ARGB32, pm.Width(), pm.Height(),
                                                          int(pm.RowBytes())));
    } else {
        // Vector surfaces keep their sources until the page ends: give them a copy.
        surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pm.Width(), pm.Height()));
        cairo_surface_flush(surface.get());
        unsigned char* data = cairo_image_surface_get_data(surface.get());
        int stride = cairo_image_surface_get_stride(surface.get());
        for (int y = 0; y < pm.Height(); ++y)
            std::memcpy(data + size_t(y) * size_t(stride), pm.Row(y), size_t(pm.Width()) * 4);
        cairo_surface_mark_dirty(surface.get());
    }
    // What sampling may read, its edge pixels repeated beyond: the whole pixels src touches (strict) or
    // the whole image (fast).
    const SKRectI part = constraint == SKSrcRectConstraint::Strict
                             ? IntersectRects(RoundOut(s), {0, 0, pm.Width(), pm.Height()})
                             : SKRectI{0, 0, pm.Width(), pm.Height()};
    const bool whole = part == SKRectI{0, 0, pm.Width(), pm.Height()};
    CairoSurface readable =
        whole ? ShareSurface(surface.get())
              : CairoSurface(cairo_surface_create_for_rectangle(surface.get(), part.left, part.top,
                                                                part.right - part.left, part.bottom - part.top));
    CairoPattern pattern(cairo_pattern_create_for_surface(readable.get()));
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    switch (quality) {
        case SKFilterQuality::None: cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_NEAREST); break;
        case SKFilterQuality::Low: cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_BILINEAR); break;
        case SKFilterQuality::Medium: cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_GOOD); break;
        case SKFilterQuality::High: cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_BEST); break;
    }
    // Device → image: undo the canvas matrix, map dst onto src (image pixels, fractions kept), then into
    // the readable part.
    const float sx = src.Width() / dst.Width(), sy = src.Height() / dst.Height();
    const SKMatrix toImage(sx, 0, src.left - dst.left * sx - float(part.left), 0, sy,
                           src.top - dst.top * sy - float(part.top));
    const SKMatrix m = SKMatrix::Concat(toImage, inverse);
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.scaleX, m.skewY, m.skewX, m.scaleY, m.transX, m.transY);
    cairo_pattern_set_matrix(pattern.get(), &cm);

    Geometry g;
    SKPath rect;
    // Only the part of dst that src's image pixels map to is drawn.
    SKRect visible(dst.left + (s.left - src.left) / sx, dst.top + (s.top - src.top) / sy,
                   dst.left + (s.right - src.left) / sx, dst.top + (s.bottom - src.top) / sy);
    rect.AddRect(visible);
    rect.Transform(m_matrix, g.path);
    g.antialias = paint && paint->IsAntialias();
    SKPaint p = paint ? *paint : SKPaint();
    p.SetShader(nullptr);
    if (pixels.Straight()) {
        // Cairo filters the straight colours as they are; premultiply what it sampled.
        int reach = p.MaskFilter() ? BlurExtent(p.MaskFilter()->Sigma() * MatrixScale(m_matrix)) : 0;
        SKRectI area =
            IntersectRects(IntersectRects(OutsetRect(GeometryBounds(g), reach, reach), m_clipBounds), Top().rect);
        if (RectEmpty(area)) return;
        PixelBuffer sampled = Materialize(pattern.get(), area);
        PremultiplyPixels(sampled.pixels.data(), sampled.pixels.size());
        pattern = PatternFromBuffer(std::move(sampled));
    }
    Composite(g, pattern.get(), p, paint ? paint->Alpha() / 255.0f : 1.0f);
}

} // namespace gfx::canvas
