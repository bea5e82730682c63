#include "render/canvas/ImageToolsService.h"

#include "platform/base/Exceptions.h"
#include "render/imaging/SKDataStream.h"
#include "render/imaging/SkiaImageResizeExtensions.h"

namespace Ostrel::Rendering {

namespace {

constexpr int s_icoMaxSide = 256;

// The byte an icon directory gives a side: the side itself, 0 for 256.
std::uint8_t IcoSideByte(int side) { return side >= s_icoMaxSide ? 0 : static_cast<std::uint8_t>(side); }

void AppendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

} // namespace

std::unique_ptr<Storage::Stream> ImageToolsService::ConvertToFormat(const gfx::SKImage::Ptr& image,
                                                                    gfx::SKEncodedImageFormat format) {
    if (!image) return nullptr;
    // Icons are always ours: the size bytes must tell the entry's real size.
    if (format == gfx::SKEncodedImageFormat::Ico) return ConvertToIco(image);
    if (auto data = image->Encode(format, 100); data && !data->IsEmpty()) return std::make_unique<SKDataStream>(data);
    throw NotSupportedException("Format " + std::string(gfx::ToString(format)) + " for export not supported");
}

std::unique_ptr<Storage::MemoryStream> ImageToolsService::ConvertToIco(const gfx::SKImage::Ptr& image) {
    auto stream = std::make_unique<Storage::MemoryStream>();
    if (!image) return stream;
    auto picture = image;
    if (image->Width() != image->Height() || image->Width() > s_icoMaxSide)
        picture = SkiaImageResizeExtensions::CreateMiniature(image, s_icoMaxSide);
    auto png = picture ? picture->Encode(gfx::SKEncodedImageFormat::Png, 100) : nullptr;
    if (!png || png->IsEmpty()) return stream;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(22 + png->Size());
    AppendLittleEndian(bytes, 0, 2); // reserved
    AppendLittleEndian(bytes, 1, 2); // type: icon
    AppendLittleEndian(bytes, 1, 2); // one image
    bytes.push_back(IcoSideByte(picture->Width()));
    bytes.push_back(IcoSideByte(picture->Height()));
    bytes.push_back(0);              // colour count
    bytes.push_back(0);              // reserved
    AppendLittleEndian(bytes, 0, 2); // colour planes
    AppendLittleEndian(bytes, 32, 2);
    AppendLittleEndian(bytes, static_cast<std::uint32_t>(png->Size()), 4);
    AppendLittleEndian(bytes, 22, 4);
    bytes.insert(bytes.end(), png->Data(), png->Data() + png->Size());
    stream = std::make_unique<Storage::MemoryStream>(std::move(bytes));
    return stream;
}

} // namespace Ostrel::Rendering
