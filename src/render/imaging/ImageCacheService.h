#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/SKBitmap.h"
#include "platform/base/Event.h"
#include "render/imaging/IImageCacheService.h"

namespace Ostrel {
class IExecutor;
}
namespace Ostrel::Vaz {
class IRenderServiceBase;
}
namespace Ostrel::Storage {
class ICryptographyService;
}

namespace Ostrel::Rendering {

class InternalImagesStorage;
class LocalCacheImageStorage;

// The encoded bytes of a stream decoded and hashed.
struct LoadedImageData {
    gfx::SKBitmap Bitmap;
    // SHA-1 of the encoded bytes, 40 lower-case hexadecimal digits; empty when the bytes are no image.
    std::string Hash;

    bool HasImage() const { return !Bitmap.IsNull() && !Hash.empty(); }
};

// One document's images, keyed by content hash, kept decoded for the document's life. Images found in a
// document load in the background from the ordered storages (built-in images, the local image cache folder,
// then what document loaders add); new pictures come in through the Add family.
//
// A name read from a document is trusted as the image's content hash only when the loaded bytes hash to it:
// otherwise the image moves under the hash of its bytes and its key and name become aliases of that hash.
// So one hash never stands for two contents, and nothing is written to the shared image cache folder under
// a name its bytes do not match.
//
// Thread-safe: readers, commands, tools and pool threads call it at once; no lock is held across storage
// reads or decoding.
class ImageCacheService final : public IImageCacheService {
public:
    // Streams longer than this are not read (the largest picture the decoders accept fits well inside).
    static constexpr std::int64_t MaxEncodedBytes = std::int64_t(1) << 30;
    // The hash of an image whose key has an empty name.
    static constexpr const char* EmptyImageHash = "emptyImage";

    struct Options {
        // Where DeviceLost comes from; none leaves textures alone.
        std::shared_ptr<Vaz::IRenderServiceBase> RenderService;
        // Hashes of new pictures; a CryptographyService when none.
        std::shared_ptr<Storage::ICryptographyService> Cryptography;
        // The first two storages; the shared ones when none.
        std::shared_ptr<InternalImagesStorage> InternalImages;
        std::shared_ptr<LocalCacheImageStorage> LocalCache;
        // Where background loads run; the shared worker pool when null.
        IExecutor* Background = nullptr;
    };

    ImageCacheService();
    explicit ImageCacheService(Options options);
    ~ImageCacheService() override;
    ImageCacheService(const ImageCacheService&) = delete;
    ImageCacheService& operator=(const ImageCacheService&) = delete;

    // Decodes and hashes the bytes from the stream's position to its end; the stream stays open. An empty
    // result for bytes that are no image, that declare a size beyond the decoders' limits (refused before
    // any pixel memory is allocated), or that run past MaxEncodedBytes.
    static LoadedImageData LoadImageData(Storage::Stream& stream);

    // The image of a key found in a document, loading it in the background when it is new (once per entry).
    // FormatException for a key without the "images/" prefix.
    std::shared_ptr<CachedImage> GetOrAddToFlush(const std::string& key, ImageSourceType sourceType) override;
    // Adds the picture whose encoded bytes the stream holds (from its start when it can seek), under
    // "images/" + hash + extension (".webp" when none); the existing image for bytes already added. Null for
    // bytes that are no image. The stream stays open.
    std::shared_ptr<CachedImage> Add(ImageSourceType sourceType, Storage::Stream& stream,
                                     std::optional<std::string> extension = std::nullopt) override;
    // The same for a file or in-memory source; a file keeps its path as source path when its extension is
    // already the key's (exactly, case included).
    std::shared_ptr<CachedImage> Add(ImageSourceType sourceType, const Storage::IFileContentSource& source) override;
    // A picture made in memory, under the hash of a fresh random id ("bacbacbac" + 31 of its digits for
    // background-removal results), with a ".webp" key.
    std::shared_ptr<CachedImage> AddNew(ImageSourceType sourceType, gfx::SKImage::Ptr picture, bool putToGpu) override;
    // Keeps downloaded bytes in the local image cache under their hash and adds them; null (and a log) for
    // bytes that are no image. extension must make a plain file name (ArgumentException). The stream is
    // read before the task first waits, so it may be closed once the call returns.
    Task<std::shared_ptr<CachedImage>> ImportDocumentImage(ImageSourceType sourceType, Storage::Stream& stream,
                                                           std::string extension) override;
    // The same picture in this cache (a raster copy); an image without a picture is returned itself.
    std::shared_ptr<CachedImage> ImportFromOtherCache(const std::shared_ptr<CachedImage>& other) override;
    // By hash, by key through the aliases, or by a key's name; null when none.
    std::shared_ptr<CachedImage> Get(const std::string& keyOrHash) const override;
    std::optional<std::string> TryGetHashByImageKey(const std::string& key) const override;

    void AddStorage(std::shared_ptr<IImageStorage> storage) override;
    std::vector<std::shared_ptr<IImageStorage>> Storages() const override;

    bool PutToGpu() const;
    void SetPutToGpu(bool value);
    // How many images the cache holds.
    std::size_t Count() const;

    // Loads an image from the storages (a pool task runs this for every new document image).
    Task<> FlushImage(std::shared_ptr<CachedImage> image);
    // Texture pictures are loaded again from the storages; a picture that no storage can give again is kept
    // (it lives in memory here, so nothing of it is lost with the device).
    void OnDeviceLost();

    // Disposes every image and every disposable storage; later loads and adds find nothing.
    void Dispose() override;

    struct Core;

private:
    // Everything background loads touch: they keep it alive after the service is gone.
    std::shared_ptr<Core> m_core;
    Subscription m_deviceLost;
};

} // namespace Ostrel::Rendering
