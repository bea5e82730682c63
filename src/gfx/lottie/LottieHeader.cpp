#include "gfx/lottie/LottieHeader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace gfx::lottie {

namespace {

using rapidjson::Value;

bool Number(const Value& object, const char* key, double& out) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsNumber()) return false;
    out = it->value.GetDouble();
    return std::isfinite(out);
}

// Forwards parse events to a document and stops the parse once arrays and objects nest deeper than kMaxDepth.
// The reader runs iteratively, so deep input costs heap, not stack.
class DepthLimiter : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DepthLimiter> {
public:
    explicit DepthLimiter(rapidjson::Document& document) : m_document(document) {}

    bool TooDeep() const { return m_tooDeep; }

    bool Null() { return m_document.Null(); }
    bool Bool(bool b) { return m_document.Bool(b); }
    bool Int(int i) { return m_document.Int(i); }
    bool Uint(unsigned i) { return m_document.Uint(i); }
    bool Int64(int64_t i) { return m_document.Int64(i); }
    bool Uint64(uint64_t i) { return m_document.Uint64(i); }
    bool Double(double d) { return m_document.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return m_document.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return m_document.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return m_document.Key(text, length, copy); }
    bool StartObject() { return Enter() && m_document.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --m_depth;
        return m_document.EndObject(members);
    }
    bool StartArray() { return Enter() && m_document.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --m_depth;
        return m_document.EndArray(elements);
    }

private:
    bool Enter() {
        if (++m_depth <= kMaxDepth) return true;
        m_tooDeep = true;
        return false;
    }

    rapidjson::Document& m_document;
    unsigned m_depth = 0;
    bool m_tooDeep = false;
};

bool ParseLimited(std::string_view json, rapidjson::Document& document, std::string& error) {
    DepthLimiter limiter(document);
    rapidjson::ParseResult result;
    auto generate = [&](rapidjson::Document&) {
        rapidjson::Reader reader;
        rapidjson::MemoryStream stream(json.data(), json.size());
        result = reader.Parse<rapidjson::kParseIterativeFlag>(stream, limiter);
        return !result.IsError();
    };
    document.Populate(generate);
    if (limiter.TooDeep()) {
        error = "not a Lottie animation: arrays and objects nest deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    if (result.IsError()) {
        error = std::string("invalid JSON at offset ") + std::to_string(result.Offset()) + ": " +
                rapidjson::GetParseError_En(result.Code());
        return false;
    }
    return true;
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

bool CheckAssets(const Value& root, std::string& error) {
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

std::string_view StringMember(const Value& object, const char* key) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsString()) return {};
    return {it->value.GetString(), it->value.GetStringLength()};
}

// The largest value an animatable number property takes: its static value, or the largest start or end
// value of its keyframes. Zero when absent.
double PropertyMaximum(const Value& object, const char* key) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return 0;
    const Value* property = &it->value;
    if (property->IsObject()) {
        auto k = property->FindMember("k");
        if (k == property->MemberEnd()) return 0;
        property = &k->value;
    }
    double largest = 0;
    auto take = [&largest](const Value& v) {
        if (v.IsNumber()) largest = std::max(largest, v.GetDouble());
        if (v.IsArray())
            for (const auto& e : v.GetArray())
                if (e.IsNumber()) largest = std::max(largest, e.GetDouble());
    };
    take(*property);
    if (property->IsArray())
        for (const auto& keyframe : property->GetArray()) {
            if (!keyframe.IsObject()) continue;
            for (const char* value : {"s", "e"}) {
                auto v = keyframe.FindMember(value);
                if (v != keyframe.MemberEnd()) take(v->value);
            }
        }
    return largest;
}

// Counts what the player would build: every layer and shape item, with the items a repeater copies counted
// once per copy and a precomposition counted once per layer that shows it. The player allocates for each,
// so a small file with a huge repeater or a wide tree of precompositions would take gigabytes; refused
// above kMaxObjects.
class ObjectBudget {
public:
    explicit ObjectBudget(const Value& root) {
        auto assets = root.FindMember("assets");
        if (assets == root.MemberEnd() || !assets->value.IsArray()) return;
        for (const auto& asset : assets->value.GetArray()) {
            if (!asset.IsObject()) continue;
            auto layers = asset.FindMember("layers");
            const std::string_view id = StringMember(asset, "id");
            if (layers != asset.MemberEnd() && layers->value.IsArray() && !id.empty())
                m_precomps.emplace(std::string(id), &layers->value);
        }
    }

