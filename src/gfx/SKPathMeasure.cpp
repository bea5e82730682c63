#include "gfx/SKPathMeasure.h"

#include "gfx/geom/ContourMeasure.h"

namespace gfx {

SKPathMeasure::SKPathMeasure() = default;

SKPathMeasure::SKPathMeasure(const SKPath& path, bool forceClosed, float resScale) : resScale_(resScale) {
    SetPath(path, forceClosed);
}

SKPathMeasure::SKPathMeasure(SKPathMeasure&&) noexcept = default;
SKPathMeasure& SKPathMeasure::operator=(SKPathMeasure&&) noexcept = default;
SKPathMeasure::~SKPathMeasure() = default;

void SKPathMeasure::SetPath(const SKPath& path, bool forceClosed) {
    iter_ = std::make_unique<geom::ContourMeasureIter>(path, forceClosed, resScale_);
    contour_ = iter_->Next();
}

float SKPathMeasure::Length() const { return contour_ ? contour_->Length() : 0; }
bool SKPathMeasure::IsClosed() const { return contour_ && contour_->IsClosed(); }

bool SKPathMeasure::NextContour() {
    if (!iter_) return false;
    contour_ = iter_->Next();
    return contour_ != nullptr;
}

bool SKPathMeasure::GetPosition(float distance, SKPoint& position) const {
    return contour_ && contour_->GetPosTan(distance, &position, nullptr);
}

bool SKPathMeasure::GetTangent(float distance, SKPoint& tangent) const {
    return contour_ && contour_->GetPosTan(distance, nullptr, &tangent);
}

bool SKPathMeasure::GetPositionAndTangent(float distance, SKPoint& position, SKPoint& tangent) const {
    return contour_ && contour_->GetPosTan(distance, &position, &tangent);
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
    return contour_ && contour_->GetSegment(start, stop, dst, startWithMoveTo);
}

} // namespace gfx
