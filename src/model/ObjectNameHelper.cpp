#include "model/ObjectNameHelper.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <typeinfo>

#include "model/DefaultNodeNames.h"
#include "model/ILayersCollection.h"
#include "model/Layer.h"
#include "model/PathExtensions.h"
#include "model/PathLayer.h"
#include "model/ShapeLayer.h"
#include "style/VazFill.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz {

namespace {

bool NameIsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string NameTrim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && NameIsSpace(s[b])) ++b;
    while (e > b && NameIsSpace(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

// The integer after the last blank (the whole text without one); white space and a sign allowed.
std::optional<long long> NameTrailingCounter(std::string_view name) {
    std::size_t blank = name.rfind(' ');
    std::string part = NameTrim(blank == std::string_view::npos ? name : name.substr(blank + 1));
    if (part.empty()) return std::nullopt;
    std::string_view digits = part;
    if (digits.front() == '+') digits.remove_prefix(1);
    long long value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
    return value;
}

bool NameStartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// Cuts UTF-8 text to at most `bytes` bytes without splitting a character.
std::string NameCutUtf8(const std::string& text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// Characters a file name may not hold on any of the platforms files are shared with.
bool NameIsInvalidFileNameChar(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
           c == '>' || c == '|';
}

} // namespace

std::string ObjectNameHelper::GetNameExcludingDuplication(const std::vector<std::string>& existing,
                                                          const std::string& name, bool copySuffix) {
    if (existing.empty()) return name;
    std::string candidate = copySuffix ? name + DefaultNodeNames::CopySuffix() : name;
    std::string base = NameTrim(RemoveCounter(candidate));
    long long max = 0;
    bool taken = false;
    for (const auto& other : existing) {
        if (other == candidate) taken = true;
        if (!NameStartsWithIgnoreCase(other, base)) continue;
        max = std::max(max, NameTrailingCounter(other).value_or(0));
    }
    if (max == 0 && !taken) return candidate;
    return base + " " + std::to_string(max == 0 ? 2 : max + 1);
}

std::string ObjectNameHelper::RemoveCounter(const std::string& name) {
    std::size_t blank = name.rfind(' ');
    if (blank == std::string::npos) return name;
    if (!NameTrailingCounter(std::string_view(name).substr(blank))) return name;
    return name.substr(0, blank);
}

std::string ObjectNameHelper::CleanTextLayerName(const std::string& text) {
    if (text.starts_with("http://") || text.starts_with("https://")) return text;
    // 30 characters, not bytes: UTF-8 lead bytes are counted.
    std::size_t end = 0;
    int count = 0;
    while (end < text.size() && count < 30) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        ++count;
    }
    std::string cut = text.substr(0, end);
    for (char& c : cut)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return NameTrim(cut);
}

void ObjectNameHelper::FixDuplicateNames(std::vector<std::pair<std::shared_ptr<Layer>, std::string>>& fileNames) {
    std::map<std::string, std::vector<std::size_t>> byName;
    std::vector<std::string> order;
    for (std::size_t i = 0; i < fileNames.size(); ++i) {
        const std::string& name = fileNames[i].first ? fileNames[i].first->Name() : std::string();
        if (!byName.count(name)) order.push_back(name);
        byName[name].push_back(i);
    }
    for (const auto& name : order) {
        const auto& entries = byName[name];
        if (entries.size() < 2) continue;
        int k = 0;
        for (std::size_t i : entries) {
            if (fileNames[i].second != name) continue;
            if (++k >= 2) fileNames[i].second = name + "_" + std::to_string(k);
        }
    }
}

std::string ObjectNameHelper::GetFileName(const std::string& name, const std::string& prefix,
                                          const std::string& fallback, const std::string& suffix) {
    std::string chosen = NameTrim(name.empty() ? fallback : name);
    chosen = NameCutUtf8(chosen, 240);
    std::string result =
        prefix.empty() && suffix.empty() ? FixFilePathString(chosen) : FixFilePathString(prefix + chosen + suffix);
    if (result.empty()) result = FixFilePathString(fallback);
    return result;
}

std::string ObjectNameHelper::FixExportPathString(const std::string& name) {
    std::string result = FixFilePathString(name);
    return result.empty() ? "Asset" : result;
}

std::string ObjectNameHelper::FixFilePathString(const std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        if (c == '/' || c == '\\') {
            kept += ' '; // separators part words
            continue;
        }
        if (!NameIsInvalidFileNameChar(static_cast<unsigned char>(c))) kept += c;
    }
    std::string result = TrimFileNameIfNecessary(CleanPathString(kept));
    if (result == "." || result == "..") return {};
    return result;
}

