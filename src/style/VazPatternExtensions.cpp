#include "style/VazPatternExtensions.h"

#include "style/VazFill.h"

namespace Ostrel {

using Maths::Matrix;

Matrix VazPatternExtensions::Multiply(const Matrix& a, const Matrix& b) {
    return {a.ScaleX() * b.ScaleX() + a.SkewX() * b.SkewY(),
            a.ScaleX() * b.SkewX() + a.SkewX() * b.ScaleY(),
            a.ScaleX() * b.TransX() + a.SkewX() * b.TransY() + a.TransX(),
            a.SkewY() * b.ScaleX() + a.ScaleY() * b.SkewY(),
            a.SkewY() * b.SkewX() + a.ScaleY() * b.ScaleY(),
            a.SkewY() * b.TransX() + a.ScaleY() * b.TransY() + a.TransY()};
}

Matrix VazPatternExtensions::GetImageTransformInternal(const Matrix& first, const Matrix& second, gfx::SKSize firstSize,
                                                       gfx::SKSize secondSize) {
    Matrix m = Multiply(Scale(1 / firstSize.width, 1 / firstSize.height), first.Invert());
    m = Multiply(m, second);
    return Multiply(m, Scale(secondSize.width, secondSize.height));
}

Matrix VazPatternExtensions::GetImageTransformInvert(const Matrix& first, const Matrix& second, gfx::SKSize firstSize,
                                                     gfx::SKSize secondSize) {
    return GetImageTransformInternal(first, second, firstSize, secondSize).Invert();
}

VazPatternExtensions::TransformData VazPatternExtensions::ApplyImageTransform(const Matrix& first, const Matrix& second,
                                                                              float width, float height) {
    Matrix inner = Multiply(Multiply(Scale(width, height), first), Scale(1 / width, 1 / height));
    return {Multiply(second, inner.Invert()), width, height};
}

VazPatternExtensions::TransformData VazPatternExtensions::GetTransformDataFromImageTransform(const Matrix& first,
                                                                                             const Matrix& second,
                                                                                             float width,
                                                                                             float height) {
    TransformData data = ApplyImageTransform(first, second, width, height);
    Matrix reset = data.Transform.ResetRotation(data.Width, data.Height);
    gfx::SKRect bounds = reset.MapSize({data.Width, data.Height});
    float bw = bounds.Width();
    float bh = bounds.Height();
    return {Multiply(data.Transform, Scale(data.Width / bw, data.Height / bh)), bw, bh};
}

void VazPatternExtensions::CorrectTransformDataByPatternType(PatternFillType type, VazFill* fill, gfx::SKSize& size,
                                                             Matrix& transform) {
    if (type != PatternFillType::Fill && type != PatternFillType::Fit) return;
    gfx::SKRect r{0, 0, size.width, size.height};
    float rotation = fill ? fill->Pattern().Rotation() : 0.0f;
    r = Matrix::CreateRotation(rotation, r.MidX(), r.MidY()).MapRect(r);

    float cx = r.MidX();
    float cy = r.MidY();
    float imageWidth = 0;
    float imageHeight = 0;
    if (fill && fill->Pattern().Image()) {
        imageWidth = static_cast<float>(fill->Pattern().Image()->PixelWidth());
        imageHeight = static_cast<float>(fill->Pattern().Image()->PixelHeight());
    }
    float width = r.Width();
    float height = r.Height();
    if (imageWidth == 0 || imageHeight == 0 || width == 0 || height == 0) {
        width = 0;
        height = 0;
    } else {
        float imageAspect = imageWidth / imageHeight;
        bool narrower = width / height < imageAspect;
        bool wider = width / height > imageAspect;
        bool keepHeight = type == PatternFillType::Fill ? narrower : wider;
        if (keepHeight)
            width = height * imageAspect;
        else
            height = width / imageAspect;
    }
    r = {cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2};

    size = {r.Width(), r.Height()};
    transform = Multiply(transform, Matrix(1, 0, r.left, 0, 1, r.top));
    if (fill) {
        gfx::SKRect b = transform.MapRect({0, 0, size.width, size.height});
        transform = Multiply(Matrix::CreateRotation(rotation, b.MidX(), b.MidY()), transform);
        fill->Pattern().SetRotation(0);
    }
}

} // namespace Ostrel
