#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace gfx {

// Immutable bytes, shared by reference (std::shared_ptr<SKData>). Safe to read from any thread.
class SKData {
public:
    using Ptr = std::shared_ptr<SKData>;

    // A copy of the bytes.
    static Ptr CreateCopy(const void* bytes, size_t length);
    static Ptr CreateCopy(std::span<const uint8_t> bytes) { return CreateCopy(bytes.data(), bytes.size()); }
    // Takes the vector's storage without copying.
    static Ptr Create(std::vector<uint8_t>&& bytes);
    // The whole content of a file; null when it cannot be read.
    static Ptr Create(const std::filesystem::path& path);
    static Ptr Empty();

    const uint8_t* Data() const { return m_bytes.data(); }
    size_t Size() const { return m_bytes.size(); }
    bool IsEmpty() const { return m_bytes.empty(); }
    std::span<const uint8_t> AsSpan() const { return m_bytes; }
    std::string_view AsStringView() const { return {reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size()}; }

    explicit SKData(std::vector<uint8_t>&& bytes) : m_bytes(std::move(bytes)) {}
    SKData(const SKData&) = delete;
    SKData& operator=(const SKData&) = delete;

private:
    const std::vector<uint8_t> m_bytes;
};

} // namespace gfx
