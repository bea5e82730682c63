// Private to model (the export records' sources): reading their stored JSON forms. Includes RapidJSON, so no
// public header may include it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

namespace Ostrel::Vaz {

class ExportOption;

namespace ExportJson {

// Parses a whole JSON text; FormatException naming `what` when it is not valid JSON.
rapidjson::Document Parse(std::string_view json, const char* what);
// FormatException unless the value is an object.
const rapidjson::Value& RequireObject(const rapidjson::Value& value, const char* what);
// The member, or null when absent (a JSON null counts as absent).
const rapidjson::Value* Member(const rapidjson::Value& object, const char* key);
std::string String(const rapidjson::Value& value, const char* key);
float Float(const rapidjson::Value& value, const char* key);
int Int(const rapidjson::Value& value, const char* key);
bool Bool(const rapidjson::Value& value, const char* key);
std::shared_ptr<ExportOption> ReadOption(const rapidjson::Value& value);

} // namespace ExportJson
} // namespace Ostrel::Vaz
