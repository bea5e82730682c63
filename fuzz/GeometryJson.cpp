// The JSON forms of a matrix, an inset (thickness) and a vector.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "geometry/MatrixJsonConverter.h"
#include "geometry/ThicknessJsonConverter.h"
#include "geometry/Vector2JsonConverter.h"
#include "platform/base/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Ostrel::Maths;
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    try {
        (void)MatrixJsonConverter::Read(json);
    } catch (const Ostrel::FormatException&) {
    }
    try {
        (void)ThicknessJsonConverter::Read(json);
    } catch (const Ostrel::FormatException&) {
    }
    try {
        (void)Vector2JsonConverter::Read(json);
    } catch (const Ostrel::FormatException&) {
    }
    return 0;
}
