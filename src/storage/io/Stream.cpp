#include "storage/io/Stream.h"

#include <string_view>

#include "platform/base/Exceptions.h"

namespace Ostrel::Storage {

std::int64_t Stream::Length() const { throw NotSupportedException("The stream does not support seeking."); }
std::int64_t Stream::Position() const { throw NotSupportedException("The stream does not support seeking."); }
void Stream::SetPosition(std::int64_t) { throw NotSupportedException("The stream does not support seeking."); }
std::int64_t Stream::Seek(std::int64_t, SeekOrigin) {
    throw NotSupportedException("The stream does not support seeking.");
}
void Stream::SetLength(std::int64_t) { throw NotSupportedException("The stream does not support setting its length."); }
std::size_t Stream::Read(std::span<std::uint8_t>) {
    throw NotSupportedException("The stream does not support reading.");
}
void Stream::Write(std::span<const std::uint8_t>) {
    throw NotSupportedException("The stream does not support writing.");
}
void Stream::Flush() {}

std::size_t Stream::ReadAtMost(std::span<std::uint8_t> buffer) {
    std::size_t total = 0;
    while (total < buffer.size()) {
        std::size_t n = Read(buffer.subspan(total));
        if (n == 0) break;
        total += n;
    }
    return total;
}

std::vector<std::uint8_t> Stream::ReadToEnd() {
    std::vector<std::uint8_t> bytes;
    std::size_t chunk = 16384;
    for (;;) {
        std::size_t used = bytes.size();
        bytes.resize(used + chunk);
        std::size_t n = Read(std::span(bytes).subspan(used));
        bytes.resize(used + n);
        if (n == 0) return bytes;
        if (chunk < (1u << 20)) chunk *= 2;
    }
}

void Stream::CopyTo(Stream& destination, std::size_t bufferSize) {
    std::vector<std::uint8_t> buffer(bufferSize == 0 ? 81920 : bufferSize);
    for (;;) {
        std::size_t n = Read(buffer);
        if (n == 0) return;
        destination.Write(std::span<const std::uint8_t>(buffer.data(), n));
    }
}

void Stream::Write(std::string_view text) {
    Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace Ostrel::Storage
