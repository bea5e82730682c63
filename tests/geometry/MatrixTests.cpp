#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "geometry/Matrix.h"
#include "geometry/MatrixJsonConverter.h"
#include "platform/base/Exceptions.h"
#include "platform/json/JsonWriter.h"

using Ostrel::Vector2;
using Ostrel::Maths::Matrix;
using Ostrel::Maths::MatrixJsonConverter;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The exact six fields, NaN equal to NaN.
void ExpectFields(const Matrix& m, float sx, float kx, float tx, float ky, float sy, float ty) {
    EXPECT_TRUE(m.Equals(Matrix(sx, kx, tx, ky, sy, ty))) << m.ToString();
    EXPECT_EQ(m.ScaleX(), sx);
    EXPECT_EQ(m.SkewX(), kx);
    EXPECT_EQ(m.TransX(), tx);
    EXPECT_EQ(m.SkewY(), ky);
    EXPECT_EQ(m.ScaleY(), sy);
    EXPECT_EQ(m.TransY(), ty);
}

void ExpectNear(const Matrix& a, const Matrix& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.ScaleX(), b.ScaleX(), tolerance) << a.ToString() << " vs " << b.ToString();
    EXPECT_NEAR(a.SkewX(), b.SkewX(), tolerance);
    EXPECT_NEAR(a.TransX(), b.TransX(), tolerance);
    EXPECT_NEAR(a.SkewY(), b.SkewY(), tolerance);
    EXPECT_NEAR(a.ScaleY(), b.ScaleY(), tolerance);
    EXPECT_NEAR(a.TransY(), b.TransY(), tolerance);
}

Vector2 Map(const Matrix& m, Vector2 p) {
    return {m.ScaleX() * p.X + m.SkewX() * p.Y + m.TransX(), m.SkewY() * p.X + m.ScaleY() * p.Y + m.TransY()};
}

// A layer transform: turned by `degrees` about the origin, then moved.
Matrix LayerTransform(float degrees, float tx, float ty) {
    Matrix r = Matrix::CreateRotation(degrees * kPi / 180);
    return {r.ScaleX(), r.SkewX(), tx, r.SkewY(), r.ScaleY(), ty};
}

} // namespace

TEST(MatrixTest, RotationSnapsQuarterTurnsExactly) {
    struct Case {
        float Angle;
        float Cos;
        float Sin;
    };
    const Case cases[] = {
        {0, 1, 0},
        {kPi / 2, 0, 1},
        {3 * kPi / 2, 0, -1}, // reduces to −π/2
        {kPi, -1, 0},
        {-kPi, -1, 0},
        {-kPi / 2, 0, -1},
        {2 * kPi, 1, 0},
        {kPi / 2 + 1e-5f, 0, 1}, // within 0.001 degree
        {90.0005f * kPi / 180, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Angle);
        ExpectFields(Matrix::CreateRotation(c.Angle), c.Cos, -c.Sin, 0, c.Sin, c.Cos, 0);
    }
    // Not snapped: 0.01 degree off a quarter turn.
    Matrix off = Matrix::CreateRotation(90.01f * kPi / 180);
    EXPECT_NE(off.ScaleX(), 0.0f);
}

TEST(MatrixTest, RotationKeepsItsPivotFixed) {
    for (float angle : {0.3f, kPi / 2, kPi, -2.0f}) {
        Matrix m = Matrix::CreateRotation(angle, 30, -12);
        Vector2 p = Map(m, {30, -12});
        EXPECT_NEAR(p.X, 30, 1e-4);
        EXPECT_NEAR(p.Y, -12, 1e-4);
    }
    ExpectFields(Matrix::CreateRotation(kPi / 2, 10, 20), 0, -1, 30, 1, 0, 10);
}

TEST(MatrixTest, ZeroMatrixAndIdentity) {
    Matrix zero;
    EXPECT_FALSE(zero.IsIdentity());
    EXPECT_EQ(zero.Determinant(), 0);
    EXPECT_TRUE(zero.Invert().IsIdentity());
    EXPECT_TRUE(Matrix::Identity().IsIdentity());
    EXPECT_TRUE(Matrix(1, 2, 0, 2, 4, 0).Invert().IsIdentity()); // singular, not zero
}

TEST(MatrixTest, InvertUndoesTheTransform) {
    Matrix m(2, 0.5f, 10, -1, 3, 4);
    Matrix inv = m.Invert();
    Vector2 p = Map(inv, Map(m, {7, -3}));
    EXPECT_NEAR(p.X, 7, 1e-4);
    EXPECT_NEAR(p.Y, -3, 1e-4);
    ExpectFields(Matrix(2, 0, 10, 0, 4, -8).Invert(), 0.5f, 0, -5, 0, 0.25f, 2);
}

