// Pixel memory shared by bitmaps and the images made from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace gfx::codec {

// Either owned bytes or caller memory with a release callback run when the last owner lets go.
class PixelStorage {
public:
    explicit PixelStorage(std::vector<uint8_t>&& bytes)
        : owned_(std::move(bytes)), data_(owned_.data()), size_(owned_.size()) {}
    PixelStorage(void* data, size_t size, std::function<void()> release)
        : data_(static_cast<uint8_t*>(data)), size_(size), release_(std::move(release)) {}
    ~PixelStorage() {
        if (release_) release_();
    }
    PixelStorage(const PixelStorage&) = delete;
    PixelStorage& operator=(const PixelStorage&) = delete;

    uint8_t* Data() const { return data_; }
    size_t Size() const { return size_; }

    // Zero-filled owned memory; null when it cannot be allocated.
    static std::shared_ptr<PixelStorage> Allocate(size_t size);

private:
    std::vector<uint8_t> owned_;
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    std::function<void()> release_;
};

} // namespace gfx::codec
