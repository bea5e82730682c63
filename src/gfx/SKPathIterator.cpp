#include "gfx/SKPathIterator.h"

#include <cmath>

#include "gfx/SKPathData.h"

namespace gfx {

SKPath::Iterator::Iterator(const SKPath& path, bool forceClose) : m_path(path), m_forceClose(forceClose) {}

SKPathVerb SKPath::Iterator::AutoClose(SKPoint pts[4]) {
    if (m_lastPoint != m_moveTo) {
        if (std::isnan(m_lastPoint.x) || std::isnan(m_lastPoint.y) || std::isnan(m_moveTo.x) || std::isnan(m_moveTo.y))
            return SKPathVerb::Close;
        pts[0] = m_lastPoint;
        pts[1] = m_moveTo;
        m_lastPoint = m_moveTo;
        m_closeLine = true;
        return SKPathVerb::Line;
    }
    pts[0] = m_moveTo;
    return SKPathVerb::Close;
}

bool SKPath::Iterator::IsCloseContour() const {
    if (m_forceClose) return true;
    const auto& verbs = SKPathIteratorAccess::Get(m_path).verbs;
    for (size_t i = m_verb; i < verbs.size(); ++i) {
        if (verbs[i] == SKPathVerb::Move) return false;
        if (verbs[i] == SKPathVerb::Close) return true;
    }
    return false;
}

SKPathVerb SKPath::Iterator::Next(SKPoint pts[4]) {
    const auto& d = SKPathIteratorAccess::Get(m_path);
    if (m_verb >= d.verbs.size()) {
        if (m_needClose) {
            if (AutoClose(pts) == SKPathVerb::Line) return SKPathVerb::Line;
            m_needClose = false;
            return SKPathVerb::Close;
        }
        return SKPathVerb::Done;
    }
    SKPathVerb verb = d.verbs[m_verb++];
    const SKPoint* src = d.points.data() + m_point;
    switch (verb) {
        case SKPathVerb::Move:
            if (m_needClose) {
                --m_verb;
                verb = AutoClose(pts);
                if (verb == SKPathVerb::Close) m_needClose = false;
                return verb;
            }
            if (m_verb == d.verbs.size()) return SKPathVerb::Done; // trailing move
            m_moveTo = src[0];
            pts[0] = src[0];
            m_point += 1;
            m_lastPoint = m_moveTo;
            m_needClose = m_forceClose;
            break;
        case SKPathVerb::Line:
            pts[0] = m_lastPoint;
            pts[1] = src[0];
            m_lastPoint = src[0];
            m_closeLine = false;
            m_point += 1;
            break;
        case SKPathVerb::Conic: m_conicWeight = d.weights[m_weight++]; [[fallthrough]];
        case SKPathVerb::Quad:
            pts[0] = m_lastPoint;
            pts[1] = src[0];
            pts[2] = src[1];
            m_lastPoint = src[1];
            m_point += 2;
            break;
        case SKPathVerb::Cubic:
            pts[0] = m_lastPoint;
            pts[1] = src[0];
            pts[2] = src[1];
            pts[3] = src[2];
            m_lastPoint = src[2];
            m_point += 3;
            break;
        case SKPathVerb::Close:
            verb = AutoClose(pts);
            if (verb == SKPathVerb::Line)
                --m_verb;
            else
                m_needClose = false;
            m_lastPoint = m_moveTo;
            break;
        default: break;
    }
    return verb;
}

SKPath::RawIterator::RawIterator(const SKPath& path) : m_path(path) {}

SKPathVerb SKPath::RawIterator::Peek() const {
    const auto& d = SKPathIteratorAccess::Get(m_path);
    return m_verb < d.verbs.size() ? d.verbs[m_verb] : SKPathVerb::Done;
}

SKPathVerb SKPath::RawIterator::Next(SKPoint pts[4]) {
    const auto& d = SKPathIteratorAccess::Get(m_path);
    if (m_verb >= d.verbs.size()) return SKPathVerb::Done;
    SKPathVerb verb = d.verbs[m_verb++];
    const SKPoint* src = d.points.data() + m_point;
    int n = PointsInVerb(verb);
    switch (verb) {
        case SKPathVerb::Move:
            pts[0] = src[0];
            m_moveTo = m_lastPoint = src[0];
            break;
        case SKPathVerb::Close:
            pts[0] = m_moveTo;
            m_lastPoint = m_moveTo;
            break;
        default:
            if (verb == SKPathVerb::Conic) m_conicWeight = d.weights[m_weight++];
            pts[0] = m_lastPoint;
            for (int i = 0; i < n; ++i) pts[i + 1] = src[i];
            m_lastPoint = src[n - 1];
            break;
    }
    m_point += size_t(n);
    return verb;
}

} // namespace gfx
