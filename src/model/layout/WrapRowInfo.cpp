#include "model/layout/WrapRowInfo.h"

#include <cmath>

#include "geometry/NumberText.h"

namespace Ostrel::Vaz {

namespace {
bool RowFloatsSame(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
} // namespace

bool WrapRowInfo::operator==(const WrapRowInfo& other) const {
    if (Layers != other.Layers || !RowFloatsSame(RowHeight, other.RowHeight) ||
        !RowFloatsSame(RowBaseLine, other.RowBaseLine) || BaseLines.size() != other.BaseLines.size())
        return false;
    for (std::size_t i = 0; i < BaseLines.size(); ++i)
        if (!RowFloatsSame(BaseLines[i], other.BaseLines[i])) return false;
    return true;
}

std::string WrapRowInfo::ToString() const {
    return "WrapRowInfo { Layers = " + std::to_string(Layers.size()) +
           " layers, RowHeight = " + Maths::NumberText::Invariant(RowHeight) +
           ", RowBaseLine = " + Maths::NumberText::Invariant(RowBaseLine) + ", BaseLines = float[" +
           std::to_string(BaseLines.size()) + "] }";
}

} // namespace Ostrel::Vaz
