#include "gfx/SKPathEffect.h"

#include <cmath>
#include <vector>

#include "gfx/SKPath.h"
#include "gfx/geom/ContourMeasure.h"

namespace gfx {

namespace {

class DashPathEffect final : public SKPathEffect {
public:
    DashPathEffect(std::span<const float> intervals, float phase) : m_intervals(intervals.begin(), intervals.end()) {
        for (float v : m_intervals) m_intervalLength += v;
        // Bring the phase into [0, length); a negative phase counts back from the end.
        float len = m_intervalLength;
        if (phase < 0) {
            phase = -phase;
            if (phase > len) phase = std::fmod(phase, len);
            phase = len - phase;
            if (phase == len) phase = 0;
        } else if (phase >= len) {
            phase = std::fmod(phase, len);
        }
        // Find the interval the phase falls in and how much of it is left.
        m_initialDashIndex = 0;
        m_initialDashLength = m_intervals[0];
        for (size_t i = 0; i < m_intervals.size(); ++i) {
            float gap = m_intervals[i];
            if (phase > gap || (phase == gap && gap != 0)) {
                phase -= gap;
            } else {
                m_initialDashIndex = i;
                m_initialDashLength = gap - phase;
                break;
            }
        }
    }

    bool FilterPath(SKPath& dst, const SKPath& src, float resScale) const override {
        constexpr double kMaxDashCount = 1000000;
        SKPath out;
        double dashCount = 0;
        const size_t count = m_intervals.size();
        geom::ContourMeasureIter iter(src, false, resScale);
        while (auto meas = iter.Next()) {
            bool skipFirstSegment = meas->IsClosed();
            bool addedSegment = false;
            float length = meas->Length();
            size_t index = m_initialDashIndex;
            // Give up on patterns so fine that the result would exhaust memory.
            dashCount += double(length) * double(count / 2) / m_intervalLength;
            if (dashCount > kMaxDashCount) return false;
            // Double precision keeps the walk from stalling on long contours with short dashes.
            double distance = 0;
            double dlen = m_initialDashLength;
            while (distance < length) {
                addedSegment = false;
                if (index % 2 == 0 && !skipFirstSegment) {
                    addedSegment = true;
                    meas->GetSegment(static_cast<float>(distance), static_cast<float>(distance + dlen), out, true);
                }
                distance += dlen;
                // The first dash of a closed contour is drawn last, joined to the final one.
                skipFirstSegment = false;
                index += 1;
                if (index == count) index = 0;
                dlen = m_intervals[index];
            }
            if (meas->IsClosed() && m_initialDashIndex % 2 == 0 && m_initialDashLength >= 0) {
                meas->GetSegment(0, m_initialDashLength, out, !addedSegment);
            }
        }
        dst = std::move(out);
        return true;
    }

private:
    std::vector<float> m_intervals;
    float m_intervalLength = 0;
    size_t m_initialDashIndex = 0;
    float m_initialDashLength = 0;
};

} // namespace

std::shared_ptr<SKPathEffect> SKPathEffect::CreateDash(std::span<const float> intervals, float phase) {
    if (intervals.size() < 2 || intervals.size() % 2 != 0) return nullptr;
    double sum = 0;
    for (float v : intervals) {
        if (!(v >= 0) || !std::isfinite(v)) return nullptr;
        sum += v;
    }
    if (!(sum > 0) || !std::isfinite(sum) || !std::isfinite(phase)) return nullptr;
    return std::make_shared<DashPathEffect>(intervals, phase);
}

} // namespace gfx