TEST(MatrixTest, TranslationAndScaleTests) {
    struct Case {
        Matrix M;
        bool OnlyTranslation;
        bool OnlyScale;
    };
    const Case cases[] = {
        {Matrix::Identity(), false, false},
        {Matrix(1, 0, 5, 0, 1, 0), true, false},
        {Matrix(2, 0, 0, 0, 2, 0), false, true},
        {Matrix(2, 0, 5, 0, 2, 0), false, false},
        {Matrix(1.0000001f, 0, 5, 0, 1, 0), false, false}, // the tests are effectively exact
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.M.ToString());
        EXPECT_EQ(c.M.IsOnlyTranslation(), c.OnlyTranslation);
        EXPECT_EQ(c.M.IsOnlyScale(), c.OnlyScale);
    }
}

TEST(MatrixTest, MirroringTests) {
    struct Case {
        Matrix M;
        bool Flipped;
        bool Horizontally;
        bool Vertically;
    };
    const Case cases[] = {
        {Matrix(-1, 0, 0, 0, 1, 0), true, true, false},
        {Matrix(1, 0, 0, 0, -1, 0), true, false, true},
        {Matrix(-2, 0, 0, 0, 2, 0), false, false, false}, // determinant −4
        {Matrix::Identity(), false, false, false},
        {Matrix(-1, 0, 7, 0, -1, 3), false, false, false}, // a half turn, not a mirror
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.M.ToString());
        EXPECT_EQ(c.M.IsFlipped(), c.Flipped);
        EXPECT_EQ(c.M.IsFlippedHorizontally(), c.Horizontally);
        EXPECT_EQ(c.M.IsFlippedVertically(), c.Vertically);
    }
}

TEST(MatrixTest, PropertiesAreRawFields) {
    Matrix m(2, 3, 4, 5, 6, 7);
    EXPECT_EQ(m.Translation(), Vector2(4, 7));
    EXPECT_EQ(m.Scale(), Vector2(2, 6));
    EXPECT_EQ(m.Skew(), Vector2(3, 5));
    EXPECT_EQ(m.Determinant(), 2 * 6 - 5 * 3);
    EXPECT_FLOAT_EQ(Matrix::CreateRotation(kPi / 2).RotationDeg(), 90);
    EXPECT_FLOAT_EQ(Matrix(-1, 0, 0, 0, 1, 0).Rotation(), kPi);
}

TEST(MatrixTest, MapRectAndSizeGiveOrderedBounds) {
    Matrix rotate = Matrix::CreateRotation(kPi / 2);
    gfx::SKRect r = rotate.MapRect({0, 0, 10, 20});
    EXPECT_EQ(r, gfx::SKRect(-20, 0, 0, 10));
    EXPECT_EQ(Matrix::Identity().MapRect({10, 5, 0, 0}), gfx::SKRect(0, 0, 10, 5)); // inverted input
    EXPECT_EQ(Matrix(1, 0, 4, 0, 1, 9).MapSize({0, 0}), gfx::SKRect(4, 9, 4, 9));
    EXPECT_EQ(Matrix(2, 0, 1, 0, 3, 1).MapSize({5, 5}), gfx::SKRect(1, 1, 11, 16));
    EXPECT_TRUE(std::isnan(Matrix::Identity().MapRect({NAN, 0, 1, 1}).left));
    EXPECT_TRUE(std::isnan(Matrix::Identity().MapRect({NAN, 0, 1, 1}).right));
}

TEST(MatrixTest, FlipsInOwnFrameKeepTheArea) {
    Matrix m = LayerTransform(30, 50, 40);
    const float w = 100, h = 60;
    gfx::SKRect before = m.MapSize({w, h});
    Matrix horizontal = m.FlipHorizontalKeepRotation(w, h);
    Matrix vertical = m.FlipVerticalKeepRotation(w, h);
    for (const Matrix& flipped : {horizontal, vertical}) {
        gfx::SKRect after = flipped.MapSize({w, h});
        EXPECT_NEAR(after.left, before.left, 1e-3);
        EXPECT_NEAR(after.top, before.top, 1e-3);
        EXPECT_NEAR(after.right, before.right, 1e-3);
        EXPECT_NEAR(after.bottom, before.bottom, 1e-3);
        EXPECT_TRUE(flipped.IsFlipped());
    }
    EXPECT_NEAR(vertical.Rotation(), m.Rotation(), 1e-5);
    EXPECT_NEAR(std::fabs(horizontal.Rotation() - m.Rotation()), kPi, 1e-5); // half a turn
    ExpectFields(Matrix::Identity().FlipHorizontalKeepRotation(10, 99), -1, 0, 10, 0, 1, 0);
    ExpectFields(Matrix::Identity().FlipVerticalKeepRotation(99, 10), 1, 0, 0, 0, -1, 10);
}

