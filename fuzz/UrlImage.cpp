// Fuzzes what happens to the bytes of a picture downloaded by URL (avatars, logos, document previews): the
// size check and the decoding behind it. Any input gives a picture or none; nothing crashes and no picture
// beyond the decoders' limits is allocated. The address text of a log line is fuzzed on the same input.
// Seeds: fuzz/corpus/url_image.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "render/imaging/HttpImageDownloader.h"
#include "render/imaging/SkImageCachedLoader.h"
#include "storage/io/MemoryStream.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Storage::MemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    try {
        auto picture = SkImageCachedLoader::DecodeChecked(stream);
        if (picture) (void)picture->PeekPixels().GetPixelColor(0, 0);
    } catch (const std::exception&) {
    }
    auto logged = HttpImageDownloader::UrlForLog(std::string_view(reinterpret_cast<const char*>(data), size));
    if (logged.find('?') != std::string::npos) __builtin_trap(); // a query never reaches a log
    return 0;
}
