#include "model/PathNodeExtensions.h"

#include <cmath>
#include <optional>
#include <typeinfo>
#include <vector>

#include "geometry/Matrix.h"
#include "geometry/VazPath.h"
#include "geometry/VazPathNormalizer.h"
#include "geometry/VazRect.h"
#include "model/GroupLayer.h"
#include "model/ILayersCollection.h"
#include "model/PathLayer.h"
#include "model/ShapeLayer.h"
#include "model/StyledLayer.h"
#include "style/VazFill.h"
#include "style/VazPattern.h"
#include "style/VazPatternExtensions.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz {

namespace {

using Maths::Matrix;

Matrix FitMul(const Matrix& a, const Matrix& b) {
    return Matrix(gfx::SKMatrix::Concat(a.ToSKMatrix(), b.ToSKMatrix()));
}
Matrix FitTranslation(float x, float y) { return {1, 0, x, 0, 1, y}; }

bool FitIsRotated(const Matrix& m) { return std::fabs(std::atan2(m.SkewY(), m.ScaleX())) > 1e-4f; }

// The image of a crop fill keeps its place on the canvas while the box turns or resizes.
class CropKeeping {
public:
    explicit CropKeeping(Layer& layer) : m_layer(layer) {
        Matrix image = Matrix::Identity();
        if (!PathNodeExtensions::IsPatternCropLayer(layer, m_pattern, image)) return;
        auto data = VazPatternExtensions::GetTransformDataFromImageTransform(image, layer.RenderTransform(),
                                                                             layer.Width(), layer.Height());
        m_data = data;
    }
    // Captures after the first image fill was turned into a crop of the given box.
    CropKeeping(Layer& layer, VazPattern* pattern, const Matrix& renderTransform, gfx::SKSize size)
        : m_layer(layer), m_pattern(pattern) {
        m_data = VazPatternExtensions::TransformData{renderTransform, size.width, size.height};
    }
    void Restore() {
        if (!m_data || !m_pattern) return;
        m_pattern->SetTransform(VazPatternExtensions::GetImageTransformInternal(
            m_data->Transform, m_layer.RenderTransform(), {m_data->Width, m_data->Height}, m_layer.Size()));
    }

private:
    Layer& m_layer;
    VazPattern* m_pattern = nullptr;
    std::optional<VazPatternExtensions::TransformData> m_data;
};

// An image shown in Fill, Stretch or Fit mode becomes a crop with the same look; returns the keeper.
CropKeeping ConvertImageFillToCrop(Layer& layer) {
    auto* styled = dynamic_cast<StyledLayer*>(&layer);
    if (styled) {
        auto fills = styled->Style().Fills();
        if (!fills.empty() && fills[0] && fills[0]->FillType() == FillType::Pattern && fills[0]->HasPattern()) {
            VazPattern& pattern = fills[0]->Pattern();
            PatternFillType type = pattern.FillType();
            if (pattern.Image() &&
                (type == PatternFillType::Fill || type == PatternFillType::Stretch || type == PatternFillType::Fit)) {
                gfx::SKSize size = layer.Size();
                Matrix render = layer.RenderTransform();
                if (type != PatternFillType::Stretch)
                    VazPatternExtensions::CorrectTransformDataByPatternType(type, fills[0].get(), size, render);
                pattern.SetFillType(PatternFillType::Crop);
                pattern.SetTransform(Matrix::Identity());
                return CropKeeping(layer, &pattern, render, size);
            }
        }
    }
    return CropKeeping(layer);
}

void FitTransformVertices(Ostrel::Paths::VazPath& path, const Matrix& m) {
    for (auto& vertex : path.Vertexes()) vertex = vertex.WithTransform(m);
}

// Rewrites the vertices into the unit square of their bounds; returns the bounds.
gfx::SKRect FitNormalize(Ostrel::Paths::VazPath& path) {
    gfx::SKRect b = Ostrel::Paths::VazPathNormalizer::GetTightBoundsForNormalize(path);
    Ostrel::Paths::VazPathNormalizer::Normalize(path, b);
    return b;
}

float FitRound4(float f) {
    if (std::fabs(f) < 1e8f) return std::nearbyint(f * 10000) / 10000;
    return f;
}

} // namespace

