#include "storage/stores/HistoryPoint.h"

#include "app/base/ShortGuid.h"

namespace Ostrel::Storage {

HistoryPoint::HistoryPoint() : m_userPoints(std::make_shared<const Map>()) {}

HistoryPoint::HistoryPoint(std::shared_ptr<const Map> userPoints)
    : m_userPoints(userPoints ? std::move(userPoints) : std::make_shared<const Map>()) {}

HistoryPoint::HistoryPoint(Map userPoints) : m_userPoints(std::make_shared<const Map>(std::move(userPoints))) {}

std::string HistoryPoint::ToString() const {
    if (m_userPoints->empty()) return "Empty";
    std::string text;
    for (const auto& [user, counter] : *m_userPoints) {
        if (!text.empty()) text += ", ";
        text += ShortGuid::ToShortGuid(user).substr(0, 4) + ":" + std::to_string(counter);
    }
    return text;
}

bool HistoryPointExtensions::IsBiggerThan(const HistoryPoint& a, const HistoryPoint& b) {
    const auto& mine = a.UserPoints();
    const auto& theirs = b.UserPoints();
    for (const auto& [user, counter] : theirs)
        if (!mine.contains(user)) return false;
    for (const auto& [user, counter] : mine)
        if (!theirs.contains(user)) return true;
    bool greater = false;
    for (const auto& [user, counter] : mine) {
        std::int32_t other = theirs.at(user);
        if (counter < other) return false;
        greater |= counter > other;
    }
    return greater;
}

bool HistoryPointExtensions::IsEqualTo(const HistoryPoint& a, const HistoryPoint& b) {
    return a.UserPoints() == b.UserPoints();
}

} // namespace Ostrel::Storage
