#include "storage/io/SubReadStream.h"

#include <algorithm>

#include "platform/base/Exceptions.h"

namespace Ostrel::Storage {

SubReadStream::SubReadStream(std::shared_ptr<Stream> stream, std::int64_t start, std::int64_t length,
                             bool closesUnderlying)
    : m_stream(std::move(stream)),
      m_start(start),
      m_end(start + std::max<std::int64_t>(length, 0)),
      m_current(start),
      m_closesUnderlying(closesUnderlying) {}

SubReadStream::~SubReadStream() { Dispose(); }

void SubReadStream::ThrowIfDisposed() const {
    if (m_disposed) throw ObjectDisposedException("SubReadStream");
}

bool SubReadStream::CanRead() const { return !m_disposed && m_stream->CanRead(); }
bool SubReadStream::CanSeek() const { return !m_disposed && m_stream->CanSeek(); }

std::int64_t SubReadStream::Length() const {
    ThrowIfDisposed();
    return m_end - m_start;
}

std::int64_t SubReadStream::Position() const {
    ThrowIfDisposed();
    return m_current - m_start;
}

void SubReadStream::SetPosition(std::int64_t position) {
    ThrowIfDisposed();
    if (position < 0) throw ArgumentOutOfRangeException("value", "The position cannot be negative.");
    m_current = m_start + position;
}

std::size_t SubReadStream::Read(std::span<std::uint8_t> buffer) {
    ThrowIfDisposed();
    if (!CanRead()) throw NotSupportedException("ReadingNotSupported");
    if (m_stream->Position() != m_current) m_stream->Seek(m_current, SeekOrigin::Begin);
    std::int64_t left = m_end - m_current;
    if (left <= 0) return 0;
    std::size_t count = std::min<std::size_t>(buffer.size(), static_cast<std::size_t>(left));
    std::size_t n = m_stream->Read(buffer.first(count));
    m_current += static_cast<std::int64_t>(n);
    return n;
}

std::int64_t SubReadStream::Seek(std::int64_t, SeekOrigin) {
    ThrowIfDisposed();
    throw NotSupportedException("SeekingNotSupported");
}

void SubReadStream::SetLength(std::int64_t) {
    ThrowIfDisposed();
    throw NotSupportedException("SetLengthRequiresSeekingAndWriting");
}

void SubReadStream::Write(std::span<const std::uint8_t>) {
    ThrowIfDisposed();
    throw NotSupportedException("WritingNotSupported");
}

void SubReadStream::Flush() {
    ThrowIfDisposed();
    throw NotSupportedException("WritingNotSupported");
}

void SubReadStream::Dispose() {
    if (m_disposed) return;
    m_disposed = true;
    if (m_closesUnderlying && m_stream) m_stream->Dispose();
}

StreamDisposeWrapper::StreamDisposeWrapper(std::shared_ptr<Stream> inner, std::shared_ptr<void> companion,
                                           std::function<void()> disposeCompanion)
    : m_inner(std::move(inner)), m_companion(std::move(companion)), m_disposeCompanion(std::move(disposeCompanion)) {}

StreamDisposeWrapper::~StreamDisposeWrapper() { Dispose(); }

void StreamDisposeWrapper::Dispose() {
    auto dispose = std::move(m_disposeCompanion);
    m_disposeCompanion = nullptr;
    if (dispose) dispose();
    m_companion.reset();
}

} // namespace Ostrel::Storage
