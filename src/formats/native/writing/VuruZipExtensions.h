#pragma once

#include <filesystem>

#include "storage/io/Stream.h"

namespace Ostrel::Formats {

// The checks of written packages and of files that may be packages.
class VuruZipExtensions {
public:
    VuruZipExtensions() = delete;

    // Whether the file is an acceptable package: a zip archive with at least one entry, every entry longer
    // than 0 bytes once decompressed, and entry names containing "pages", "document.json" and "meta.json"
    // (case-sensitive substrings of the full names). False for a file that cannot be read or is no readable
    // zip archive; other errors (a denied access) reach the caller.
    static bool IsVuruZipValid(const std::filesystem::path& path);

    // Whether the stream starts with a zip signature (50 4B 03 04, 05 06 or 07 08). Rewinds first; leaves the
    // stream after the four bytes when true, at its start when false.
    static bool IsZipArchive(Storage::Stream& stream);
};

} // namespace Ostrel::Formats
