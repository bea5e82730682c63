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
    return Utf8JsonReader::EqualsIgnoreAsciiCase(a, b);
}

} // namespace Ostrel::Storage::JsonRead
