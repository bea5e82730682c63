#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/Cancellation.h"
#include "platform/base/Task.h"

namespace Ostrel::Formats {

class ZipArchive;

// Writes a package file safely: each attempt writes a whole archive into a temporary file beside the target,
// checks it with VuruZipExtensions::IsVuruZipValid and only then moves it over the target (keeping the
// target's permissions), so a failed, rejected or cancelled save never touches the file that was there.
class VuruPackageFile {
public:
    VuruPackageFile() = delete;

    // Fills the archive of one attempt; runs on a worker thread. It tests the token between entries and stops
    // writing once cancellation is requested (returning normally).
    using WriteEntries = std::function<void(ZipArchive& archive, const CancellationToken& cancellation)>;

    // The message of the error after the last rejected attempt.
    static constexpr const char* FailedMessage = "Archive save to the drive is failed. Check drive";

    // Up to `attempts` attempts. A rejected package logs "Serialization FAILED. Attempt: " + its number (tag
    // "Save       ", Fail) and is written again; after the last the task faults with IOException
    // (FailedMessage). An error while writing ends the save at once with that error. A token cancelled before
    // or during an attempt completes the task normally without replacing the target. The temporary file is
    // removed on every path.
    static Task<> SaveAsync(std::filesystem::path path, int attempts, WriteEntries write,
                            CancellationToken cancellation = {});

    // A fresh name beside path: "." + file name + "." + six characters (the pattern that
    // Storage::FileSystem::RemoveLeftTemporaries clears after a crash).
    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

    // Writes one archive into the file at path (created or emptied) and closes it, on the calling thread.
    static void WriteArchive(const std::filesystem::path& path, const WriteEntries& write,
                             const CancellationToken& cancellation);
};

} // namespace Ostrel::Formats
