// The localization file: one culture's array of texts, read from a file as the service reads it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/localization/LocalizationService.h"
#include "platform/base/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("ostrel-fuzz-localization-" + std::to_string(::getpid()) + ".json");
    if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    try {
        (void)Ostrel::LocalizationService::ReadTexts(file, 0);
    } catch (const Ostrel::FormatException&) {
    } catch (const Ostrel::IOException&) {
    }
    return 0;
}
