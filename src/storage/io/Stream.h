#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Ostrel::Storage {

enum class SeekOrigin : std::uint8_t { Begin = 0, Current = 1, End = 2 };

// A sequence of bytes read, written or both, with an optional position. A stream is used by one thread at a
// time. Unsupported operations throw NotSupportedException, operations after Dispose ObjectDisposedException.
class Stream {
public:
    virtual ~Stream() = default;
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    virtual bool CanRead() const = 0;
    virtual bool CanWrite() const = 0;
    virtual bool CanSeek() const = 0;

    virtual std::int64_t Length() const;
    virtual std::int64_t Position() const;
    virtual void SetPosition(std::int64_t position);
    virtual std::int64_t Seek(std::int64_t offset, SeekOrigin origin);
    virtual void SetLength(std::int64_t length);

    // Reads up to buffer.size() bytes and returns how many it read: fewer than asked does not mean the end,
    // 0 does (or an empty buffer).
    virtual std::size_t Read(std::span<std::uint8_t> buffer);
    // Writes every byte of data.
    virtual void Write(std::span<const std::uint8_t> data);
    // Hands buffered bytes to the operating system.
    virtual void Flush();
    virtual void Dispose() {}

    // Reads until buffer is full or the stream ends; the count read.
    std::size_t ReadAtMost(std::span<std::uint8_t> buffer);
    // The bytes from the position to the end.
    std::vector<std::uint8_t> ReadToEnd();
    // Copies the bytes from the position to the end into destination.
    void CopyTo(Stream& destination, std::size_t bufferSize = 81920);
    void Write(std::string_view text);
};

} // namespace Ostrel::Storage
