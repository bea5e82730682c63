// libFuzzer target: the system-font cache file, read back at start-up. Damaged content is refused
// (nothing is returned), never trusted in part.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "fonts/SystemFontsCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto file =
        std::filesystem::temp_directory_path() / ("ostrel-fuzz-fonts-cache-" + std::to_string(getpid()) + ".json");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    if (auto faces = Ostrel::Fonts::SystemFontsCache::Read(file, "fuzz"))
        for (const auto& face : *faces)
            if (face.family.empty() || face.style.weight < 1 || face.style.weight > 1000) __builtin_trap();
    return 0;
}