TEST(MatrixTest, FlipsInParentFrameMirrorAboutTheCentre) {
    const float w = 100, h = 60;
    const Vector2 centre(w / 2, h / 2);
    Matrix m = LayerTransform(30, 50, 40);
    Vector2 c0 = Map(m, centre);
    for (bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal);
        Matrix once = horizontal ? m.FlipHorizontal(w, h) : m.FlipVertical(w, h);
        Vector2 c1 = Map(once, centre);
        EXPECT_NEAR(c1.X, c0.X, 1e-3);
        EXPECT_NEAR(c1.Y, c0.Y, 1e-3);
        EXPECT_TRUE(once.IsFlipped());
        // A layer turned by 30° comes back turned by −30° (seen as the mirror of the parent's axes).
        Vector2 axis = Vector2::Normalize(Map(once, {1, 0}) - Map(once, {0, 0}));
        Vector2 original = Vector2::Normalize(Map(m, {1, 0}) - Map(m, {0, 0}));
        if (horizontal) {
            EXPECT_NEAR(axis.X, -original.X, 1e-5);
            EXPECT_NEAR(axis.Y, original.Y, 1e-5);
        } else {
            EXPECT_NEAR(axis.X, original.X, 1e-5);
            EXPECT_NEAR(axis.Y, -original.Y, 1e-5);
        }
        Matrix twice = horizontal ? once.FlipHorizontal(w, h) : once.FlipVertical(w, h);
        ExpectNear(twice, m, 1e-3f);
    }
    // Unrotated: the parent flip is the flip in its own frame.
    ExpectFields(Matrix(1, 0, 5, 0, 1, 6).FlipHorizontal(10, 10), -1, 0, 15, 0, 1, 6);
}

TEST(MatrixTest, ResetFlipAndRotationKeepTheCentre) {
    const float w = 80, h = 30;
    const Vector2 centre(w / 2, h / 2);
    Matrix rotated = LayerTransform(40, 10, 20);
    Matrix mirrored = rotated.FlipHorizontalKeepRotation(w, h);
    for (const Matrix& m : {rotated, mirrored, mirrored.FlipVerticalKeepRotation(w, h)}) {
        SCOPED_TRACE(m.ToString());
        Vector2 c0 = Map(m, centre);
        Matrix noRotation = m.ResetRotation(w, h);
        Matrix noFlip = m.ResetFlip(w, h);
        for (const Matrix& r : {noRotation, noFlip}) {
            Vector2 c1 = Map(r, centre);
            EXPECT_NEAR(c1.X, c0.X, 1e-3);
            EXPECT_NEAR(c1.Y, c0.Y, 1e-3);
        }
        EXPECT_NEAR(noFlip.Determinant(), 1, 1e-5);
        EXPECT_NEAR(noRotation.SkewX(), 0, 1e-5);
        EXPECT_NEAR(noRotation.SkewY(), 0, 1e-5);
        if (m.IsFlipped()) {
            // A mirrored matrix ends as a vertical mirror.
            EXPECT_NEAR(noRotation.ScaleX(), 1, 1e-5);
            EXPECT_NEAR(noRotation.ScaleY(), -1, 1e-5);
        } else {
            EXPECT_NEAR(noRotation.ScaleX(), 1, 1e-5);
            EXPECT_NEAR(noRotation.ScaleY(), 1, 1e-5);
        }
    }
    Matrix slightly = LayerTransform(0.05f, 3, 4); // under 0.001 rad
    EXPECT_TRUE(slightly.ResetRotation(w, h).Equals(slightly));
    EXPECT_TRUE(rotated.ResetFlip(w, h).Equals(rotated));
}

