#include "geometry/Matrix.h"

#include <cmath>
#include <functional>

#include "geometry/NumberText.h"

namespace Ostrel::Maths {

namespace {

constexpr float kEpsilon = 1e-10f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;
// 0.001 degree in radians: angles this close to a quarter turn snap to it.
constexpr float kSnap = 1.7453294e-5f;

Matrix Concat(const Matrix& a, const Matrix& b) {
    return Matrix(gfx::SKMatrix::Concat(a.ToSKMatrix(), b.ToSKMatrix()));
}

// Minimum and maximum that let NaN through.
float MinNaN(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return NAN;
    return a < b ? a : b;
}

float MaxNaN(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return NAN;
    return a > b ? a : b;
}

bool SameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

std::size_t FloatHash(float v) {
    if (v == 0) v = 0; // -0 and 0 are equal, so they hash alike
    if (std::isnan(v)) v = NAN;
    return std::hash<float>{}(v);
}

// Determinant + 1 near zero: a mirroring of a rotation-and-translation transform.
bool NearMinusOneDeterminant(const Matrix& m) {
    float sum = m.ScaleX() * m.ScaleY() - m.SkewY() * m.SkewX() + 1;
    return static_cast<double>(std::fabs(sum)) < 0.0001;
}

} // namespace

Matrix Matrix::CreateRotation(float angle) { return CreateRotation(angle, 0, 0); }

Matrix Matrix::CreateRotation(float angle, float pivotX, float pivotY) {
    float a = std::remainder(angle, kTwoPi);
    float cos;
    float sin;
    if (-kSnap < a && a < kSnap) {
        cos = 1;
        sin = 0;
    } else if (1.570779f < a && a < 1.5708138f) {
        cos = 0;
        sin = 1;
    } else if (a < -3.1415753f || a > 3.1415753f) {
        cos = -1;
        sin = 0;
    } else if (-1.5708138f < a && a < -1.570779f) {
        cos = 0;
        sin = -1;
    } else {
        cos = std::cos(a);
        sin = std::sin(a);
    }
    return {cos, -sin, pivotX * (1 - cos) + pivotY * sin, sin, cos, pivotY * (1 - cos) - pivotX * sin};
}

bool Matrix::IsIdentity() const {
    return m_scaleX == 1 && m_skewX == 0 && m_transX == 0 && m_skewY == 0 && m_scaleY == 1 && m_transY == 0;
}

bool Matrix::IsFlipped() const { return NearMinusOneDeterminant(*this); }

bool Matrix::IsFlippedHorizontally() const { return IsFlipped() && std::fabs(Rotation()) >= kHalfPi; }

bool Matrix::IsFlippedVertically() const { return IsFlipped() && std::fabs(Rotation()) < kHalfPi; }

bool Matrix::IsOnlyTranslation() const {
    return (std::fabs(m_transX) > kEpsilon || std::fabs(m_transY) > kEpsilon) && std::fabs(m_scaleX - 1) < kEpsilon &&
           std::fabs(m_skewY) < kEpsilon && std::fabs(m_skewX) < kEpsilon && std::fabs(m_scaleY - 1) < kEpsilon;
}

bool Matrix::IsOnlyScale() const {
    return (std::fabs(m_scaleX - 1) > kEpsilon || std::fabs(m_scaleY - 1) > kEpsilon) &&
           std::fabs(m_skewY) < kEpsilon && std::fabs(m_transX) < kEpsilon && std::fabs(m_skewX) < kEpsilon &&
           std::fabs(m_transY) < kEpsilon;
}

float Matrix::Rotation() const { return std::atan2(m_skewY, m_scaleX); }

float Matrix::RotationDeg() const { return Rotation() * 180 / 3.1415927f; }

float Matrix::Determinant() const { return m_scaleX * m_scaleY - m_skewY * m_skewX; }

Matrix Matrix::Invert() const {
    float det = m_scaleX * m_scaleY - m_skewX * m_skewY;
    if (std::fabs(det) < 1.4e-45f) return Identity();
    float d = 1 / det;
    return {m_scaleY * d, -m_skewX * d, (m_skewX * m_transY - m_transX * m_scaleY) * d,
            -m_skewY * d, m_scaleX * d, (m_transX * m_skewY - m_scaleX * m_transY) * d};
}

gfx::SKRect Matrix::MapRect(const gfx::SKRect& rect) const {
    auto map = [this](float x, float y) {
        return Vector2(m_scaleX * x + m_skewX * y + m_transX, m_skewY * x + m_scaleY * y + m_transY);
    };
    const Vector2 corners[4] = {map(rect.left, rect.top), map(rect.right, rect.bottom), map(rect.left, rect.bottom),
                                map(rect.right, rect.top)};
    float minX = corners[0].X;
    float minY = corners[0].Y;
    float maxX = corners[0].X;
    float maxY = corners[0].Y;
    for (int i = 1; i < 4; ++i) {
        minX = MinNaN(minX, corners[i].X);
        minY = MinNaN(minY, corners[i].Y);
        maxX = MaxNaN(maxX, corners[i].X);
        maxY = MaxNaN(maxY, corners[i].Y);
    }
    return {minX, minY, maxX, maxY};
}

gfx::SKRect Matrix::MapSize(const gfx::SKSize& size) const { return MapRect({0, 0, size.width, size.height}); }

Matrix Matrix::FlipHorizontalKeepRotation(float width, float /*height*/) const {
    return Concat(*this, Matrix(-1, 0, width, 0, 1, 0));
}

Matrix Matrix::FlipVerticalKeepRotation(float /*width*/, float height) const {
    return Concat(*this, Matrix(1, 0, 0, 0, -1, height));
}

namespace {

// Turns a mirrored-in-place matrix back by twice its angle so the mirror axis is the parent's.
Matrix MirrorInParent(const Matrix& m1, float width, float height) {
    float a = std::atan2(m1.SkewY(), m1.ScaleX());
    if (std::fabs(a) <= 0.0001f) return m1;
    float k = NearMinusOneDeterminant(m1) ? 2.0f : -2.0f;
    return Concat(m1, Matrix::CreateRotation(k * a, width * 0.5f, height * 0.5f));
}

} // namespace

Matrix Matrix::FlipHorizontal(float width, float height) const {
    return MirrorInParent(FlipHorizontalKeepRotation(width, height), width, height);
}

Matrix Matrix::FlipVertical(float width, float height) const {
    return MirrorInParent(FlipVerticalKeepRotation(width, height), width, height);
}

Matrix Matrix::ResetFlip(float width, float height) const {
    if (!IsFlipped()) return *this;
    return IsFlippedHorizontally() ? FlipHorizontalKeepRotation(width, height)
                                   : FlipVerticalKeepRotation(width, height);
}

Matrix Matrix::ResetRotation(float width, float height) const {
    float a = Rotation();
    if (!(std::fabs(a) > 0.001f)) return *this;
    float k = NearMinusOneDeterminant(*this) ? 1.0f : -1.0f;
    return Concat(*this, CreateRotation(k * a, width * 0.5f, height * 0.5f));
}

bool Matrix::TryRemoveSkew(Matrix& result) const {
    float s = std::atan2(m_scaleX * m_skewX + m_skewY * m_scaleY, std::pow(m_scaleX, 2.0f) + std::pow(m_skewY, 2.0f));
    if (std::fabs(s) < kEpsilon) {
        result = *this;
        return false;
    }
    float r = Rotation();
    Matrix p = Concat(CreateRotation(-r), *this);
    float t = std::tan(-s);
    float t0 = std::tan(0.0f);
    Matrix sheared(p.m_scaleX + p.m_skewX * t0, p.m_scaleX * t + p.m_skewX, p.m_transX, p.m_skewY + p.m_scaleY * t0,
                   p.m_skewY * t + p.m_scaleY, p.m_transY);
    result = Concat(CreateRotation(r), sheared);
    return true;
}

bool Matrix::Equals(const Matrix& o) const {
    return SameFloat(m_scaleX, o.m_scaleX) && SameFloat(m_skewX, o.m_skewX) && SameFloat(m_transX, o.m_transX) &&
           SameFloat(m_skewY, o.m_skewY) && SameFloat(m_scaleY, o.m_scaleY) && SameFloat(m_transY, o.m_transY);
}

std::size_t Matrix::GetHashCode() const {
    std::size_t h = 17;
    for (float v : {m_scaleX, m_skewX, m_skewY, m_scaleY, m_transX, m_transY}) h = h * 31 + FloatHash(v);
    return h;
}

std::string Matrix::ToString() const {
    using NumberText::Invariant;
    if (IsIdentity()) return "Identity";
    float deg = RotationDeg();
    std::string scale = "x[" + Invariant(m_scaleX) + "," + Invariant(m_scaleY) + "]";
    std::string position = "[" + Invariant(m_transX) + "," + Invariant(m_transY) + "]";
    if (deg == 0) {
        if (static_cast<double>(std::fabs(m_scaleX + m_scaleY - 2)) > 0.0001) return scale + " p" + position;
        return position;
    }
    return scale + " p" + position + " " + Invariant(deg) + "\u00B0";
}

} // namespace Ostrel::Maths