    // False with the reason in error when the animation is too large to build.
    bool Check(const Value& layers, std::string& error) {
        const double total = Layers(layers, 0);
        if (!m_error.empty()) {
            error = m_error;
            return false;
        }
        if (total > kMaxObjects) {
            error = TooLarge();
            return false;
        }
        return true;
    }

private:
    static std::string TooLarge() {
        return "animation too large: it would build more than " + std::to_string(int64_t(kMaxObjects)) +
               " layers and shapes";
    }
    void Fail(std::string reason) {
        if (m_error.empty()) m_error = std::move(reason);
    }
    bool Over(double count) {
        if (count <= kMaxObjects) return false;
        Fail(TooLarge());
        return true;
    }

    double Layers(const Value& layers, int nesting) {
        double count = 0;
        if (!layers.IsArray()) return 0;
        for (const auto& layer : layers.GetArray()) {
            if (!layer.IsObject()) continue;
            count += 1;
            auto shapes = layer.FindMember("shapes");
            if (shapes != layer.MemberEnd()) count += Shapes(shapes->value);
            auto type = layer.FindMember("ty");
            const std::string_view ref = StringMember(layer, "refId");
            if (type != layer.MemberEnd() && type->value.IsInt() && type->value.GetInt() == 0 && !ref.empty())
                count += Precomp(std::string(ref), nesting + 1);
            if (!m_error.empty() || Over(count)) return count;
        }
        return count;
    }

    double Precomp(const std::string& id, int nesting) {
        if (nesting > kMaxPrecompNesting) {
            Fail("animation too deep: precompositions nest deeper than " + std::to_string(kMaxPrecompNesting) +
                 " levels");
            return 0;
        }
        if (auto known = m_counted.find(id); known != m_counted.end()) return known->second;
        auto precomp = m_precomps.find(id);
        if (precomp == m_precomps.end()) return 0;
        if (!m_open.insert(id).second) {
            Fail("not a Lottie animation: the precomposition \"" + id + "\" contains itself");
            return 0;
        }
        const double count = Layers(*precomp->second, nesting);
        m_open.erase(id);
        m_counted.emplace(id, count);
        return count;
    }

    // A repeater copies the items before it in its group.
    double Shapes(const Value& items) {
        double count = 0;
        if (!items.IsArray()) return 0;
        for (const auto& item : items.GetArray()) {
            if (!item.IsObject()) continue;
            const std::string_view type = StringMember(item, "ty");
            if (type == "gr") {
                auto children = item.FindMember("it");
                count += 1 + (children != item.MemberEnd() ? Shapes(children->value) : 0);
            } else if (type == "rp") {
                count = count * std::max(PropertyMaximum(item, "c"), 0.0) + 1;
            } else if (type == "sr") {
                if (PropertyMaximum(item, "pt") > kMaxStarPoints) {
                    Fail("animation too large: a star has more than " + std::to_string(int(kMaxStarPoints)) +
                         " points");
                    return count;
                }
                count += 1;
            } else {
                count += 1;
            }
            if (!m_error.empty() || Over(count)) return count;
        }
        return count;
    }

    std::unordered_map<std::string, const Value*> m_precomps;
    std::unordered_map<std::string, double> m_counted;
    std::unordered_set<std::string> m_open;
    std::string m_error;
};

} // namespace

bool ReadLottieHeader(std::string_view json, LottieHeader& header, std::string& error) {
    rapidjson::Document doc;
    if (!ParseLimited(json, doc, error)) return false;
    if (!doc.IsObject()) {
        error = "not a Lottie animation: the top level is not an object";
        return false;
    }
    if (!Number(doc, "w", header.width) || !Number(doc, "h", header.height) || header.width <= 0 ||
        header.height <= 0 || header.width > kMaxSide || header.height > kMaxSide) {
        error = "not a Lottie animation: missing or invalid size";
        return false;
    }
    if (!Number(doc, "fr", header.fps) || header.fps <= 0 || header.fps > kMaxFps) {
        error = "not a Lottie animation: missing or invalid frame rate";
        return false;
    }
    if (!Number(doc, "ip", header.inPoint) || !Number(doc, "op", header.outPoint) ||
        header.outPoint <= header.inPoint || std::fabs(header.inPoint) > kMaxFrames ||
        std::fabs(header.outPoint) > kMaxFrames || header.outPoint - header.inPoint > kMaxFrames) {
        error = "not a Lottie animation: missing or invalid in and out points";
        return false;
    }
    const Value& root = doc;
    auto layers = root.FindMember("layers");
    if (layers == root.MemberEnd() || !layers->value.IsArray()) {
        error = "not a Lottie animation: no layers";
        return false;
    }
    header.version = StringMember(root, "v");
    if (!CheckAssets(root, error)) return false;
    return ObjectBudget(root).Check(layers->value, error);
}

} // namespace gfx::lottie