bool PathNodeExtensions::IsPatternCropLayer(const Layer& layer, VazPattern*& pattern, Matrix& imageTransform) {
    pattern = nullptr;
    imageTransform = Matrix::Identity();
    auto* styled = dynamic_cast<const StyledLayer*>(&layer);
    if (!styled) return false;
    auto fills = styled->Style().Fills();
    if (fills.empty() || !fills[0] || fills[0]->FillType() != FillType::Pattern || !fills[0]->HasPattern())
        return false;
    VazPattern& p = fills[0]->Pattern();
    if (p.FillType() != PatternFillType::Crop) return false;
    pattern = &p;
    imageTransform = p.Transform();
    return true;
}

void PathNodeExtensions::RemoveRotationAndFlips(PathLayer& layer) {
    CropKeeping crop = ConvertImageFillToCrop(layer);
    layer.ClearRenderCache();
    auto& path = layer.Path();
    Matrix m = FitMul(layer.RenderTransform(), path.Transform());
    layer.SetRenderTransform(Matrix::Identity());
    path.SetTransform(Matrix::Identity());
    path.ClearCache();
    FitTransformVertices(path, m);
    gfx::SKRect b = FitNormalize(path);
    layer.Resize(ResizeReasons::Default, b.right - b.left, b.bottom - b.top);
    layer.SetRenderTransform(FitTranslation(b.left, b.top));
    layer.Invalidate();
    crop.Restore();
}

bool PathNodeExtensions::RecursiveRemoveRotationAndFlipsForGroups(Layer& group) {
    bool anyRotated = false;
    std::vector<Layer*> stack{&group};
    while (!stack.empty() && !anyRotated) {
        Layer* l = stack.back();
        stack.pop_back();
        bool kind = dynamic_cast<PathLayer*>(l) || typeid(*l) == typeid(ShapeLayer) || typeid(*l) == typeid(GroupLayer);
        if (kind && FitIsRotated(l->Transform())) anyRotated = true;
        for (int i = 0; i < l->Layers().Count(); ++i)
            if (l->Layers().At(i)) stack.push_back(l->Layers().At(i).get());
    }
    if (!anyRotated) return false;
    CropKeeping crop = ConvertImageFillToCrop(group);
    std::vector<std::pair<std::shared_ptr<Layer>, Matrix>> children;
    for (int i = 0; i < group.Layers().Count(); ++i)
        if (const auto& child = group.Layers().At(i)) children.emplace_back(child, child->RenderTransform());
    group.SetRenderTransform(Matrix::Identity());
    bool changed = false;
    for (auto& [child, render] : children) {
        child->SetRenderTransform(render);
        if (auto* path = dynamic_cast<PathLayer*>(child.get())) {
            RemoveRotationAndFlips(*path);
            path->SetLayerFlag(LayerFlags::IsEdited, true);
            changed = true;
        } else if (typeid(*child) == typeid(ShapeLayer) || typeid(*child) == typeid(GroupLayer)) {
            if (RecursiveRemoveRotationAndFlipsForGroups(*child)) changed = true;
        }
    }
    if (auto* shape = dynamic_cast<ShapeLayer*>(&group)) {
        shape->GroupBase::UpdateBounds();
        shape->Invalidate();
    } else if (auto* base = dynamic_cast<GroupBase*>(&group)) {
        base->UpdateBounds();
    }
    crop.Restore();
    return changed;
}

