#include "storage/json/JsonContracts.h"

namespace Ostrel::Storage {

namespace {

void WriteText(JsonWriter& writer, const std::optional<std::string>& value) {
    if (value)
        writer.String(*value);
    else
        writer.Null();
}

std::optional<std::string> ReadText(Utf8JsonReader& reader) {
    if (reader.TokenType() == JsonTokenType::Null) return std::nullopt;
    if (reader.TokenType() != JsonTokenType::String)
        throw InvalidOperationException("Cannot get the value of a non-string token as a string.");
    return reader.GetString();
}

} // namespace

const JsonTypeInfo<bool>& JsonContracts::Boolean() {
    static const JsonTypeInfo<bool> info([](JsonWriter& w, const bool& v) { w.Bool(v); },
                                         [](Utf8JsonReader& r) { return r.GetBoolean(); });
    return info;
}

const JsonTypeInfo<std::optional<bool>>& JsonContracts::NullableBoolean() {
    static const JsonTypeInfo<std::optional<bool>> info(
        [](JsonWriter& w, const std::optional<bool>& v) {
            if (v)
                w.Bool(*v);
            else
                w.Null();
        },
        [](Utf8JsonReader& r) -> std::optional<bool> {
            if (r.TokenType() == JsonTokenType::Null) return std::nullopt;
            return r.GetBoolean();
        });
    return info;
}

const JsonTypeInfo<std::int32_t>& JsonContracts::Int32() {
    static const JsonTypeInfo<std::int32_t> info([](JsonWriter& w, const std::int32_t& v) { w.Int(v); },
                                                 [](Utf8JsonReader& r) { return r.GetInt32(); });
    return info;
}

const JsonTypeInfo<std::int64_t>& JsonContracts::Int64() {
    static const JsonTypeInfo<std::int64_t> info([](JsonWriter& w, const std::int64_t& v) { w.Int(v); },
                                                 [](Utf8JsonReader& r) { return r.GetInt64(); });
    return info;
}

const JsonTypeInfo<std::uint32_t>& JsonContracts::UInt32() {
    static const JsonTypeInfo<std::uint32_t> info([](JsonWriter& w, const std::uint32_t& v) { w.UInt(v); },
                                                  [](Utf8JsonReader& r) { return r.GetUInt32(); });
    return info;
}

const JsonTypeInfo<float>& JsonContracts::Single() {
    static const JsonTypeInfo<float> info([](JsonWriter& w, const float& v) { w.Float(v); },
                                          [](Utf8JsonReader& r) { return r.GetSingle(); });
    return info;
}

const JsonTypeInfo<double>& JsonContracts::Double() {
    static const JsonTypeInfo<double> info([](JsonWriter& w, const double& v) { w.Double(v); },
                                           [](Utf8JsonReader& r) { return r.GetDouble(); });
    return info;
}

const JsonTypeInfo<std::optional<std::string>>& JsonContracts::String() {
    static const JsonTypeInfo<std::optional<std::string>> info(WriteText, ReadText);
    return info;
}

const JsonTypeInfo<Ostrel::Guid>& JsonContracts::Guid() {
    static const JsonTypeInfo<Ostrel::Guid> info([](JsonWriter& w, const Ostrel::Guid& v) { w.String(v.ToString()); },
                                                 [](Utf8JsonReader& r) { return r.GetGuid(); });
    return info;
}

const JsonTypeInfo<std::optional<Ostrel::Guid>>& JsonContracts::NullableGuid() {
    static const JsonTypeInfo<std::optional<Ostrel::Guid>> info(
        [](JsonWriter& w, const std::optional<Ostrel::Guid>& v) {
            if (v)
                w.String(v->ToString());
            else
                w.Null();
        },
        [](Utf8JsonReader& r) -> std::optional<Ostrel::Guid> {
            if (r.TokenType() == JsonTokenType::Null) return std::nullopt;
            return r.GetGuid();
        });
    return info;
}

const JsonTypeInfo<Ostrel::DateTime>& JsonContracts::DateTime() {
    static const JsonTypeInfo<Ostrel::DateTime> info(
        [](JsonWriter& w, const Ostrel::DateTime& v) { w.String(v.ToIsoString()); },
        [](Utf8JsonReader& r) {
            if (r.TokenType() != JsonTokenType::String)
                throw InvalidOperationException("Cannot get the value of a non-string token as a date and time.");
            auto value = Ostrel::DateTime::TryParseIso(r.GetString());
            if (!value) throw JsonException("The JSON value is not in a supported date and time format.");
            return *value;
        });
    return info;
}

const JsonTypeInfo<SharedArray<Ostrel::Guid>>& JsonContracts::GuidArray() {
    static const auto info = ArrayOf(Guid());
    return info;
}

const JsonTypeInfo<SharedArray<std::uint32_t>>& JsonContracts::UInt32Array() {
    static const auto info = ArrayOf(UInt32());
    return info;
}

const JsonTypeInfo<SharedArray<double>>& JsonContracts::DoubleArray() {
    static const auto info = ArrayOf(Double());
    return info;
}

const JsonTypeInfo<SharedArray<std::optional<std::string>>>& JsonContracts::StringArray() {
    static const auto info = ArrayOf(String());
    return info;
}

const JsonTypeInfo<SharedMap<std::optional<std::string>>>& JsonContracts::DictionaryStringString() {
    static const JsonTypeInfo<SharedMap<std::optional<std::string>>> info(
        [](JsonWriter& w, const SharedMap<std::optional<std::string>>& v) {
            if (!v) {
                w.Null();
                return;
            }
            w.StartObject();
            for (const auto& [key, value] : *v) {
                w.PropertyName(key);
                WriteText(w, value);
            }
            w.EndObject();
        },
        [](Utf8JsonReader& r) -> SharedMap<std::optional<std::string>> {
            if (r.TokenType() == JsonTokenType::Null) return nullptr;
            auto map = std::make_shared<std::map<std::string, std::optional<std::string>>>();
            JsonRead::Members(r, "a dictionary", [&](std::string_view name, Utf8JsonReader& value) {
                (*map)[std::string(name)] = ReadText(value);
                return true;
            });
            return map;
        });
    return info;
}

} // namespace Ostrel::Storage
