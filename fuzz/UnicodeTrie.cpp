// The trie reader validates any blob: a blob it accepts must answer every lookup without reading outside it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/base/Exceptions.h"
#include "text/UnicodeTrie.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const Ostrel::Text::UnicodeTrie trie(std::span<const std::uint8_t>(data, size));
        std::uint32_t sum = 0;
        for (std::uint32_t c = 0; c <= 0x110000; c += 97) sum += trie.Get(c);
        for (std::uint32_t c : {0xD7FFu, 0xD800u, 0xDBFFu, 0xDC00u, 0xFFFFu, 0x10000u, 0x10FFFFu}) sum += trie.Get(c);
        volatile std::uint32_t sink = sum;
        (void)sink;
    } catch (const Ostrel::ArgumentOutOfRangeException&) {
    }
    return 0;
}