TEST(MatrixTest, TryRemoveSkew) {
    Matrix result(9, 9, 9, 9, 9, 9);
    Matrix rotation = LayerTransform(25, 3, 4);
    EXPECT_FALSE(rotation.TryRemoveSkew(result));
    EXPECT_TRUE(result.Equals(rotation));

    Matrix skewed(1, 0.5f, 7, 0, 1, 8);
    ASSERT_TRUE(skewed.TryRemoveSkew(result));
    ExpectNear(result, Matrix(1, 0, 7, 0, 1, 8), 1e-6f);

    // Rotated and skewed: the first column and translation stay, the axes become perpendicular.
    Matrix r = Matrix::CreateRotation(0.7f);
    Matrix both(gfx::SKMatrix::Concat(r.ToSKMatrix(), gfx::SKMatrix(2, 1, 5, 0, 3, 6)));
    ASSERT_TRUE(both.TryRemoveSkew(result));
    EXPECT_NEAR(result.ScaleX(), both.ScaleX(), 1e-5);
    EXPECT_NEAR(result.SkewY(), both.SkewY(), 1e-5);
    EXPECT_NEAR(result.TransX(), both.TransX(), 1e-5);
    EXPECT_NEAR(result.TransY(), both.TransY(), 1e-5);
    EXPECT_NEAR(result.ScaleX() * result.SkewX() + result.SkewY() * result.ScaleY(), 0, 1e-5);
}

TEST(MatrixTest, EqualityIsExactWithNaNEqual) {
    EXPECT_TRUE(Matrix(NAN, 0, 0, 0, 1, 0).Equals(Matrix(NAN, 0, 0, 0, 1, 0)));
    EXPECT_FALSE(Matrix(1, 0, 0, 0, 1, 0).Equals(Matrix(1.0000001f, 0, 0, 0, 1, 0)));
    EXPECT_EQ(Matrix(0.0f, 0, 0, 0, 1, 0).GetHashCode(), Matrix(-0.0f, 0, 0, 0, 1, 0).GetHashCode());
    EXPECT_EQ(Matrix(NAN, 0, 0, 0, 1, 0).GetHashCode(), Matrix(NAN, 0, 0, 0, 1, 0).GetHashCode());
}

TEST(MatrixTest, ToStringForms) {
    struct Case {
        Matrix M;
        const char* Text;
    };
    const Case cases[] = {
        {Matrix::Identity(), "Identity"},
        {Matrix(2, 0, 10, 0, 2, 20), "x[2,2] p[10,20]"},
        {Matrix(1, 0, 5, 0, 1, 7.5f), "[5,7.5]"},
        {Matrix::CreateRotation(kPi / 2), "x[0,0] p[0,0] 90\u00B0"},
        {Matrix(-1, 0, 10, 0, 1, 0), "x[-1,1] p[10,0] 180\u00B0"},
        {Matrix(1, 0.5f, 0, 0, 1, 0), "[0,0]"}, // skew is never shown
        {Matrix(1.00005f, 0, 0, 0, 1, 0), "[0,0]"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.M.ToString(), c.Text);
}

TEST(MatrixTest, JsonRoundTrip) {
    Ostrel::JsonWriter writer;
    MatrixJsonConverter::Write(writer, Matrix(1, 0, 25.5f, 0, 1, -3));
    EXPECT_EQ(writer.Str(), "[1,0,25.5,0,1,-3]");

    Matrix odd(0.1f, -1e-7f, 3.4028235e38f, 1.0f / 3, 0, 16777216);
    Ostrel::JsonWriter w2;
    MatrixJsonConverter::Write(w2, odd);
    EXPECT_TRUE(MatrixJsonConverter::Read(w2.Str()).Equals(odd)) << w2.Str();
    ExpectFields(MatrixJsonConverter::Read(" [ 2, 0.5, -1e2, 0, 1, 3 ] "), 2, 0.5f, -100, 0, 1, 3);
}

TEST(MatrixTest, JsonReadErrors) {
    for (const char* text :
         {"[1,0,0,0,1]", "[1,0,0,0,1,0,0]", "\"1,0,0,0,1,0\"", "null", "[1,0,0,0,1,null]", "[1,0,0,0,1,\"0\"]",
          "[1,0,0,0,1,1e39]", "{\"a\":1}", "[[1,0,0,0,1,0]]", "[1,0,0,0,1,0", "", "[1,0,0,0,1,0] 5"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(MatrixJsonConverter::Read(text), Ostrel::FormatException);
    }
}

TEST(MatrixTest, JsonWriteRejectsNonFiniteFields) {
    Ostrel::JsonWriter writer;
    EXPECT_THROW(MatrixJsonConverter::Write(writer, Matrix(NAN, 0, 0, 0, 1, 0)), Ostrel::ArgumentException);
    Ostrel::JsonWriter other;
    EXPECT_THROW(MatrixJsonConverter::Write(other, Matrix(1, 0, INFINITY, 0, 1, 0)), Ostrel::ArgumentException);
}
