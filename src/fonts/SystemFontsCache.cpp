#include "fonts/SystemFontsCache.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/filereadstream.h>

#include "app/logging/Logger.h"
#include "platform/json/JsonWriter.h"

namespace Ostrel::Fonts {

namespace {

constexpr const char* CacheLogTag = "SystemFonts";

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool ReadCacheEntry(const rapidjson::Value& v, gfx::SKFontStyleSet::Entry& e) {
    if (!v.IsObject()) return false;
    auto text = [&v](const char* name, std::string& out) {
        auto it = v.FindMember(name);
        if (it == v.MemberEnd() || !it->value.IsString()) return false;
        out.assign(it->value.GetString(), it->value.GetStringLength());
        return true;
    };
    auto number = [&v](const char* name, int low, int high, int& out) {
        auto it = v.FindMember(name);
        if (it == v.MemberEnd() || !it->value.IsInt()) return false;
        out = it->value.GetInt();
        return out >= low && out <= high;
    };
    std::string file;
    int weight = 0, width = 0, slant = 0, index = 0;
    if (!text("family", e.family) || !text("name", e.styleName) || !text("key", e.postScriptName) ||
        !text("file", file) || !number("weight", 1, 1000, weight) || !number("width", 1, 9, width) ||
        !number("slant", 0, 2, slant) || !number("index", 0, 0x7FFFFFFF, index) || e.family.empty() || file.empty())
        return false;
    auto color = v.FindMember("color");
    e.color = color != v.MemberEnd() && color->value.IsBool() && color->value.GetBool();
    e.file = file;
    e.index = index;
    e.style = {weight, width, gfx::SKFontStyleSlant(slant)};
    return true;
}

} // namespace

std::optional<std::vector<gfx::SKFontStyleSet::Entry>> SystemFontsCache::Read(const std::filesystem::path& file,
                                                                              const std::string& programVersion) {
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "rb"));
    if (!f) return std::nullopt;
    char buffer[4096];
    rapidjson::FileReadStream stream(f.get(), buffer, sizeof buffer);
    rapidjson::Document document;
    document.ParseStream(stream);
    if (document.HasParseError()) {
        Logger::Log(std::string("The system font cache is damaged (") +
                        rapidjson::GetParseError_En(document.GetParseError()) + "); it is rebuilt.",
                    LogStatus::Fail, CacheLogTag);
        return std::nullopt;
    }
    if (!document.IsObject()) return std::nullopt;
    auto version = document.FindMember("version");
    if (version == document.MemberEnd() || !version->value.IsString() || programVersion != version->value.GetString())
        return std::nullopt;
    auto faces = document.FindMember("faces");
    if (faces == document.MemberEnd() || !faces->value.IsArray()) return std::nullopt;
    std::vector<gfx::SKFontStyleSet::Entry> entries;
    entries.reserve(faces->value.Size());
    for (const auto& v : faces->value.GetArray()) {
        gfx::SKFontStyleSet::Entry e;
        if (!ReadCacheEntry(v, e)) {
            Logger::Log("The system font cache holds a damaged entry; it is rebuilt.", LogStatus::Fail, CacheLogTag);
            return std::nullopt;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

bool SystemFontsCache::Write(const std::filesystem::path& file, const std::string& programVersion,
                             const std::vector<gfx::SKFontStyleSet::Entry>& faces) {
    JsonWriter json;
    json.StartObject().PropertyName("version").String(programVersion).PropertyName("faces").StartArray();
    for (const auto& e : faces) {
        json.StartObject()
            .PropertyName("family")
            .String(e.family)
            .PropertyName("name")
            .String(e.styleName)
            .PropertyName("key")
            .String(e.postScriptName)
            .PropertyName("weight")
            .Int(e.style.weight)
            .PropertyName("width")
            .Int(e.style.width)
            .PropertyName("slant")
            .Int(int(e.style.slant))
            .PropertyName("file")
            .String(e.file.string())
            .PropertyName("index")
            .Int(e.index)
            .PropertyName("color")
            .Bool(e.color)
            .EndObject();
    }
    json.EndArray().EndObject();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const auto temporary = std::filesystem::path(file.string() + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json.Str();
        if (!out.flush()) {
            Logger::Log("The system font cache cannot be written to " + temporary.string() + ".", LogStatus::Fail,
                        CacheLogTag);
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        Logger::Log("The system font cache cannot be stored: " + ec.message(), LogStatus::Fail, CacheLogTag);
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace Ostrel::Fonts
