#include "geometry/VazPathBasic.h"

#include "geometry/VazPath.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::Paths {

VazPathBasic::VazPathBasic(gfx::SKPath path, const gfx::SKRect& tightBounds)
    : skPath_(std::move(path)), ownsSkPath_(true), isClosed_(true), tightBounds_(tightBounds) {
    pointCount_ = skPath_.PointCount();
}

VazPathBasic::VazPathBasic(gfx::SKPath path, bool isClosed, bool ownsSkPath)
    : skPath_(std::move(path)), ownsSkPath_(ownsSkPath), isClosed_(isClosed) {
    pointCount_ = skPath_.PointCount();
}

VazPathBasic::VazPathBasic(const VazPath& path, bool copy) : skPath_(*path.SkPath()), ownsSkPath_(copy) {
    pointCount_ = skPath_.PointCount();
    isClosed_ = path.IsClosed() || (pointCount_ > 1 && IsLastPointSameAsFirst(skPath_));
}

VazPathBasic VazPathBasic::Copy(const VazPathBasic& other) {
    VazPathBasic copy(other.skPath_, other.isClosed_, false);
    copy.pointCount_ = other.pointCount_;
    return copy;
}

const VazPathBasic& VazPathBasic::Empty() {
    static const VazPathBasic empty(gfx::SKPath(), true, false);
    return empty;
}

gfx::SKRect VazPathBasic::TightBounds() const {
    if (!tightBounds_) tightBounds_ = skPath_.TightBounds();
    return *tightBounds_;
}

bool VazPathBasic::IsLine() const {
    if (skPath_.IsLine()) return true;
    return skPath_.PointCount() == 3 && skPath_.GetPoint(0) == skPath_.GetPoint(2);
}

bool VazPathBasic::IsLastPointSameAsFirst(const gfx::SKPath& path) {
    if (path.PointCount() == 0) throw InvalidOperationException("Sequence contains no elements");
    return path.FirstPoint() == path.LastPoint();
}

} // namespace Ostrel::Paths
