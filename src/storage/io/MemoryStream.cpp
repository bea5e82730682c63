#include "storage/io/MemoryStream.h"

#include <algorithm>
#include <cstring>

#include "platform/base/Exceptions.h"

namespace Ostrel::Storage {

MemoryStream::MemoryStream() = default;

MemoryStream::MemoryStream(std::vector<std::uint8_t> bytes) : m_own(std::move(bytes)) {}

MemoryStream::MemoryStream(std::shared_ptr<const std::vector<std::uint8_t>> shared)
    : m_shared(std::move(shared)), m_writable(false), m_expandable(false) {}

std::unique_ptr<MemoryStream> MemoryStream::Fixed(std::vector<std::uint8_t> bytes, bool writable,
                                                  bool publiclyVisible) {
    auto stream = std::make_unique<MemoryStream>(std::move(bytes));
    stream->m_writable = writable;
    stream->m_expandable = false;
    stream->m_visible = publiclyVisible;
    return stream;
}

std::unique_ptr<MemoryStream> MemoryStream::ReadOnly(std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    if (!bytes) bytes = std::make_shared<const std::vector<std::uint8_t>>();
    return std::unique_ptr<MemoryStream>(new MemoryStream(std::move(bytes)));
}

void MemoryStream::ThrowIfDisposed() const {
    if (m_disposed) throw ObjectDisposedException("MemoryStream");
}

std::span<const std::uint8_t> MemoryStream::View() const {
    if (m_shared) return *m_shared;
    return m_own;
}

std::int64_t MemoryStream::Length() const {
    ThrowIfDisposed();
    return static_cast<std::int64_t>(View().size());
}

std::int64_t MemoryStream::Position() const {
    ThrowIfDisposed();
    return static_cast<std::int64_t>(m_position);
}

void MemoryStream::SetPosition(std::int64_t position) {
    ThrowIfDisposed();
    if (position < 0) throw ArgumentOutOfRangeException("value", "The position cannot be negative.");
    m_position = static_cast<std::size_t>(position);
}

std::int64_t MemoryStream::Seek(std::int64_t offset, SeekOrigin origin) {
    ThrowIfDisposed();
    std::int64_t base = origin == SeekOrigin::Begin     ? 0
                        : origin == SeekOrigin::Current ? static_cast<std::int64_t>(m_position)
                                                        : Length();
    SetPosition(base + offset);
    return Position();
}

void MemoryStream::SetLength(std::int64_t length) {
    ThrowIfDisposed();
    if (!m_writable || !m_expandable) throw NotSupportedException("The memory stream cannot change its length.");
    if (length < 0) throw ArgumentOutOfRangeException("value");
    m_own.resize(static_cast<std::size_t>(length));
    m_position = std::min(m_position, m_own.size());
}

std::size_t MemoryStream::Read(std::span<std::uint8_t> buffer) {
    ThrowIfDisposed();
    auto view = View();
    if (m_position >= view.size()) return 0;
    std::size_t n = std::min(buffer.size(), view.size() - m_position);
    std::memcpy(buffer.data(), view.data() + m_position, n);
    m_position += n;
    return n;
}

void MemoryStream::Write(std::span<const std::uint8_t> data) {
    ThrowIfDisposed();
    if (!m_writable) throw NotSupportedException("The memory stream is not writable.");
    std::size_t end = m_position + data.size();
    if (end > m_own.size()) {
        if (!m_expandable) throw NotSupportedException("The memory stream cannot grow.");
        m_own.resize(end);
    }
    if (!data.empty()) std::memcpy(m_own.data() + m_position, data.data(), data.size());
    m_position = end;
}

std::optional<std::span<const std::uint8_t>> MemoryStream::TryGetBuffer() const {
    if (!m_visible) return std::nullopt;
    return View();
}

std::vector<std::uint8_t> MemoryStream::ToArray() const {
    auto view = View();
    return {view.begin(), view.end()};
}

} // namespace Ostrel::Storage
