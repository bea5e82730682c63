#include "geometry/ColorMatrix.h"

#include <algorithm>

#include "platform/base/Exceptions.h"

namespace Ostrel::Maths {

ColorMatrix::ColorMatrix() { Reset(); }

ColorMatrix::ColorMatrix(std::span<const float> values) {
    if (values.size() < m_values.size()) throw ArgumentException("A colour matrix takes 20 values.", "values");
    std::copy_n(values.begin(), m_values.size(), m_values.begin());
}

void ColorMatrix::Reset() {
    m_values.fill(0);
    m_values[0] = m_values[6] = m_values[12] = m_values[18] = 1;
}

void ColorMatrix::SetConcat(const ColorMatrix& a, const ColorMatrix& b) {
    // Computed into a fresh array so that a or b may be this matrix.
    Array r{};
    const Array& A = a.m_values;
    const Array& B = b.m_values;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 5; ++j) {
            float sum = A[i * 5 + 0] * B[0 * 5 + j] + A[i * 5 + 1] * B[1 * 5 + j] + A[i * 5 + 2] * B[2 * 5 + j] +
                        A[i * 5 + 3] * B[3 * 5 + j];
            if (j == 4) sum += A[i * 5 + 4];
            r[i * 5 + j] = sum;
        }
    }
    m_values = r;
}

} // namespace Ostrel::Maths
