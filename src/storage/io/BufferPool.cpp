#include "storage/io/BufferPool.h"

#include <array>
#include <bit>
#include <mutex>

namespace Ostrel::Storage {

namespace {

constexpr std::size_t s_bucketCount = 32;
constexpr std::size_t s_keptPerBucket = 8;

struct Buckets {
    std::mutex Mutex;
    std::array<std::vector<std::vector<std::uint8_t>>, s_bucketCount> Free;
};

Buckets& Pool() {
    static Buckets buckets;
    return buckets;
}

std::size_t BucketOf(std::size_t size) { return static_cast<std::size_t>(std::bit_width(size - 1)); }

} // namespace

std::vector<std::uint8_t> BufferPool::Rent(std::size_t minimumSize) {
    std::size_t size = std::bit_ceil(std::max<std::size_t>(minimumSize, 16));
    std::size_t bucket = BucketOf(size);
    if (bucket < s_bucketCount) {
        auto& pool = Pool();
        std::lock_guard lock(pool.Mutex);
        auto& free = pool.Free[bucket];
        if (!free.empty()) {
            auto buffer = std::move(free.back());
            free.pop_back();
            return buffer;
        }
    }
    return std::vector<std::uint8_t>(size);
}

void BufferPool::Return(std::vector<std::uint8_t>&& buffer) {
    std::size_t size = buffer.size();
    if (size < 16 || !std::has_single_bit(size)) return;
    std::size_t bucket = BucketOf(size);
    if (bucket >= s_bucketCount) return;
    auto& pool = Pool();
    std::lock_guard lock(pool.Mutex);
    auto& free = pool.Free[bucket];
    if (free.size() < s_keptPerBucket) free.push_back(std::move(buffer));
}

} // namespace Ostrel::Storage
