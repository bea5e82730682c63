#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "gfx/SKImage.h"
#include "gfx/SKSizeI.h"
#include "platform/base/Task.h"
#include "render/imaging/CachedImageOutputFormat.h"
#include "render/imaging/ImageSourceType.h"
#include "style/ICachedImage.h"

namespace Ostrel::Rendering {

class IImageStorage;

// One decoded picture of a document with the key under which the document refers to it ("images/" + name +
// extension), its content hash, where it came from, the format in which it is stored, its pixel size and hit
// mask. The image cache creates and owns these; drawing reads Image(); writers store them.
//
// Thread-safe: it is created anywhere, loaded on pool threads and the render thread, drawn on the render
// thread and written on background threads. Loaded() is the point to wait on for the final picture.
class CachedImage final : public ICachedImage {
public:
    // The message of the format error for a key without the "images/" prefix (checked first).
    static constexpr const char* WrongKeyMessage = "wrong image key format";
    // The message of the format error for an empty or blank hash.
    static constexpr const char* WrongHashMessage = "wrong hash";

    // Checks the key and the hash (FormatException) and takes the format from the key; no picture, storage
    // or size yet, Loaded pending.
    CachedImage(ImageSourceType sourceType, std::string key, std::string hash,
                std::optional<std::string> sourcePath = std::nullopt);
    // A texture picture still held is released on the render thread (through the registered pipe, or at
    // once when there is none).
    ~CachedImage() override;
    CachedImage(const CachedImage&) = delete;
    CachedImage& operator=(const CachedImage&) = delete;

    // Completes once loading has ended, with or without a picture. Never faults.
    Task<> Loaded() const override;
    bool IsLoadEnded() const;
    // Completes Loaded; later calls do nothing. Safe from any thread.
    void RaiseLoaded();

    // The decoded picture; null until loaded and when loading found nothing.
    gfx::SKImage::Ptr Image() const;
    // Replaces the picture; onGpu marks it as the texture made by the GPU upload (dropped when the device is
    // lost and loaded again).
    void SetImage(gfx::SKImage::Ptr image, bool onGpu = false);
    // The picture is the texture of a GPU upload.
    bool IsTexture() const;
    // The picture stands in for content that cannot be decoded (a PDF image shows the built-in placeholder);
    // writers never store the placeholder's pixels under the image's name.
    bool IsPlaceholder() const;
    void SetPlaceholder(bool placeholder);

    const std::string& Key() const { return m_key; }
    std::string Hash() const;
    void SetHash(std::string hash);
    std::optional<std::string> SourcePath() const;
    void SetSourcePath(std::optional<std::string> path);
    std::shared_ptr<IImageStorage> Storage() const;
    void SetStorage(std::shared_ptr<IImageStorage> storage);
    ImageSourceType SourceType() const;
    void SetSourceType(ImageSourceType type);
    CachedImageOutputFormat Format() const { return m_format; }
    // Pixel size of the picture (of the texture when the upload scaled it down); 0 x 0 until known.
    gfx::SKSizeI Size() const;
    void SetSize(gfx::SKSizeI size);
    // All cells hit until the picture is decoded. The reference stays valid as long as the image.
    const ImageHitMask& HitMask() const override;
    void SetHitMask(const ImageHitMask& mask);

    // Hash followed by the extension of Format: the file name in the local image cache and in packages.
    std::string OutputFileName() const;

    // ICachedImage.
    bool IsLoaded() const override { return Image() != nullptr; }
    int PixelWidth() const override { return Size().width; }
    int PixelHeight() const override { return Size().height; }
    // "[Loaded] " or "[EMPTY] ", the source kind, " ", OutputFileName, " " and the source path.
    std::string ToString() const override;
    // The hash code of Hash; equality stays identity.
    std::size_t GetHashCode() const override;

    // Logs and releases a picture that is held; later calls do nothing.
    void Dispose();

private:
    mutable std::mutex m_mutex;
    TaskCompletionSource<> m_loaded;
    gfx::SKImage::Ptr m_image;
    bool m_onGpu = false;
    bool m_placeholder = false;
    const std::string m_key;
    std::string m_hash;
    std::optional<std::string> m_sourcePath;
    std::shared_ptr<IImageStorage> m_storage;
    ImageSourceType m_sourceType;
    const CachedImageOutputFormat m_format;
    gfx::SKSizeI m_size{0, 0};
    std::shared_ptr<const ImageHitMask> m_hitMask;
    // Masks replaced while callers may still read them through a reference.
    std::vector<std::shared_ptr<const ImageHitMask>> m_retiredMasks;
    bool m_disposed = false;
};

} // namespace Ostrel::Rendering
