#include "gfx/SKPathMeasure.h"

#include "gfx/geom/ContourMeasure.h"

namespace gfx {

SKPathMeasure::SKPathMeasure() = default;

SKPathMeasure::SKPathMeasure(const SKPath& path, bool forceClosed, float resScale) : m_resScale(resScale) {
    SetPath(path, forceClosed);
}

SKPathMeasure::SKPathMeasure(SKPathMeasure&&) noexcept = default;
SKPathMeasure& SKPathMeasure::operator=(SKPathMeasure&&) noexcept = default;
SKPathMeasure::~SKPathMeasure() = default;

void SKPathMeasure::SetPath(const SKPath& path, bool forceClosed) {
    m_iter = std::make_unique<geom::ContourMeasureIter>(path, forceClosed, m_resScale);
    m_contour = m_iter->Next();
}

float SKPathMeasure::Length() const { return m_contour ? m_contour->Length() : 0; }
bool SKPathMeasure::IsClosed() const { return m_contour && m_contour->IsClosed(); }

bool SKPathMeasure::NextContour() {
    if (!m_iter) return false;
    m_contour = m_iter->Next();
    return m_contour != nullptr;
}

bool SKPathMeasure::GetPosition(float distance, SKPoint& position) const {
    return m_contour && m_contour->GetPosTan(distance, &position, nullptr);
}

bool SKPathMeasure::GetTangent(float distance, SKPoint& tangent) const {
    return m_contour && m_contour->GetPosTan(distance, nullptr, &tangent);
}

bool SKPathMeasure::GetPositionAndTangent(float distance, SKPoint& position, SKPoint& tangent) const {
    return m_contour && m_contour->GetPosTan(distance, &position, &tangent);
}

SKPoint SKPathMeasure::GetPosition(float distance) const {
    SKPoint p;
    GetPosition(distance, p);
    return p;
}

SKPoint SKPathMeasure::GetTangent(float distance) const {
    SKPoint t;
    GetTangent(distance, t);
    return t;
}

bool SKPathMeasure::GetMatrix(float distance, SKMatrix& matrix, SKPathMeasureMatrixFlags flags) const {
    SKPoint position, tangent;
    if (!GetPositionAndTangent(distance, position, tangent)) return false;
    SKMatrix m;
    if (uint8_t(flags) & uint8_t(SKPathMeasureMatrixFlags::GetTangent))
        m = SKMatrix::CreateSinCos(tangent.y, tangent.x);
    if (uint8_t(flags) & uint8_t(SKPathMeasureMatrixFlags::GetPosition)) {
        m.transX += position.x;
        m.transY += position.y;
    }
    matrix = m;
    return true;
}

bool SKPathMeasure::GetSegment(float start, float stop, SKPath& dst, bool startWithMoveTo) const {
    return m_contour && m_contour->GetSegment(start, stop, dst, startWithMoveTo);
}

} // namespace gfx
