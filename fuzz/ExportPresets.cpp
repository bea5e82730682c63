// Export options and presets as kept in the settings.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/ExportOption.h"
#include "model/ExportPreset.h"
#include "platform/base/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Ostrel::Vaz;
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    try {
        (void)ExportOption::FromJson(json)->ToJson();
    } catch (const Ostrel::FormatException&) {
    }
    try {
        (void)ExportPreset::FromJson(json)->ToJson();
    } catch (const Ostrel::FormatException&) {
    }
    try {
        (void)ExportPreset::ListToJson(ExportPreset::ListFromJson(json));
    } catch (const Ostrel::FormatException&) {
    }
    return 0;
}
