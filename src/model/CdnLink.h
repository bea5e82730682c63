#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Guid.h"

namespace Ostrel::Vaz {

// An image published to the workspace's content delivery, kept in the settings.
class CdnLink {
public:
    // A local date and time without a zone (the publication date, time of day zero).
    using LocalTime = std::chrono::local_seconds;

    CdnLink(std::string link, LocalTime date, const Guid& id) : m_link(std::move(link)), m_date(date), m_id(id) {}

    const std::string& Link() const { return m_link; }
    LocalTime Date() const { return m_date; }
    const Guid& Id() const { return m_id; }

    bool operator==(const CdnLink&) const = default;

    // The stored list: a JSON array of {"Link", "Date", "Id"} objects, the date as
    // "yyyy-MM-ddTHH:mm:ss" and the id hyphenated. Reading accepts fractions of a second and a zone
    // suffix (ignored: the stored date is local). FormatException for anything else.
    static std::string ListToJson(const std::vector<CdnLink>& links);
    static std::vector<CdnLink> ListFromJson(std::string_view json);

private:
    std::string m_link;
    LocalTime m_date;
    Guid m_id;
};

} // namespace Ostrel::Vaz