std::string ObjectNameHelper::CleanPathString(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        if (c == '&') c = '-';
        if (c == '+' || c == '/' || c == '\\') c = ' ';
    }
    return NameTrim(result);
}

std::string ObjectNameHelper::TrimFileNameIfNecessary(const std::string& text) { return NameCutUtf8(text, 240); }

// ---- StringExtensions

std::string StringExtensions::SmartTruncate(const std::string& text, int maximum) {
    if (maximum < 4) throw std::out_of_range("maxLength");
    if (text.size() <= static_cast<std::size_t>(maximum)) return text;
    std::size_t k = static_cast<std::size_t>(maximum / 2 - 2);
    return text.substr(0, k) + "..." + text.substr(text.size() - k);
}

bool StringExtensions::EndsWithSkipWhiteSpace(std::string_view text, std::string_view suffix) {
    std::size_t t = text.size();
    std::size_t s = suffix.size();
    while (t > 0 && s > 0) {
        if (NameIsSpace(text[t - 1])) {
            --t;
            continue;
        }
        if (text[t - 1] != suffix[s - 1]) return false;
        --t;
        --s;
    }
    return true;
}

bool StringExtensions::ContainsMacOsSupportFileNameSelection(const std::string& path) {
    if (path.empty()) return false;
    return std::filesystem::path(path).filename().string().starts_with("._");
}

std::string StringExtensions::TryFixMacOsSupportFileNameSelection(const std::string& path) {
    if (!ContainsMacOsSupportFileNameSelection(path)) return path;
    std::filesystem::path p(path);
    std::filesystem::path real = p.parent_path() / p.filename().string().substr(2);
    std::error_code ec;
    return std::filesystem::is_regular_file(real, ec) ? real.string() : path;
}

// ---- LayerToStringExtensions

namespace {
std::string LayerClassName(const Layer& layer) {
    // The type name without namespaces (g++ gives a mangled name: take the last identifier in it).
    std::string mangled = typeid(layer).name();
    std::string name;
    std::size_t i = 0;
    while (i < mangled.size()) {
        if (std::isdigit(static_cast<unsigned char>(mangled[i]))) {
            std::size_t n = 0;
            while (i < mangled.size() && std::isdigit(static_cast<unsigned char>(mangled[i])))
                n = n * 10 + static_cast<std::size_t>(mangled[i++] - '0');
            name = mangled.substr(i, n);
            i += n;
        } else {
            ++i;
        }
    }
    return name.empty() ? mangled : name;
}

bool NameIsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return NameIsSpace(c); });
}
} // namespace

std::string LayerToStringExtensions::ToFullString(Layer& layer) {
    std::string builder;
    ToDebugString(layer, builder, true);
    return builder;
}

void LayerToStringExtensions::ToDebugString(Layer& layer, std::string& builder, bool treePosition) {
    if (builder.size() > 4096) {
        builder += "...";
        return;
    }
    if (treePosition) {
        const auto& position = layer.TreePosition();
        if (!position.empty()) {
            builder += '[';
            for (std::size_t i = 0; i < position.size(); ++i) {
                if (i) builder += ',';
                builder += std::to_string(position[i]);
            }
            builder += ']';
        }
    }
    builder += LayerClassName(layer);
    if (!NameIsBlank(layer.Name())) builder += " [" + layer.Name() + "]";
    int count = layer.Layers().Count();
    if (count == 0) return;
    builder += '{';
    for (int i = 0; i < count; ++i) {
        if (i) builder += ", ";
        if (const auto& child = layer.Layers().At(i)) ToDebugString(*child, builder, false);
    }
    builder += '}';
}

std::shared_ptr<ShapeLayer> StringExtensions::GetIconShapeGroupFromSvgString(const gfx::SKPath& path,
                                                                             const std::shared_ptr<IDoc>& document,
                                                                             gfx::SKColor color) {
    auto group = std::make_shared<ShapeLayer>(document);
    for (auto& layer : PathExtensions::ToVazPathNodes(&path, document)) group->Layers().Add(layer);
    group->Style().AddFill(std::make_shared<VazFill>(color));
    group->UpdateBounds();
    group->Invalidate();
    return group;
}

} // namespace Ostrel::Vaz
