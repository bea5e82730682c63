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
        : m_owned(std::move(bytes)), m_data(m_owned.data()), m_size(m_owned.size()) {}
    PixelStorage(void* data, size_t size, std::function<void()> release)
        : m_data(static_cast<uint8_t*>(data)), m_size(size), m_release(std::move(release)) {}
    ~PixelStorage() {
        if (m_release) m_release();
    }
    PixelStorage(const PixelStorage&) = delete;
    PixelStorage& operator=(const PixelStorage&) = delete;

    uint8_t* Data() const { return m_data; }
    size_t Size() const { return m_size; }

    // Zero-filled owned memory; null when it cannot be allocated.
    static std::shared_ptr<PixelStorage> Allocate(size_t size);

private:
    std::vector<uint8_t> m_owned;
    uint8_t* m_data = nullptr;
    size_t m_size = 0;
    std::function<void()> m_release;
};

} // namespace gfx::codec
