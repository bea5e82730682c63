#include "storage/content/IFileContentSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "storage/PathsHelper.h"
#include "storage/io/FileStream.h"
#include "storage/io/IOErrorException.h"
#include "storage/io/MemoryStream.h"

namespace Ostrel::Storage {

std::unique_ptr<Stream> VazFileSource::GetContentStream() const {
    return std::make_unique<FileStream>(m_path, FileMode::Open, FileAccess::Read);
}

Task<> VazFileSource::Save(Stream& content) {
    try {
        unsigned permissions = 0644;
        struct stat st {};
        if (::stat(m_path.c_str(), &st) == 0) permissions = st.st_mode & 07777;
        // The content is gathered first: the stream may be slow or fail, and the old file must stay whole then.
        std::vector<std::uint8_t> bytes = content.ReadToEnd();
        FileSystem::WriteAllBytesAtomically(m_path, bytes, permissions);
        return Task<>::CompletedTask();
    } catch (...) {
        return Task<>::FromException(std::current_exception());
    }
}

bool VazFileSource::ExistsAndNotEmpty() const { return PathsHelper::FileExistsAndNotEmpty(m_path); }

std::unique_ptr<Stream> VazDataSource::GetContentStream() const { return MemoryStream::ReadOnly(m_data); }

Task<> VazDataSource::Save(Stream&) {
    return Task<>::FromException(std::make_exception_ptr(NotSupportedException("")));
}

std::filesystem::path VazFolder::GetFilePath(const std::string& name, const std::string& extension,
                                             bool overwrite) const {
    std::filesystem::path first = m_folder / (name + "." + extension);
    std::error_code ec;
    if (overwrite || !std::filesystem::exists(first, ec)) return first;
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = m_folder / (name + "_" + std::to_string(n) + "." + extension);
        if (!std::filesystem::exists(candidate, ec)) return candidate;
    }
}

std::unique_ptr<VazFileSource> VazFolder::GetFileSource(const std::string& name, std::string extension,
                                                        bool overwrite) const {
    std::size_t dots = extension.find_first_not_of('.');
    extension.erase(0, dots == std::string::npos ? extension.size() : dots);
    return std::make_unique<VazFileSource>(GetFilePath(name, extension, overwrite).string());
}

} // namespace Ostrel::Storage
