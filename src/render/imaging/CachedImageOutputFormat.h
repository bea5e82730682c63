#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Ostrel::Rendering {

// The format in which a document image is stored, fixed by the extension of its key.
enum class CachedImageOutputFormat : std::uint8_t { PNG = 0, JPG = 1, JPEG = 2, PDF = 3, WEBP = 4 };

class CachedImageFormatExtensions {
public:
    CachedImageFormatExtensions() = delete;

    struct Row {
        CachedImageOutputFormat Format;
        std::string_view Extension;
    };

    // The formats with their extensions in lookup order: JPG, JPEG, PDF, PNG, WEBP.
    static std::span<const Row> Table();

    // The format a key asks for: the first extension of the table that ends the key, else the first that
    // occurs anywhere in it, else PNG. Extensions compare ordinally without regard to ASCII case.
    static CachedImageOutputFormat ParseImageOutputFormat(std::string_view key);
    // ".png", ".jpg", ".jpeg", ".pdf" or ".webp"; ".png" for a value outside the enumeration.
    static std::string_view GetExtension(CachedImageOutputFormat format);
};

// "PNG", "JPG", ...
std::string_view ToString(CachedImageOutputFormat format);

} // namespace Ostrel::Rendering
