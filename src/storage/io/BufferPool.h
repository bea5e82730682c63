#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Ostrel::Storage {

// The shared pool of reusable byte buffers: readers rent a buffer of at least a size and return it when done,
// so that streaming a large file does not allocate per chunk. Keeps a few buffers per power-of-two size.
// Thread-safe.
class BufferPool {
public:
    BufferPool() = delete;

    // A buffer whose size is at least minimumSize (rounded up to a power of two).
    static std::vector<std::uint8_t> Rent(std::size_t minimumSize);
    // Hands a rented buffer back; its contents are not cleared.
    static void Return(std::vector<std::uint8_t>&& buffer);
};

} // namespace Ostrel::Storage
