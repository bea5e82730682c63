#include "text/ListHelper.h"

#include <regex>

namespace Ostrel::Text {

const wchar_t* const ListHelper::BulletRegex = L"((\t)(\u2022|\u2022 )(\t))";
const wchar_t* const ListHelper::NumberedRegex = L"((\t)([0-9]+\\.|[0-9]+\\. )(\t))";

namespace {

const std::wregex& PatternOf(ListMarkerType type) {
    static const std::wregex bullet(ListHelper::BulletRegex);
    static const std::wregex numbered(ListHelper::NumberedRegex);
    return type == ListMarkerType::Bullet ? bullet : numbered;
}

// One wide character per UTF-16 unit, so that match positions are UTF-16 indexes.
std::wstring Units(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

} // namespace

std::vector<std::int32_t> ListHelper::GetAllIndexesOf(std::u16string_view text, std::u16string_view value) {
    std::vector<std::int32_t> indexes;
    if (value.empty()) return indexes;
    for (std::size_t at = text.find(value); at != std::u16string_view::npos; at = text.find(value, at + value.size())) {
        indexes.push_back(static_cast<std::int32_t>(at));
    }
    return indexes;
}

std::vector<ListMarkerInfo> ListHelper::GetAllMarkersFromText(ListMarkerType type, std::u16string_view text) {
    std::vector<ListMarkerInfo> markers;
    if (type != ListMarkerType::Bullet && type != ListMarkerType::Numbered) return markers;
    const std::wstring units = Units(text);
    for (auto it = std::wsregex_iterator(units.begin(), units.end(), PatternOf(type)); it != std::wsregex_iterator();
         ++it) {
        const std::wstring match = it->str();
        markers.push_back(ListMarkerInfo{std::u16string(match.begin(), match.end()),
                                         static_cast<std::int32_t>(it->position()),
                                         static_cast<std::int32_t>(it->length())});
    }
    return markers;
}

std::vector<ListMarkerInfo> ListHelper::GetMarkersFromParagraphs(ListMarkerType type, std::u16string_view text) {
    std::vector<ListMarkerInfo> markers;
    if (type != ListMarkerType::Bullet && type != ListMarkerType::Numbered) return markers;
    std::size_t offset = 0;
    while (true) {
        const std::size_t end = text.find(u'\n', offset);
        const std::u16string_view paragraph =
            text.substr(offset, end == std::u16string_view::npos ? std::u16string_view::npos : end - offset);
        auto found = GetAllMarkersFromText(type, paragraph);
        if (!found.empty()) {
            found.front().Index += static_cast<std::int32_t>(offset);
            markers.push_back(std::move(found.front()));
        }
        if (end == std::u16string_view::npos) break;
        offset = end + 1;
    }
    return markers;
}

} // namespace Ostrel::Text
