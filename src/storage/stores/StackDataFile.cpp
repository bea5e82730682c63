#include "storage/stores/StackDataFile.h"

#include <vector>

namespace Ostrel::Storage {

StackDataFile::StackDataFile(std::filesystem::path path)
    : m_path(std::move(path)), m_file(m_path, FileMode::OpenOrCreate, FileAccess::ReadWrite, true) {
    m_file.Seek(0, SeekOrigin::End);
}

std::pair<std::int64_t, std::int64_t> StackDataFile::Write(Stream& source) {
    std::int64_t start = m_file.Position();
    try {
        source.CopyTo(m_file, 4096);
        m_file.Flush();
    } catch (...) {
        try {
            m_file.SetLength(start);
            m_file.SetPosition(start);
        } catch (...) {
        }
        throw;
    }
    return {start, m_file.Position()};
}

std::unique_ptr<FileStream> StackDataFile::OpenRead() const {
    return std::make_unique<FileStream>(m_path, FileMode::OpenOrCreate, FileAccess::Read);
}

std::unique_ptr<MemoryStream> StackDataFile::ReadStream(Stream& reader, std::int64_t start, std::int32_t length) {
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::max(length, 0)));
    std::size_t n = 0;
    if (!buffer.empty() && start >= 0 && start < reader.Length()) {
        reader.Seek(start, SeekOrigin::Begin);
        n = reader.ReadAtMost(buffer);
    }
    buffer.resize(n);
    return MemoryStream::Fixed(std::move(buffer), true, false);
}

void StackDataFile::Clear() {
    m_file.SetLength(0);
    m_file.SetPosition(0);
    m_file.Flush();
}

void StackDataFile::Dispose() { m_file.Dispose(); }

} // namespace Ostrel::Storage