void PathNodeExtensions::InvalidatePathNodeOnVertexChange(PathLayer& layer) {
    layer.ClearRenderCache();
    CropKeeping crop(layer);
    auto& path = layer.Path();
    gfx::SKRect b = FitNormalize(path);
    layer.SetTransform(FitMul(layer.Transform(), FitTranslation(b.left, b.top)));
    const auto& v = path.Vertexes();
    bool straightLine = v.size() == 2 && v[0].CurveMode() == Ostrel::Paths::CurveMode::Straight &&
                        v[1].CurveMode() == Ostrel::Paths::CurveMode::Straight;
    float minimum = straightLine ? 2.0f : 0.001f;
    float w = b.right - b.left;
    float h = b.bottom - b.top;
    if (std::fabs(w) < 0.001f) w = minimum;
    if (std::fabs(h) < 0.001f) h = minimum;
    gfx::SKSize old = layer.Size();
    layer.Resize(ResizeReasons::Default, w, h);
    layer.Invalidate();
    if (std::fabs(old.width - w) > 1e-10f || std::fabs(old.height - h) > 1e-10f) crop.Restore();
}

void PathNodeExtensions::FillToRectBy(PathLayer& layer, const Node* ancestor, ResizeReasons reasons,
                                      const gfx::SKRect& rect) {
    Matrix by = layer.GetRenderTransformBy(ancestor);
    Matrix m = by.ResetFlip(layer.Width(), layer.Height());
    gfx::SKRect c = m.MapSize(layer.Size());
    float sx = (rect.right - rect.left) / (c.right - c.left);
    float sy = (rect.bottom - rect.top) / (c.bottom - c.top);
    auto fix = [](float f) { return std::isinf(f) ? 1.0f : (f <= 1e-4f || std::isnan(f) ? 1e-4f : f); };
    sx = fix(sx);
    sy = fix(sy);
    if (std::fabs(sx - 1) < 1e-10f && std::fabs(sy - 1) < 1e-10f) {
        float dx = rect.left - c.left;
        float dy = rect.top - c.top;
        if (dx != 0 || dy != 0) {
            layer.SetRenderTransformBy(ancestor, FitMul(FitTranslation(dx, dy), by));
            return;
        }
    }
    Matrix fit{sx, 0, rect.left - c.left * sx, 0, sy, rect.top - c.top * sy};
    auto& path = layer.Path();
    Matrix t = FitMul(FitMul(fit, by), path.Transform());
    CropKeeping crop(layer);
    layer.SetRenderTransformBy(ancestor, Matrix::Identity());
    path.SetTransform(Matrix::Identity());
    path.ClearCache();
    FitTransformVertices(path, t);
    gfx::SKRect b = FitNormalize(path);
    layer.Resize(reasons, b.right - b.left, b.bottom - b.top);
    layer.SetRenderTransformBy(ancestor, FitTranslation(b.left, b.top));
    layer.Invalidate();
    layer.SetLayerFlag(LayerFlags::IsEdited, true);
    crop.Restore();
}

void PathNodeExtensions::FillToRectBy(Layer& layer, const Node* ancestor, ResizeReasons reasons,
                                      const gfx::SKRect& rect) {
    Matrix m = layer.GetRenderTransformBy(ancestor);
    gfx::SKRect c = m.MapSize(layer.Size());
    float sx = (rect.right - rect.left) / (c.right - c.left);
    float sy = (rect.bottom - rect.top) / (c.bottom - c.top);
    sx = std::isinf(sx) ? 1.0f : FitRound4(sx);
    sy = std::isinf(sy) ? 1.0f : FitRound4(sy);
    if (std::fabs(sx - 1) < 1e-10f && std::fabs(sy - 1) < 1e-10f) {
        layer.SetRenderTransformBy(ancestor, FitMul(FitTranslation(rect.left - c.left, rect.top - c.top), m));
        return;
    }
    Maths::VazRect g(m.TransX(), m.TransY(), layer.Width(), layer.Height(), std::atan2(m.SkewY(), m.ScaleX()));
    Maths::VazRect::Placement scaled = g.ApplyScale(sx, sy);
    if (scaled.Width == layer.Width() && scaled.Height == layer.Height()) return;
    CropKeeping crop(layer);
    layer.Resize(reasons, std::max(scaled.Width, 1e-4f), std::max(scaled.Height, 1e-4f));
    gfx::SKRect moved = m.MapSize(layer.Size());
    layer.SetRenderTransformBy(ancestor, FitMul(FitTranslation(rect.left - moved.left, rect.top - moved.top), m));
    crop.Restore();
}

} // namespace Ostrel::Vaz
