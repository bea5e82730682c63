#include "app/base/StringUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

namespace Ostrel {

namespace {

// Shortest text that reads back to the same double, invariant form.
std::string ShortestText(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ToLowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

} // namespace

std::string StringUtils::ToKNotation(int32_t count) {
    float value = static_cast<float>(count);
    int steps = 0;
    while (value > 1000.0f) {
        value /= 1000.0f;
        ++steps;
    }
    // Nearest tenth, ties to the even tenth.
    double tenths = std::nearbyint(static_cast<double>(value) * 10.0);
    std::string text = ShortestText(tenths / 10.0);
    text.append(static_cast<size_t>(steps), 'K');
    return text;
}

std::string StringUtils::GetBytesReadable(int64_t byteCount) {
    if (byteCount <= 0) return "0B";
    if (byteCount < 1024) return std::to_string(byteCount) + " B";

    const char* unit;
    int64_t scaled;
    if (byteCount >= (int64_t(1) << 60)) {
        unit = "EB";
        scaled = byteCount >> 50;
    } else if (byteCount >= (int64_t(1) << 50)) {
        unit = "PB";
        scaled = byteCount >> 40;
    } else if (byteCount >= (int64_t(1) << 40)) {
        unit = "TB";
        scaled = byteCount >> 30;
    } else if (byteCount >= (int64_t(1) << 30)) {
        unit = "GB";
        scaled = byteCount >> 20;
    } else if (byteCount >= (int64_t(1) << 20)) {
        unit = "MB";
        scaled = byteCount >> 10;
    } else {
        unit = "KB";
        scaled = byteCount;
    }
    // "0.#": at most one decimal, halves away from zero.
    double value = static_cast<double>(scaled) / 1024.0;
    double tenths = std::round(value * 10.0);
    return ShortestText(tenths / 10.0) + " " + unit;
}

const std::vector<std::string>& StringUtils::KnownExtensions() {
    static const std::vector<std::string> extensions{".png", ".pdf", ".jpg", ".jpeg"};
    return extensions;
}

std::string StringUtils::GetExtension(const std::string* path, std::string_view fallback) {
    if (!path) return std::string(fallback);
    return GetExtension(std::string_view(*path), fallback);
}

std::string StringUtils::GetExtension(std::string_view path, std::string_view fallback) {
    auto query = path.rfind('?');
    if (query != std::string_view::npos && query > 0) path = path.substr(0, query);

    std::string extension = ToLowerAscii(std::filesystem::path(std::string(path)).extension().string());
    if (extension.empty() || IsBlank(extension)) return std::string(fallback);
    const auto& known = KnownExtensions();
    if (std::find(known.begin(), known.end(), extension) != known.end()) return extension;
    return std::string(fallback);
}

std::vector<std::string> StringUtils::CombineStartupArgs(const std::vector<std::string>& arguments) {
    std::vector<std::string> result;
    std::string current;
    bool haveCurrent = false;

    for (const auto& argument : arguments) {
        if (argument.find(":\\") != std::string::npos || argument.find("://") != std::string::npos) {
            if (haveCurrent) result.push_back(current);
            current = argument;
            haveCurrent = true;
        } else if (!haveCurrent) {
            result.push_back(argument);
        } else if (!argument.starts_with('-') || argument.find('\\') != std::string::npos) {
            current += ' ';
            current += argument;
        } else {
            result.push_back(current);
            result.push_back(argument);
            current.clear();
            haveCurrent = false;
        }
    }
    if (haveCurrent) result.push_back(current);
    return result;
}

} // namespace Ostrel
