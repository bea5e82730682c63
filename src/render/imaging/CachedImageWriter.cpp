#include "render/imaging/CachedImageWriter.h"

#include <filesystem>
#include <system_error>

#include "platform/base/Exceptions.h"
#include "platform/base/WorkerPool.h"
#include "render/imaging/CachedImage.h"
#include "render/imaging/IImageStorage.h"
#include "render/imaging/InternalImagesStorage.h"
#include "render/imaging/LocalCacheImageStorage.h"
#include "render/imaging/SkiaImageExtensions.h"
#include "storage/io/FileStream.h"

namespace Ostrel::Rendering {

namespace {

// Copies the stream to the output, looking at the cancellation between blocks.
void CopyWithCancellation(Storage::Stream& from, Storage::Stream& to, const CancellationToken& cancellation) {
    std::vector<std::uint8_t> buffer(81920);
    for (;;) {
        cancellation.ThrowIfCancellationRequested();
        auto count = from.Read(buffer);
        if (count == 0) return;
        to.Write(std::span<const std::uint8_t>(buffer.data(), count));
    }
}

bool IsCopyableSourceFile(const CachedImage& image) {
    if (image.SourceType() != ImageSourceType::File) return false;
    auto path = image.SourcePath();
    return path && path->ends_with(CachedImageFormatExtensions::GetExtension(image.Format()));
}

std::int64_t SourceFileSize(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

} // namespace

Task<bool> CachedImageWriter::WriteImageAsync(std::shared_ptr<CachedImage> image, Storage::Stream& output,
                                              CancellationToken cancellation) {
    auto loaded = image->Loaded();
    co_await loaded;
    auto picture = image->Image();
    if (!picture) co_return false;
    const std::string fileName = image->OutputFileName();

    // 1. The local image cache.
    auto local = LocalCacheImageStorage::Shared();
    if (local->Contains(fileName)) {
        auto open = local->GetStream(fileName);
        auto stream = co_await open;
        if (stream) {
            CopyWithCancellation(*stream, output, cancellation);
            stream->Dispose();
            co_return true;
        }
    }

    // 2. The local file the picture came from, when it holds the image's own format.
    if (IsCopyableSourceFile(*image)) {
        auto path = *image->SourcePath();
        if (SourceFileSize(path) > LocalCacheImageStorage::AbsentSize) {
            Storage::FileStream file(path, Storage::FileMode::Open, Storage::FileAccess::Read);
            CopyWithCancellation(file, output, cancellation);
            output.Flush();
            co_return true;
        }
    }

    // 3. The storage that supplied the picture (never the built-in one for a placeholder: it holds only the
    // placeholder's own bytes).
    auto storage = image->Storage();
    bool placeholder = image->IsPlaceholder();
    if (storage && !(placeholder && dynamic_cast<InternalImagesStorage*>(storage.get()))) {
        auto contains = storage->ContainsFile(fileName);
        if (co_await contains) {
            auto open = storage->GetStream(fileName);
            auto stream = co_await open;
            if (stream) {
                CopyWithCancellation(*stream, output, cancellation);
                stream->Dispose();
                co_return true;
            }
        }
    }
    if (placeholder) co_return false;

    // 4. Encode the picture. Pictures are raster here, so any thread can read them: a pool thread keeps the
    // render thread free.
    auto format = image->Format();
    auto encode = RunAsync(WorkerPool::Shared(), [picture, format] {
        return std::shared_ptr<Storage::Stream>(SkiaImageExtensions::ToEncodedStream(picture, format));
    });
    auto encoded = co_await encode;
    if (!encoded || cancellation.IsCancellationRequested()) co_return false;
    try {
        CopyWithCancellation(*encoded, output, cancellation);
    } catch (const OperationCanceledException&) {
        co_return false;
    }
    co_return true;
}

} // namespace Ostrel::Rendering
