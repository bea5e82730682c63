#pragma once

#include <array>
#include <span>

namespace Ostrel::Maths {

// A 4 × 5 colour matrix in row order: row i gives output channel i (red, green, blue, alpha) as
// m[i,0]·R + m[i,1]·G + m[i,2]·B + m[i,3]·A + m[i,4]; as a 5 × 5 matrix its last row is (0, 0, 0, 0, 1).
class ColorMatrix {
public:
    using Array = std::array<float, 20>;

    // The identity.
    ColorMatrix();
    // Copies the first 20 values; fewer throws ArgumentException.
    explicit ColorMatrix(std::span<const float> values);

    const Array& Values() const { return m_values; }
    Array& Values() { return m_values; }
    float At(int row, int column) const { return m_values[row * 5 + column]; }

    // Back to the identity.
    void Reset();
    // this = a × b (b acts first); a or b may be this matrix.
    void SetConcat(const ColorMatrix& a, const ColorMatrix& b);

private:
    Array m_values{};
};

} // namespace Ostrel::Maths
