// The argument line a second instance sends to the running one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/os/SingleInstance.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto arguments = Ostrel::SingleInstance::DecodeArguments(line);
    // What the sender writes, the receiver must read back unchanged.
    if (arguments &&
        Ostrel::SingleInstance::DecodeArguments(Ostrel::SingleInstance::EncodeArguments(*arguments)) != arguments)
        std::abort();
    return 0;
}
