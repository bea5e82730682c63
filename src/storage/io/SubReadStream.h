#pragma once
#include <functional>
#include <memory>

#include "storage/io/Stream.h"

namespace Ostrel::Storage {

// A read-only window on part of another stream (one record of a data file, one part of a message). Before
// every read it moves the underlying stream to its own position, so two windows on one stream may take turns.
class SubReadStream final : public Stream {
public:
    // The window [start, start + length) of stream; disposing the window disposes the stream when it owns it.
    SubReadStream(std::shared_ptr<Stream> stream, std::int64_t start, std::int64_t length, bool closesUnderlying);
    ~SubReadStream() override;

    bool CanRead() const override;
    bool CanWrite() const override { return false; }
    bool CanSeek() const override;
    std::int64_t Length() const override;
    std::int64_t Position() const override;
    void SetPosition(std::int64_t position) override;
    std::size_t Read(std::span<std::uint8_t> buffer) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    void SetLength(std::int64_t length) override;
    using Stream::Write;
    void Write(std::span<const std::uint8_t> data) override;
    void Flush() override;
    void Dispose() override;

private:
    void ThrowIfDisposed() const;

    std::shared_ptr<Stream> m_stream;
    std::int64_t m_start;
    std::int64_t m_end;
    std::int64_t m_current;
    bool m_closesUnderlying;
    bool m_disposed = false;
};

// A stream that disposes a companion object when it is disposed (a package entry's stream, and the open
// package it reads from). Everything else goes to the inner stream, which the companion keeps alive.
class StreamDisposeWrapper final : public Stream {
public:
    StreamDisposeWrapper(std::shared_ptr<Stream> inner, std::shared_ptr<void> companion,
                         std::function<void()> disposeCompanion);
    ~StreamDisposeWrapper() override;

    bool CanRead() const override { return m_inner->CanRead(); }
    bool CanWrite() const override { return m_inner->CanWrite(); }
    bool CanSeek() const override { return m_inner->CanSeek(); }
    std::int64_t Length() const override { return m_inner->Length(); }
    std::int64_t Position() const override { return m_inner->Position(); }
    void SetPosition(std::int64_t position) override { m_inner->SetPosition(position); }
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override { return m_inner->Seek(offset, origin); }
    void SetLength(std::int64_t length) override { m_inner->SetLength(length); }
    std::size_t Read(std::span<std::uint8_t> buffer) override { return m_inner->Read(buffer); }
    using Stream::Write;
    void Write(std::span<const std::uint8_t> data) override { m_inner->Write(data); }
    void Flush() override { m_inner->Flush(); }
    void Dispose() override;

private:
    std::shared_ptr<Stream> m_inner;
    std::shared_ptr<void> m_companion;
    std::function<void()> m_disposeCompanion;
};

} // namespace Ostrel::Storage
