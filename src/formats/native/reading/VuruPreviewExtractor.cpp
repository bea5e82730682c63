#include "formats/native/reading/VuruPreviewExtractor.h"

#include <vector>

#include "formats/native/writing/VuruZipExtensions.h"
#include "formats/zip/ZipArchive.h"
#include "formats/zip/ZipArchiveEntry.h"
#include "platform/base/Exceptions.h"
#include "platform/base/WorkerPool.h"
#include "platform/ui/media/Bitmap.h"
#include "storage/io/FileStream.h"

namespace Ostrel::Formats {

namespace {

// The entries tried, in this order.
constexpr std::string_view kPreviewEntries[] = {"preview.webp", "preview.png"};

std::shared_ptr<UI::Bitmap> DecodePreview(std::span<const std::uint8_t> bytes) {
    try {
        return UI::Bitmap::Decode(bytes);
    } catch (const InvalidOperationException&) {
        return nullptr; // not a picture the decoder knows
    }
}

// Reads the preview entry's bytes; the archive, and with it the stream, is disposed on every path.
std::shared_ptr<UI::Bitmap> ExtractPreview(std::shared_ptr<Storage::Stream> stream) {
    std::vector<std::uint8_t> bytes;
    {
        ZipArchive archive(std::move(stream), ZipArchiveMode::Read);
        std::shared_ptr<ZipArchiveEntry> entry;
        for (auto name : kPreviewEntries)
            if ((entry = archive.GetEntry(name))) break;
        if (!entry) return nullptr;
        auto data = entry->Open();
        bytes.resize(static_cast<std::size_t>(entry->Length()));
        std::size_t read = 0;
        while (read < bytes.size()) {
            auto n = data->Read(std::span(bytes).subspan(read));
            if (n == 0) break;
            read += n;
        }
        bytes.resize(read);
        data->Dispose();
    }
    return DecodePreview(bytes);
}

} // namespace

Task<std::shared_ptr<UI::Bitmap>> VuruPreviewExtractor::GetPreviewFromFile(std::filesystem::path path) {
    return RunAsync(WorkerPool::Shared(), [path = std::move(path)]() -> std::shared_ptr<UI::Bitmap> {
        auto file = std::make_shared<Storage::FileStream>(path, Storage::FileMode::Open, Storage::FileAccess::Read);
        if (!VuruZipExtensions::IsZipArchive(*file)) {
            file->Dispose();
            return nullptr;
        }
        file->SetPosition(0);
        return ExtractPreview(std::move(file));
    });
}

Task<std::shared_ptr<UI::Bitmap>> VuruPreviewExtractor::ExtractPreviewFromZipFile(
    std::shared_ptr<Storage::Stream> stream) {
    if (!stream) throw ArgumentNullException("stream");
    return RunAsync(WorkerPool::Shared(),
                    [stream = std::move(stream)]() mutable { return ExtractPreview(std::move(stream)); });
}

} // namespace Ostrel::Formats
