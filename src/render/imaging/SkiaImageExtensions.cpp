#include "render/imaging/SkiaImageExtensions.h"

#include "app/base/StringUtils.h"
#include "gfx/SKBitmap.h"
#include "render/imaging/SKDataStream.h"

namespace Ostrel::Rendering {

namespace {

constexpr const char* s_noImageText = "NULL/Disposed Image";

std::unique_ptr<Storage::Stream> StreamOver(gfx::SKData::Ptr data) {
    if (!data || data->IsEmpty()) return nullptr;
    return std::make_unique<SKDataStream>(std::move(data));
}

} // namespace

std::string SkiaImageExtensions::Info(const gfx::SKImage::Ptr& image) {
    if (!image) return s_noImageText;
    const auto& encoded = image->EncodedData();
    std::int64_t bytes = encoded ? static_cast<std::int64_t>(encoded->Size())
                                 : std::int64_t(image->Width()) * 4 * std::int64_t(image->Height());
    return std::to_string(image->Width()) + "x" + std::to_string(image->Height()) + " " +
           StringUtils::GetBytesReadable(bytes);
}

std::string SkiaImageExtensions::Info(const gfx::SKBitmap& bitmap) {
    if (bitmap.IsNull()) return s_noImageText;
    return std::to_string(bitmap.Width()) + "x" + std::to_string(bitmap.Height()) + " " +
           StringUtils::GetBytesReadable(static_cast<std::int64_t>(bitmap.ByteCount()));
}

std::unique_ptr<Storage::Stream> SkiaImageExtensions::ToPngStream(const gfx::SKImage::Ptr& image) {
    if (!image) return nullptr;
    return StreamOver(image->Encode(gfx::SKEncodedImageFormat::Png, 100));
}

std::unique_ptr<Storage::Stream> SkiaImageExtensions::ToOptimizedWebpStream(const gfx::SKImage::Ptr& image) {
    if (!image) return nullptr;
    return StreamOver(image->Encode(gfx::SKEncodedImageFormat::Webp, 90));
}

std::unique_ptr<Storage::Stream> SkiaImageExtensions::ToEncodedStream(const gfx::SKImage::Ptr& image,
                                                                      CachedImageOutputFormat format) {
    if (!image) return nullptr;
    gfx::SKEncodedImageFormat encoded = gfx::SKEncodedImageFormat::Png;
    if (format == CachedImageOutputFormat::JPG || format == CachedImageOutputFormat::JPEG)
        encoded = gfx::SKEncodedImageFormat::Jpeg;
    else if (format == CachedImageOutputFormat::WEBP)
        encoded = gfx::SKEncodedImageFormat::Webp;
    return StreamOver(image->Encode(encoded, 100));
}

} // namespace Ostrel::Rendering
