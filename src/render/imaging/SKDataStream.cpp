#include "render/imaging/SKDataStream.h"

#include <algorithm>
#include <cstring>

#include "platform/base/Exceptions.h"

namespace Ostrel::Rendering {

SKDataStream::SKDataStream(gfx::SKData::Ptr data) : m_data(data ? std::move(data) : gfx::SKData::Empty()) {}

const gfx::SKData& SKDataStream::Bytes() const {
    if (!m_data) throw ObjectDisposedException("SKDataStream");
    return *m_data;
}

std::int64_t SKDataStream::Length() const { return static_cast<std::int64_t>(Bytes().Size()); }

std::int64_t SKDataStream::Position() const {
    Bytes();
    return static_cast<std::int64_t>(m_position);
}

void SKDataStream::SetPosition(std::int64_t position) {
    Bytes();
    if (position < 0) throw ArgumentOutOfRangeException("value", "The position cannot be negative.");
    m_position = static_cast<std::size_t>(position);
}

std::int64_t SKDataStream::Seek(std::int64_t offset, Storage::SeekOrigin origin) {
    std::int64_t base = origin == Storage::SeekOrigin::Begin     ? 0
                        : origin == Storage::SeekOrigin::Current ? Position()
                                                                 : Length();
    if (base + offset < 0) throw IOException("An attempt was made to move the position before the beginning.");
    m_position = static_cast<std::size_t>(base + offset);
    return base + offset;
}

std::size_t SKDataStream::Read(std::span<std::uint8_t> buffer) {
    const auto& bytes = Bytes();
    if (m_position >= bytes.Size()) return 0;
    std::size_t count = std::min(buffer.size(), bytes.Size() - m_position);
    std::memcpy(buffer.data(), bytes.Data() + m_position, count);
    m_position += count;
    return count;
}

} // namespace Ostrel::Rendering
