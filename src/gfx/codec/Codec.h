// Private decoders and encoders behind SKBitmap and SKImage. Decoders throw CodecError with a reason a
// user can read; the public classes turn it into a null result and an error text.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "gfx/SKColorType.h"
#include "gfx/SKEncodedImageFormat.h"
#include "gfx/SKPixmap.h"

namespace gfx::codec {

class CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Zero-filled pixel memory from calloc. Large blocks come from the system untouched, so their pages are
// committed only as rows are written: a decode that fails part way costs what it wrote, not the whole image.
class PixelBytes {
public:
    PixelBytes() = default;
    // Throws std::bad_alloc when the memory cannot be had.
    explicit PixelBytes(size_t size);

    uint8_t* data() const { return m_data.get(); }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    uint8_t* begin() const { return data(); }
    uint8_t* end() const { return data() + m_size; }
    uint8_t& operator[](size_t i) const { return m_data[i]; }
    // Hands the memory to the caller, who releases it with std::free.
    uint8_t* Release() {
        m_size = 0;
        return m_data.release();
    }

private:
    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint8_t[], Free> m_data;
    size_t m_size = 0;
};

// A decoded picture: tightly packed 32-bit pixels in colorType (Rgba8888 or Bgra8888).
struct Decoded {
    int width = 0;
    int height = 0;
    SKColorType colorType = SKColorType::Rgba8888;
    bool premultiplied = false;
    PixelBytes pixels;
};

// Throws CodecError when a declared size is empty or exceeds SKImageInfo's decode limits.
void CheckDecodeSize(int64_t width, int64_t height, const char* format);
// Throws CodecError when encodedBytes cannot hold rawBytes of picture data even at the format's highest
// compression (maxRatio raw bytes per encoded byte): a short or truncated file declaring a large picture is
// refused before anything is allocated for it.
void CheckPlausibleSize(uint64_t rawBytes, uint64_t encodedBytes, uint64_t maxRatio, int64_t width, int64_t height,
                        const char* format);
// Allocates width x height 32-bit pixels (sizes already checked); CodecError when memory runs out.
void AllocatePixels(Decoded& out, int width, int height, SKColorType type);

// The format of encoded bytes by their signature, or nothing known.
bool SniffFormat(std::span<const uint8_t> data, SKEncodedImageFormat& format, bool& isTiff);

// bgra asks for Bgra8888 where the decoder can produce it at no cost; callers must check colorType.
Decoded Decode(std::span<const uint8_t> data, bool bgra);
Decoded DecodePng(std::span<const uint8_t> data, bool bgra);
Decoded DecodeJpeg(std::span<const uint8_t> data, bool bgra);
Decoded DecodeWebp(std::span<const uint8_t> data, bool bgra);
Decoded DecodeGif(std::span<const uint8_t> data, bool bgra);
Decoded DecodeBmp(std::span<const uint8_t> data);
// A DIB as stored in icons: doubled height with a 1-bit transparency mask after the colour pixels.
Decoded DecodeIcoDib(std::span<const uint8_t> dib);
Decoded DecodeIco(std::span<const uint8_t> data, bool bgra);
Decoded DecodeTiff(std::span<const uint8_t> data);

// The EXIF orientation (1 to 8) in a TIFF-structured EXIF block; 1 when absent or unreadable.
int ReadExifOrientation(std::span<const uint8_t> tiff);
// Turns the pixels so that they display upright for the EXIF orientation.
void ApplyOrientation(Decoded& image, int orientation);

// Encoders: empty output when the encoder fails. Quality is 0 to 100.
std::vector<uint8_t> EncodePng(const SKPixmap& src);
std::vector<uint8_t> EncodeJpeg(const SKPixmap& src, int quality);
std::vector<uint8_t> EncodeWebp(const SKPixmap& src, int quality, bool lossless);
std::vector<uint8_t> EncodeBmp(const SKPixmap& src);
std::vector<uint8_t> EncodeGif(const SKPixmap& src);
// A one-entry icon holding the PNG bytes; sizeByte is the entry's width and height byte (0 means 256).
std::vector<uint8_t> WriteIco(std::span<const uint8_t> png, uint8_t sizeByte);

// Reads a row of src as straight RGBA (alpha 255 when the source is opaque).
void ReadRowStraightRgba(const SKPixmap& src, int y, uint8_t* rgba);
bool PixmapIsOpaque(const SKPixmap& src);

} // namespace gfx::codec
