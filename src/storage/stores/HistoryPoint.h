#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/base/Guid.h"

namespace Ostrel::Storage {

// How many changes of each user a document state has seen. Two points are the same point when they hold the
// same counter map object (not merely equal counters): a change pushed twice is recognised by it. Cheap to
// copy; the map is immutable.
class HistoryPoint {
public:
    using Map = std::map<Guid, std::int32_t>;

    // A point with a new empty map.
    HistoryPoint();
    explicit HistoryPoint(std::shared_ptr<const Map> userPoints);
    explicit HistoryPoint(Map userPoints);

    const Map& UserPoints() const { return *m_userPoints; }

    friend bool operator==(const HistoryPoint& a, const HistoryPoint& b) { return a.m_userPoints == b.m_userPoints; }
    std::size_t Hash() const { return std::hash<const void*>{}(m_userPoints.get()); }
    // "Empty", or each user's first 4 short-id characters, ":" and the counter, joined by ", ".
    std::string ToString() const;

private:
    std::shared_ptr<const Map> m_userPoints;
};

class HistoryPointExtensions {
public:
    HistoryPointExtensions() = delete;

    // a has seen everything b has and more: false when b has a user a lacks; true when a has a user b lacks;
    // otherwise some counter of a is greater and none is smaller.
    static bool IsBiggerThan(const HistoryPoint& a, const HistoryPoint& b);
    // The same users with the same counters (both empty included).
    static bool IsEqualTo(const HistoryPoint& a, const HistoryPoint& b);
};

// The state encoding of a change's payload.
enum class ChangeIndexFormat : std::uint8_t { Sketch = 0, Vuru = 1 };

} // namespace Ostrel::Storage

template <>
struct std::hash<Ostrel::Storage::HistoryPoint> {
    std::size_t operator()(const Ostrel::Storage::HistoryPoint& p) const noexcept { return p.Hash(); }
};
