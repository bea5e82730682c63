#include "formats/native/writing/VuruZipExtensions.h"

#include <array>
#include <cerrno>
#include <memory>

#include "formats/zip/InvalidDataException.h"
#include "formats/zip/ZipArchive.h"
#include "formats/zip/ZipArchiveEntry.h"
#include "storage/io/FileStream.h"
#include "storage/io/IOErrorException.h"

namespace Ostrel::Formats {

bool VuruZipExtensions::IsVuruZipValid(const std::filesystem::path& path) {
    try {
        auto file = std::make_shared<Storage::FileStream>(path, Storage::FileMode::Open, Storage::FileAccess::Read);
        ZipArchive archive(file, ZipArchiveMode::Read);
        const auto& entries = archive.Entries();
        if (entries.empty()) return false;
        bool pages = false, document = false, meta = false;
        for (const auto& entry : entries) {
            if (entry->Length() <= 0) return false;
            const auto& name = entry->FullName();
            pages = pages || name.find("pages") != std::string::npos;
            document = document || name.find("document.json") != std::string::npos;
            meta = meta || name.find("meta.json") != std::string::npos;
        }
        return pages && document && meta;
    } catch (const InvalidDataException&) {
        return false;
    } catch (const Storage::IOErrorException& e) {
        // A denied access is not a damaged package: the caller hears of it.
        if (e.ErrorCode() == EACCES || e.ErrorCode() == EPERM) throw;
        return false;
    } catch (const IOException&) {
        return false;
    }
}

bool VuruZipExtensions::IsZipArchive(Storage::Stream& stream) {
    if (stream.Position() != 0) stream.SetPosition(0);
    std::array<std::uint8_t, 4> head{};
    stream.ReadAtMost(head);
    const bool zip =
        head[0] == 0x50 && head[1] == 0x4B &&
        ((head[2] == 3 && head[3] == 4) || (head[2] == 5 && head[3] == 6) || (head[2] == 7 && head[3] == 8));
    if (!zip) stream.SetPosition(0);
    return zip;
}

} // namespace Ostrel::Formats
