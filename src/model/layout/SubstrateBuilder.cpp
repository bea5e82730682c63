#include "model/layout/SubstrateBuilder.h"

#include <algorithm>
#include <cmath>

namespace Ostrel::Vaz {

namespace {
// max(0, v), a NaN v coming back unchanged.
float NotBelowZero(float v) { return std::isnan(v) ? v : std::max(0.0f, v); }

// Keeps a band's extent across the gap inside [nearEdge, farEdge]; pos is its start on that axis.
void ClipAcross(float& pos, float& gap, float nearEdge, float farEdge) {
    if (gap < 0 && pos + gap < nearEdge) gap = nearEdge - pos;
    if (pos + gap > farEdge) gap = farEdge - pos;
    if (gap < 0 && pos > farEdge) {
        gap += pos - farEdge;
        pos = farEdge;
    }
    if (nearEdge > pos) {
        gap = NotBelowZero(gap - (nearEdge - pos));
        pos = nearEdge;
    }
}
} // namespace

SubstrateRect SubstrateBuilder::Build() {
    if (IsVertical) {
        CalculateSubstrateVertical();
        return {GapSize, Length, Position.X, Position.Y};
    }
    CalculateSubstrateHorizontal();
    return {Length, GapSize, Position.X, Position.Y};
}

void SubstrateBuilder::CalculateSubstrateVertical() {
    float top = Padding.Top();
    float bottom = Height - Padding.Bottom();
    if (Rows.size() >= 2) {
        if (Position.Y < top) {
            Length = NotBelowZero(Length - (top - Position.Y));
            Position.Y = top;
        }
        if (Position.Y + Length > bottom) Length = NotBelowZero(bottom - Position.Y);
    }
    ClipAcross(Position.X, GapSize, Padding.Left(), Width - Padding.Right());
}

void SubstrateBuilder::CalculateSubstrateHorizontal() {
    ClipAcross(Position.Y, GapSize, Padding.Top(), Height - Padding.Bottom());
}

} // namespace Ostrel::Vaz
