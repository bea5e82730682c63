#include "geometry/CurveValues.h"

#include "platform/base/Exceptions.h"

namespace Ostrel::Paths {

double& CurveValues::operator[](int index) {
    switch (index) {
        case 0: return X0;
        case 1: return Y0;
        case 2: return X1;
        case 3: return Y1;
        case 4: return X2;
        case 5: return Y2;
        case 6: return X3;
        case 7: return Y3;
        default: throw ArgumentOutOfRangeException("index");
    }
}

double CurveValues::operator[](int index) const { return const_cast<CurveValues&>(*this)[index]; }

} // namespace Ostrel::Paths
