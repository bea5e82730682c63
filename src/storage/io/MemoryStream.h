#pragma once
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "storage/io/Stream.h"

namespace Ostrel::Storage {

// Bytes in memory behind the stream interface. Seekable. An expandable stream grows as it is written; a
// fixed one can be overwritten in place but not grown; a read-only one shares bytes it never changes.
class MemoryStream final : public Stream {
public:
    // Empty and expandable.
    MemoryStream();
    // Over bytes (moved in), expandable.
    explicit MemoryStream(std::vector<std::uint8_t> bytes);
    // Over bytes (moved in) of a fixed size; writable in place when asked; the buffer is handed out only
    // when publiclyVisible.
    static std::unique_ptr<MemoryStream> Fixed(std::vector<std::uint8_t> bytes, bool writable, bool publiclyVisible);
    // Read-only over shared bytes, which it hands out.
    static std::unique_ptr<MemoryStream> ReadOnly(std::shared_ptr<const std::vector<std::uint8_t>> bytes);

    bool CanRead() const override { return !m_disposed; }
    bool CanWrite() const override { return !m_disposed && m_writable; }
    bool CanSeek() const override { return !m_disposed; }
    std::int64_t Length() const override;
    std::int64_t Position() const override;
    void SetPosition(std::int64_t position) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    void SetLength(std::int64_t length) override;
    std::size_t Read(std::span<std::uint8_t> buffer) override;
    using Stream::Write;
    void Write(std::span<const std::uint8_t> data) override;
    void Dispose() override { m_disposed = true; }

    // The bytes of the stream when it hands them out; none otherwise.
    std::optional<std::span<const std::uint8_t>> TryGetBuffer() const;
    // A copy of all bytes, whatever the position.
    std::vector<std::uint8_t> ToArray() const;

private:
    MemoryStream(std::shared_ptr<const std::vector<std::uint8_t>> shared);
    std::span<const std::uint8_t> View() const;
    void ThrowIfDisposed() const;

    std::vector<std::uint8_t> m_own;
    std::shared_ptr<const std::vector<std::uint8_t>> m_shared;
    std::size_t m_position = 0;
    bool m_writable = true;
    bool m_expandable = true;
    bool m_visible = true;
    bool m_disposed = false;
};

} // namespace Ostrel::Storage
