#pragma once

#include <filesystem>
#include <memory>

#include "platform/base/Task.h"

namespace Ostrel::Storage {
class Stream;
}
namespace Ostrel::UI {
class Bitmap;
}

namespace Ostrel::Formats {

// Reads the preview picture of a package without loading the document: only the zip directory and the
// preview entry ("preview.webp", else "preview.png"). The picture is decoded by its content, whatever the
// entry's name says. Keeps no state; any number of calls may run at once, each on its own file.
class VuruPreviewExtractor {
public:
    VuruPreviewExtractor() = delete;

    // None when the file is no zip archive, holds no preview entry or the preview does not decode. Other
    // errors (a file that cannot be opened, a damaged zip directory, a failing read) fault the task.
    static Task<std::shared_ptr<UI::Bitmap>> GetPreviewFromFile(std::filesystem::path path);
    // The same for a stream anywhere in a zip archive; the stream is disposed before the task completes.
    static Task<std::shared_ptr<UI::Bitmap>> ExtractPreviewFromZipFile(std::shared_ptr<Storage::Stream> stream);
};

} // namespace Ostrel::Formats
