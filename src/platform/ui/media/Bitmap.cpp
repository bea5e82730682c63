#include "platform/ui/media/Bitmap.h"

#include "gfx/SKImage.h"
#include "platform/base/Exceptions.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace Ostrel::UI {

Bitmap::Bitmap(std::shared_ptr<const gfx::SKImage> image) : m_image(std::move(image)) {
    if (!m_image) throw ArgumentNullException("image");
}

std::shared_ptr<Bitmap> Bitmap::Decode(std::span<const std::uint8_t> data) {
    std::string error;
    auto image = gfx::SKImage::FromEncodedData(data, &error);
    if (!image) throw InvalidOperationException("Cannot decode the image: " + error);
    return std::make_shared<Bitmap>(std::move(image));
}

std::shared_ptr<Bitmap> Bitmap::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileNotFoundException("Could not find file '" + path + "'.", path);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes);
}

int Bitmap::PixelWidth() const { return m_image->Width(); }
int Bitmap::PixelHeight() const { return m_image->Height(); }
Size Bitmap::Size() const { return {double(PixelWidth()), double(PixelHeight())}; }

} // namespace Ostrel::UI
