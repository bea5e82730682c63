#include "storage/json/JsonTypeInfo.h"

namespace Ostrel::Storage::JsonRead {

void ExpectObject(const Utf8JsonReader& reader, const char* type) {
    if (reader.TokenType() != JsonTokenType::StartObject)
        throw JsonException(std::string("The JSON value could not be converted to ") + type + ": expected an object.");
}

void ExpectArray(const Utf8JsonReader& reader, const char* type) {
    if (reader.TokenType() != JsonTokenType::StartArray)
        throw JsonException(std::string("The JSON value could not be converted to ") + type + ": expected an array.");
}

bool NameEqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

} // namespace Ostrel::Storage::JsonRead
