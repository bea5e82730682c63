#include "geometry/VazPathBasic.h"

#include "geometry/VazPath.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::Paths {

VazPathBasic::VazPathBasic(gfx::SKPath path, const gfx::SKRect& tightBounds)
    : m_skPath(std::move(path)), m_ownsSkPath(true), m_isClosed(true), m_tightBounds(tightBounds) {
    m_pointCount = m_skPath.PointCount();
}

VazPathBasic::VazPathBasic(gfx::SKPath path, bool isClosed, bool ownsSkPath)
    : m_skPath(std::move(path)), m_ownsSkPath(ownsSkPath), m_isClosed(isClosed) {
    m_pointCount = m_skPath.PointCount();
}

VazPathBasic::VazPathBasic(const VazPath& path, bool copy) : m_skPath(*path.SkPath()), m_ownsSkPath(copy) {
    m_pointCount = m_skPath.PointCount();
    m_isClosed = path.IsClosed() || (m_pointCount > 1 && IsLastPointSameAsFirst(m_skPath));
}

VazPathBasic VazPathBasic::Copy(const VazPathBasic& other) {
    VazPathBasic copy(other.m_skPath, other.m_isClosed, false);
    copy.m_pointCount = other.m_pointCount;
    return copy;
}

const VazPathBasic& VazPathBasic::Empty() {
    static const VazPathBasic empty(gfx::SKPath(), true, false);
    return empty;
}

gfx::SKRect VazPathBasic::TightBounds() const {
    if (!m_tightBounds) m_tightBounds = m_skPath.TightBounds();
    return *m_tightBounds;
}

bool VazPathBasic::IsLine() const {
    if (m_skPath.IsLine()) return true;
    return m_skPath.PointCount() == 3 && m_skPath.GetPoint(0) == m_skPath.GetPoint(2);
}

bool VazPathBasic::IsLastPointSameAsFirst(const gfx::SKPath& path) {
    if (path.PointCount() == 0) throw InvalidOperationException("Sequence contains no elements");
    return path.FirstPoint() == path.LastPoint();
}

} // namespace Ostrel::Paths
