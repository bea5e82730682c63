#include "render/imaging/CachedImageOutputFormat.h"

#include <array>

#include "render/imaging/ImageNames.h"

namespace Ostrel::Rendering {

namespace {

constexpr std::array<CachedImageFormatExtensions::Row, 5> s_formatRows = {{
    {CachedImageOutputFormat::JPG, ".jpg"},
    {CachedImageOutputFormat::JPEG, ".jpeg"},
    {CachedImageOutputFormat::PDF, ".pdf"},
    {CachedImageOutputFormat::PNG, ".png"},
    {CachedImageOutputFormat::WEBP, ".webp"},
}};

} // namespace

std::span<const CachedImageFormatExtensions::Row> CachedImageFormatExtensions::Table() { return s_formatRows; }

CachedImageOutputFormat CachedImageFormatExtensions::ParseImageOutputFormat(std::string_view key) {
    for (const auto& row : s_formatRows)
        if (ImageNames::EndsWithIgnoreAsciiCase(key, row.Extension)) return row.Format;
    for (const auto& row : s_formatRows)
        if (ImageNames::ContainsIgnoreAsciiCase(key, row.Extension)) return row.Format;
    return CachedImageOutputFormat::PNG;
}

std::string_view CachedImageFormatExtensions::GetExtension(CachedImageOutputFormat format) {
    for (const auto& row : s_formatRows)
        if (row.Format == format) return row.Extension;
    return ".png";
}

std::string_view ToString(CachedImageOutputFormat format) {
    switch (format) {
        case CachedImageOutputFormat::PNG: return "PNG";
        case CachedImageOutputFormat::JPG: return "JPG";
        case CachedImageOutputFormat::JPEG: return "JPEG";
        case CachedImageOutputFormat::PDF: return "PDF";
        case CachedImageOutputFormat::WEBP: return "WEBP";
    }
    return "PNG";
}

} // namespace Ostrel::Rendering
