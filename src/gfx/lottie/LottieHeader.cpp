#include "gfx/lottie/LottieHeader.h"

#include <cmath>
#include <filesystem>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace gfx::lottie {

namespace {

bool Number(const rapidjson::Value& object, const char* key, double& out) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsNumber()) return false;
    out = it->value.GetDouble();
    return std::isfinite(out);
}

// An external asset path must stay inside the resource folder: relative, without "..".
bool StaysInside(std::string_view path) {
    if (path.empty()) return true;
    const std::filesystem::path p{std::string(path)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

bool CheckAssets(const rapidjson::Value& root, std::string& error) {
    auto assets = root.FindMember("assets");
    if (assets == root.MemberEnd() || !assets->value.IsArray()) return true;
    for (const auto& asset : assets->value.GetArray()) {
        if (!asset.IsObject()) continue;
        auto p = asset.FindMember("p");
        if (p == asset.MemberEnd() || !p->value.IsString()) continue;
        const std::string_view file(p->value.GetString(), p->value.GetStringLength());
        if (file.starts_with("data:")) continue; // embedded image
        auto e = asset.FindMember("e");
        if (e != asset.MemberEnd() && e->value.IsInt() && e->value.GetInt() == 1) continue;
        std::string_view folder;
        auto u = asset.FindMember("u");
        if (u != asset.MemberEnd() && u->value.IsString()) folder = {u->value.GetString(), u->value.GetStringLength()};
        if (!StaysInside(folder) || !StaysInside(file)) {
            error = "asset path leaves the resource folder: " + std::string(folder) + std::string(file);
            return false;
        }
    }
    return true;
}

} // namespace

bool ReadLottieHeader(std::string_view json, LottieHeader& header, std::string& error) {
    rapidjson::Document doc;
    doc.Parse(json.data(), json.size());
    if (doc.HasParseError()) {
        error = std::string("invalid JSON at offset ") + std::to_string(doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    if (!doc.IsObject()) {
        error = "not a Lottie animation: the top level is not an object";
        return false;
    }
    if (!Number(doc, "w", header.width) || !Number(doc, "h", header.height) || header.width <= 0 ||
        header.height <= 0 || header.width > kMaxSide || header.height > kMaxSide) {
        error = "not a Lottie animation: missing or invalid size";
        return false;
    }
    if (!Number(doc, "fr", header.fps) || header.fps <= 0) {
        error = "not a Lottie animation: missing or invalid frame rate";
        return false;
    }
    if (!Number(doc, "ip", header.inPoint) || !Number(doc, "op", header.outPoint) ||
        header.outPoint <= header.inPoint) {
        error = "not a Lottie animation: missing or invalid in and out points";
        return false;
    }
    auto layers = doc.FindMember("layers");
    if (layers == doc.MemberEnd() || !layers->value.IsArray()) {
        error = "not a Lottie animation: no layers";
        return false;
    }
    auto v = doc.FindMember("v");
    header.version = v != doc.MemberEnd() && v->value.IsString() ? v->value.GetString() : "";
    return CheckAssets(doc, error);
}

} // namespace gfx::lottie
