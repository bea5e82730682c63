#include "model/CdnLink.h"

#include <charconv>
#include <cstdio>

#include "model/detail/ExportJson.h"
#include "platform/base/Exceptions.h"
#include "platform/json/JsonWriter.h"

namespace Ostrel::Vaz {

namespace {

using namespace std::chrono;

std::string FormatDate(CdnLink::LocalTime t) {
    local_days day = floor<days>(t);
    year_month_day ymd{day};
    hh_mm_ss<seconds> time{t - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

int Digits(std::string_view s, std::size_t at, std::size_t count) {
    int value = 0;
    if (at + count > s.size() ||
        std::from_chars(s.data() + at, s.data() + at + count, value).ptr != s.data() + at + count)
        throw FormatException("CdnLink: the date is not in the form yyyy-MM-ddTHH:mm:ss");
    return value;
}

CdnLink::LocalTime ParseDate(std::string_view s) {
    auto expect = [&](std::size_t at, char c) {
        if (at >= s.size() || s[at] != c)
            throw FormatException("CdnLink: the date is not in the form yyyy-MM-ddTHH:mm:ss");
    };
    int y = Digits(s, 0, 4);
    expect(4, '-');
    int mo = Digits(s, 5, 2);
    expect(7, '-');
    int d = Digits(s, 8, 2);
    int h = 0, mi = 0, sec = 0;
    if (s.size() > 10) {
        expect(10, 'T');
        h = Digits(s, 11, 2);
        expect(13, ':');
        mi = Digits(s, 14, 2);
        expect(16, ':');
        sec = Digits(s, 17, 2);
    }
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!ymd.ok() || h > 23 || mi > 59 || sec > 59) throw FormatException("CdnLink: the date is out of range");
    return local_days{ymd} + hours{h} + minutes{mi} + seconds{sec};
}

} // namespace

std::string CdnLink::ListToJson(const std::vector<CdnLink>& links) {
    JsonWriter writer;
    writer.StartArray();
    for (const auto& link : links) {
        writer.StartObject();
        writer.PropertyName("Link").String(link.m_link);
        writer.PropertyName("Date").String(FormatDate(link.m_date));
        writer.PropertyName("Id").String(link.m_id.ToString());
        writer.EndObject();
    }
    writer.EndArray();
    return writer.TakeString();
}

std::vector<CdnLink> CdnLink::ListFromJson(std::string_view json) {
    rapidjson::Document doc = ExportJson::Parse(json, "CdnLink list");
    if (!doc.IsArray()) throw FormatException("CdnLink list: expected an array");
    std::vector<CdnLink> links;
    for (const auto& item : doc.GetArray()) {
        ExportJson::RequireObject(item, "CdnLink");
        std::string link;
        LocalTime date{};
        Guid id;
        if (auto* v = ExportJson::Member(item, "Link")) link = ExportJson::String(*v, "Link");
        if (auto* v = ExportJson::Member(item, "Date")) date = ParseDate(ExportJson::String(*v, "Date"));
        if (auto* v = ExportJson::Member(item, "Id")) id = Guid::Parse(ExportJson::String(*v, "Id"));
        links.emplace_back(std::move(link), date, id);
    }
    return links;
}

} // namespace Ostrel::Vaz
