#pragma once

#include <memory>

#include "gfx/SKEncodedImageFormat.h"
#include "gfx/SKImage.h"
#include "storage/io/MemoryStream.h"

namespace Ostrel::Rendering {

// Encodes pictures into export formats, with a small ICO writer of its own.
class ImageToolsService {
public:
    // A stream over the picture encoded at quality 100, or null without a picture; ICO through
    // ConvertToIco. NotSupportedException "Format <name> for export not supported" for a format without an
    // encoder.
    std::unique_ptr<Storage::Stream> ConvertToFormat(const gfx::SKImage::Ptr& image, gfx::SKEncodedImageFormat format);

    // An icon file with one PNG entry at offset 22: the picture itself when it is square and at most 256
    // pixels wide, else a miniature fitting 256. The entry's width and height bytes are the PNG's own sides,
    // 0 standing for 256. Empty when no PNG can be made.
    std::unique_ptr<Storage::MemoryStream> ConvertToIco(const gfx::SKImage::Ptr& image);
};

} // namespace Ostrel::Rendering
