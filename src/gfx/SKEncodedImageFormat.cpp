#include "gfx/SKEncodedImageFormat.h"

namespace gfx {

std::string_view ToString(SKEncodedImageFormat format) {
    switch (format) {
        case SKEncodedImageFormat::Bmp: return "Bmp";
        case SKEncodedImageFormat::Gif: return "Gif";
        case SKEncodedImageFormat::Ico: return "Ico";
        case SKEncodedImageFormat::Jpeg: return "Jpeg";
        case SKEncodedImageFormat::Png: return "Png";
        case SKEncodedImageFormat::Wbmp: return "Wbmp";
        case SKEncodedImageFormat::Webp: return "Webp";
        case SKEncodedImageFormat::Pkm: return "Pkm";
        case SKEncodedImageFormat::Ktx: return "Ktx";
        case SKEncodedImageFormat::Astc: return "Astc";
        case SKEncodedImageFormat::Dng: return "Dng";
        case SKEncodedImageFormat::Heif: return "Heif";
        case SKEncodedImageFormat::Avif: return "Avif";
    }
    return "Unknown";
}

} // namespace gfx
