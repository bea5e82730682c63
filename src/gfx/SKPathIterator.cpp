#include "gfx/SKPathIterator.h"

#include <cmath>

#include "gfx/SKPathData.h"

namespace gfx {

SKPath::Iterator::Iterator(const SKPath& path, bool forceClose) : path_(path), forceClose_(forceClose) {}

SKPathVerb SKPath::Iterator::AutoClose(SKPoint pts[4]) {
    if (lastPoint_ != moveTo_) {
        if (std::isnan(lastPoint_.x) || std::isnan(lastPoint_.y) || std::isnan(moveTo_.x) || std::isnan(moveTo_.y))
            return SKPathVerb::Close;
        pts[0] = lastPoint_;
        pts[1] = moveTo_;
        lastPoint_ = moveTo_;
        closeLine_ = true;
        return SKPathVerb::Line;
    }
    pts[0] = moveTo_;
    return SKPathVerb::Close;
}

bool SKPath::Iterator::IsCloseContour() const {
    if (forceClose_) return true;
    const auto& verbs = SKPathIteratorAccess::Get(path_).verbs;
    for (size_t i = verb_; i < verbs.size(); ++i) {
        if (verbs[i] == SKPathVerb::Move) return false;
        if (verbs[i] == SKPathVerb::Close) return true;
    }
    return false;
}

SKPathVerb SKPath::Iterator::Next(SKPoint pts[4]) {
    const auto& d = SKPathIteratorAccess::Get(path_);
    if (verb_ >= d.verbs.size()) {
        if (needClose_) {
            if (AutoClose(pts) == SKPathVerb::Line) return SKPathVerb::Line;
            needClose_ = false;
            return SKPathVerb::Close;
        }
        return SKPathVerb::Done;
    }
    SKPathVerb verb = d.verbs[verb_++];
    const SKPoint* src = d.points.data() + point_;
    switch (verb) {
        case SKPathVerb::Move:
            if (needClose_) {
                --verb_;
                verb = AutoClose(pts);
                if (verb == SKPathVerb::Close) needClose_ = false;
                return verb;
            }
            if (verb_ == d.verbs.size()) return SKPathVerb::Done; // trailing move
            moveTo_ = src[0];
            pts[0] = src[0];
            point_ += 1;
            lastPoint_ = moveTo_;
            needClose_ = forceClose_;
            break;
        case SKPathVerb::Line:
            pts[0] = lastPoint_;
            pts[1] = src[0];
            lastPoint_ = src[0];
            closeLine_ = false;
            point_ += 1;
            break;
        case SKPathVerb::Conic: conicWeight_ = d.weights[weight_++]; [[fallthrough]];
        case SKPathVerb::Quad:
            pts[0] = lastPoint_;
            pts[1] = src[0];
            pts[2] = src[1];
            lastPoint_ = src[1];
            point_ += 2;
            break;
        case SKPathVerb::Cubic:
            pts[0] = lastPoint_;
            pts[1] = src[0];
            pts[2] = src[1];
            pts[3] = src[2];
            lastPoint_ = src[2];
            point_ += 3;
            break;
        case SKPathVerb::Close:
            verb = AutoClose(pts);
            if (verb == SKPathVerb::Line)
                --verb_;
            else
                needClose_ = false;
            lastPoint_ = moveTo_;
            break;
        default: break;
    }
    return verb;
}

SKPath::RawIterator::RawIterator(const SKPath& path) : path_(path) {}

SKPathVerb SKPath::RawIterator::Peek() const {
    const auto& d = SKPathIteratorAccess::Get(path_);
    return verb_ < d.verbs.size() ? d.verbs[verb_] : SKPathVerb::Done;
}

SKPathVerb SKPath::RawIterator::Next(SKPoint pts[4]) {
    const auto& d = SKPathIteratorAccess::Get(path_);
    if (verb_ >= d.verbs.size()) return SKPathVerb::Done;
    SKPathVerb verb = d.verbs[verb_++];
    const SKPoint* src = d.points.data() + point_;
    int n = PointsInVerb(verb);
    switch (verb) {
        case SKPathVerb::Move:
            pts[0] = src[0];
            moveTo_ = lastPoint_ = src[0];
            break;
        case SKPathVerb::Close:
            pts[0] = moveTo_;
            lastPoint_ = moveTo_;
            break;
        default:
            if (verb == SKPathVerb::Conic) conicWeight_ = d.weights[weight_++];
            pts[0] = lastPoint_;
            for (int i = 0; i < n; ++i) pts[i + 1] = src[i];
            lastPoint_ = src[n - 1];
            break;
    }
    point_ += size_t(n);
    return verb;
}

} // namespace gfx
