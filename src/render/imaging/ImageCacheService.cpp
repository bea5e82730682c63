#include "render/imaging/ImageCacheService.h"

#include <mutex>
#include <unordered_map>

#include "app/base/ShortGuid.h"
#include "app/base/StringUtils.h"
#include "app/logging/Logger.h"
#include "model/IRenderServiceBase.h"
#include "platform/base/AsciiText.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Guid.h"
#include "platform/base/WorkerPool.h"
#include "render/imaging/CachedImage.h"
#include "render/imaging/CachedImageFactory.h"
#include "render/imaging/ImageNames.h"
#include "render/imaging/InternalImagesStorage.h"
#include "render/imaging/LocalCacheImageStorage.h"
#include "render/imaging/SkiaImageResizeExtensions.h"
#include "storage/CryptographyService.h"
#include "storage/PathsHelper.h"
#include "storage/content/IFileContentSource.h"

namespace Ostrel::Rendering {

namespace {

constexpr const char* s_imageCacheTag = "ImageCache ";
constexpr std::string_view s_backgroundRemovePrefix = "bacbacbac";

std::string KeyFor(const std::string& hash, std::string_view extension) {
    return std::string(ImageNames::KeyPrefix) + hash + std::string(extension);
}

} // namespace

struct ImageCacheService::Core : std::enable_shared_from_this<Core> {
    mutable std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<CachedImage>> images;
    std::unordered_map<std::string, std::string> aliases;
    std::vector<std::shared_ptr<IImageStorage>> storages;
    std::shared_ptr<InternalImagesStorage> internal;
    std::shared_ptr<LocalCacheImageStorage> local;
    std::shared_ptr<Storage::ICryptographyService> cryptography;
    IExecutor* background = nullptr;
    CachedImageFactory factory;
    std::atomic<bool> putToGpu{true};
    std::atomic<bool> disposed{false};

    std::vector<std::shared_ptr<IImageStorage>> StorageList() const {
        std::lock_guard lock(mutex);
        return storages;
    }

    std::shared_ptr<CachedImage> Find(const std::string& hash) const {
        std::lock_guard lock(mutex);
        auto it = images.find(hash);
        return it == images.end() ? nullptr : it->second;
    }

    void StartFlush(std::shared_ptr<CachedImage> image) {
        RunAsync(*background, [self = shared_from_this(), image] { return self->FlushImage(image); });
    }

    // Takes the hash of the loaded bytes: a name is kept as the hash only when the bytes hash to it;
    // otherwise the image moves under the computed hash, with its key and name as aliases.
    void AdoptHash(const std::shared_ptr<CachedImage>& image, const std::string& name, const std::string& computed) {
        const std::string current = image->Hash();
        if (computed == current) return;
        {
            std::lock_guard lock(mutex);
            aliases[image->Key()] = computed;
            if (!name.empty()) aliases[name] = computed;
            if (auto it = images.find(current); it != images.end() && it->second == image) images.erase(it);
            images[computed] = image;
        }
        image->SetHash(computed);
    }

    LoadedImageData LoadPlaceholder() const {
        auto stream = internal->PlaceholderStream();
        return stream ? LoadImageData(*stream) : LoadedImageData{};
    }

    // The stream of the image from a storage, asked by its output file name and then, when the image has
    // since moved under its content hash, by the name the document used; null when the storage has neither.
    static Task<std::unique_ptr<Storage::Stream>> OpenFirst(IImageStorage& storage, const CachedImage& image,
                                                            const std::string& name) {
        std::vector<std::string> fileNames{image.OutputFileName()};
        std::string documentName = name + std::string(CachedImageFormatExtensions::GetExtension(image.Format()));
        if (!name.empty() && documentName != fileNames.front()) fileNames.push_back(std::move(documentName));
        for (const auto& fileName : fileNames) {
            auto contains = storage.ContainsFile(fileName);
            if (!co_await contains) continue;
            auto open = storage.GetStream(fileName);
            auto stream = co_await open;
            if (stream) co_return stream;
        }
        co_return nullptr;
    }

    Task<> FlushImage(std::shared_ptr<CachedImage> image) {
        auto self = shared_from_this(); // alive until the load ends, whatever happens to the service
        const std::string name(ImageNames::FileNameWithoutExtension(image->Key()));
        std::shared_ptr<IImageStorage> undecodable; // holds the bytes of a PDF image, which do not decode
        const auto storages = StorageList();
        for (const auto& storage : storages) {
            if (disposed) break;
            LoadedImageData data;
            try {
                auto open = OpenFirst(*storage, *image, name);
                auto stream = co_await open;
                if (!stream) continue;
                data = LoadImageData(*stream);
                stream->Dispose();
            } catch (const std::exception& e) {
                // One storage failing must not keep the others from supplying the image.
                Logger::Log(e, s_imageCacheTag, 2);
                continue;
            }
            if (!data.HasImage()) {
                if (!undecodable && image->Format() == CachedImageOutputFormat::PDF) undecodable = storage;
                continue;
            }
            AdoptHash(image, name, data.Hash);
            image->SetSourceType(storage->Type());
            if (!image->SourcePath()) image->SetSourcePath(storage->SourcePath());
            image->SetStorage(storage);
            factory.Flush(image, std::move(data.Bitmap), putToGpu);
            co_return;
        }
        if (undecodable && !disposed) {
            // The picture shown is the placeholder; the image's own bytes stay with the storage that has them.
            image->SetSourceType(undecodable->Type());
            if (!image->SourcePath()) image->SetSourcePath(undecodable->SourcePath());
            image->SetStorage(undecodable);
            image->SetPlaceholder(true);
            auto placeholder = LoadPlaceholder();
            if (placeholder.HasImage()) {
                factory.Flush(image, std::move(placeholder.Bitmap), putToGpu);
                co_return;
            }
        }
        image->RaiseLoaded();
    }

    std::shared_ptr<CachedImage> ExistingFor(const std::string& hash, LoadedImageData& data) {
        auto existing = Find(hash);
        if (!existing) return nullptr;
        if (existing->IsLoadEnded() && !existing->Image() && !data.Bitmap.IsNull())
            factory.Flush(existing, std::move(data.Bitmap), putToGpu);
        data.Bitmap = gfx::SKBitmap();
        return existing;
    }

    std::shared_ptr<CachedImage> AddDecoded(ImageSourceType sourceType, LoadedImageData data,
                                            std::string_view extension, std::optional<std::string> sourcePath) {
        auto image = factory.Create(sourceType, KeyFor(data.Hash, extension), std::move(data.Bitmap), data.Hash,
                                    putToGpu, std::move(sourcePath));
        std::shared_ptr<CachedImage> winner;
        {
            std::lock_guard lock(mutex);
            winner = images.try_emplace(data.Hash, image).first->second;
        }
        // Two adds of the same bytes at once: the first one in the map stands for both.
        if (winner != image) image->Dispose();
        return winner;
    }

    std::shared_ptr<CachedImage> FindByAlias(const std::string& key) const {
        std::lock_guard lock(mutex);
        auto alias = aliases.find(key);
        if (alias == aliases.end()) return nullptr;
        auto it = images.find(alias->second);
        return it == images.end() ? nullptr : it->second;
    }

    // Texture pictures load again from the storages. The picture stays meanwhile and when no storage has
    // the image: it is raster memory here, which a lost device does not take with it.
    void OnDeviceLost() {
        if (disposed) return;
        std::vector<std::shared_ptr<CachedImage>> textures;
        {
            std::lock_guard lock(mutex);
            for (const auto& [hash, image] : images)
                if (image->IsTexture()) textures.push_back(image);
        }
        for (auto& image : textures) StartFlush(image);
    }

    std::optional<std::string> AliasOf(const std::string& key) const {
        if (key.empty()) return std::nullopt;
        std::lock_guard lock(mutex);
        if (auto it = aliases.find(key); it != aliases.end()) return it->second;
        for (const auto& extension : StringUtils::KnownExtensions())
            if (auto it = aliases.find(key + extension); it != aliases.end()) return it->second;
        if (auto it = aliases.find(std::string(ImageNames::FileNameWithoutExtension(key))); it != aliases.end())
            return it->second;
        return std::nullopt;
    }
};

ImageCacheService::ImageCacheService() : ImageCacheService(Options{}) {}

ImageCacheService::ImageCacheService(Options options) : m_core(std::make_shared<Core>()) {
    m_core->internal = options.InternalImages ? options.InternalImages : InternalImagesStorage::Shared();
    m_core->local = options.LocalCache ? options.LocalCache : LocalCacheImageStorage::Shared();
    m_core->storages = {m_core->internal, m_core->local};
    m_core->cryptography =
        options.Cryptography ? options.Cryptography : std::make_shared<Storage::CryptographyService>();
    m_core->background = options.Background ? options.Background : &WorkerPool::Shared();
    if (options.RenderService) {
        std::weak_ptr<Core> weak = m_core;
        m_deviceLost = options.RenderService->DeviceLost().Subscribe([weak] {
            if (auto core = weak.lock()) core->OnDeviceLost();
        });
    }
}

ImageCacheService::~ImageCacheService() { Dispose(); }

LoadedImageData ImageCacheService::LoadImageData(Storage::Stream& stream) {
    std::vector<std::uint8_t> bytes;
    if (stream.CanSeek()) {
        std::int64_t remaining = stream.Length() - stream.Position();
        if (remaining > MaxEncodedBytes) return {};
        if (remaining > 0) bytes.reserve(static_cast<std::size_t>(remaining));
    }
    std::uint8_t buffer[65536];
    for (;;) {
        auto count = stream.Read(buffer);
        if (count == 0) break;
        if (static_cast<std::int64_t>(bytes.size() + count) > MaxEncodedBytes) return {};
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    auto data = gfx::SKData::Create(std::move(bytes));
    // The decoders read the declared size first and refuse one beyond their limits before allocating.
    LoadedImageData result;
    result.Bitmap = gfx::SKBitmap::Decode(*data);
    if (result.Bitmap.IsNull()) return {};
    result.Bitmap.SetImmutable();
    result.Hash = Storage::CryptographyService().GetSha1(data->AsSpan());
    return result;
}

std::shared_ptr<CachedImage> ImageCacheService::GetOrAddToFlush(const std::string& key, ImageSourceType sourceType) {
    if (auto image = m_core->FindByAlias(key)) return image;
    std::string name(ImageNames::FileNameWithoutExtension(key));
    if (TrimAsciiSpace(name).empty()) name = EmptyImageHash;
    auto candidate = std::make_shared<CachedImage>(sourceType, key, name);
    std::shared_ptr<CachedImage> image;
    {
        std::lock_guard lock(m_core->mutex);
        image = m_core->images.try_emplace(name, candidate).first->second;
    }
    if (image == candidate) {
        if (m_core->disposed)
            candidate->RaiseLoaded();
        else
            m_core->StartFlush(candidate);
    }
    return image;
}

std::shared_ptr<CachedImage> ImageCacheService::Add(ImageSourceType sourceType, Storage::Stream& stream,
                                                    std::optional<std::string> extension) {
    if (stream.CanSeek()) stream.SetPosition(0);
    auto data = LoadImageData(stream);
    if (!data.HasImage()) return nullptr;
    if (auto existing = m_core->ExistingFor(data.Hash, data)) return existing;
    return m_core->AddDecoded(sourceType, std::move(data), extension.value_or(".webp"), std::nullopt);
}

std::shared_ptr<CachedImage> ImageCacheService::Add(ImageSourceType sourceType,
                                                    const Storage::IFileContentSource& source) {
    LoadedImageData data;
    {
        auto stream = source.GetContentStream();
        if (stream->CanSeek()) stream->SetPosition(0);
        data = LoadImageData(*stream);
    }
    if (!data.HasImage()) return nullptr;
    if (auto existing = m_core->ExistingFor(data.Hash, data)) return existing;
    const std::string& name = source.Path();
    std::string extension = StringUtils::GetExtension(name, ".webp");
    // Only a real file may later be copied as the image's bytes: the name of in-memory data is just a name.
    std::optional<std::string> sourcePath;
    if (dynamic_cast<const Storage::VazFileSource*>(&source) && extension == ImageNames::Extension(name))
        sourcePath = name;
    return m_core->AddDecoded(sourceType, std::move(data), extension, std::move(sourcePath));
}

std::shared_ptr<CachedImage> ImageCacheService::AddNew(ImageSourceType sourceType, gfx::SKImage::Ptr picture,
                                                       bool putToGpu) {
    auto id = Guid::NewGuid().ToByteArray();
    std::string hash = m_core->cryptography->GetSha1(id);
    if (sourceType == ImageSourceType::BackgroundRemove)
        hash = (std::string(s_backgroundRemovePrefix) + hash).substr(0, 40);
    auto image = m_core->factory.Create(sourceType, KeyFor(hash, ".webp"), hash, std::move(picture), putToGpu, true);
    std::lock_guard lock(m_core->mutex);
    m_core->images[hash] = image;
    return image;
}

Task<std::shared_ptr<CachedImage>> ImageCacheService::ImportDocumentImage(ImageSourceType sourceType,
                                                                          Storage::Stream& stream,
                                                                          std::string extension) {
    auto core = m_core;
    const std::string temporaryName = ShortGuid::ToShortGuid(Guid::NewGuid()) + extension;
    if (!ImageNames::IsSafeFileName(temporaryName))
        throw ArgumentException("The extension does not make a plain file name.", "extension");
    auto push = core->local->PushWithoutDispose(stream, temporaryName); // reads the stream now
    std::shared_ptr<Storage::Stream> file = co_await push;
    auto decode = RunAsync(*core->background, [file] {
        auto data = LoadImageData(*file);
        file->Dispose();
        return std::make_shared<LoadedImageData>(std::move(data));
    });
    auto data = co_await decode;
    if (data->HasImage()) {
        auto image = core->factory.Create(sourceType, KeyFor(data->Hash, extension), std::move(data->Bitmap),
                                          data->Hash, core->putToGpu, std::nullopt);
        {
            std::lock_guard lock(core->mutex);
            core->images[data->Hash] = image;
        }
        core->local->Move(temporaryName, image->OutputFileName());
        co_return image;
    }
    Storage::PathsHelper::TryDeleteFile(core->local->PathOf(temporaryName));
    Logger::Log("Image import failed from " + std::string(ToString(sourceType)), LogStatus::Fail, s_imageCacheTag, 2);
    co_return nullptr;
}

std::shared_ptr<CachedImage> ImageCacheService::ImportFromOtherCache(const std::shared_ptr<CachedImage>& other) {
    auto picture = other->Image();
    if (!picture) return other;
    const std::string hash = other->Hash();
    if (auto existing = m_core->Find(hash)) return existing;
    auto copy = SkiaImageResizeExtensions::Clone(picture);
    auto image = m_core->factory.Create(other->SourceType(), other->Key(), hash, copy, m_core->putToGpu, true);
    image->SetSourcePath(other->SourcePath());
    image->SetStorage(other->Storage());
    image->SetPlaceholder(other->IsPlaceholder());
    std::lock_guard lock(m_core->mutex);
    m_core->images[hash] = image;
    return image;
}

std::optional<std::string> ImageCacheService::TryGetHashByImageKey(const std::string& key) const {
    return m_core->AliasOf(key);
}

std::shared_ptr<CachedImage> ImageCacheService::Get(const std::string& keyOrHash) const {
    if (auto image = m_core->Find(keyOrHash)) return image;
    if (auto hash = TryGetHashByImageKey(keyOrHash))
        if (auto image = m_core->Find(*hash)) return image;
    if (keyOrHash.starts_with(ImageNames::KeyPrefix))
        return m_core->Find(std::string(ImageNames::FileNameWithoutExtension(keyOrHash)));
    return nullptr;
}

void ImageCacheService::AddStorage(std::shared_ptr<IImageStorage> storage) {
    if (!storage) return;
    std::lock_guard lock(m_core->mutex);
    m_core->storages.push_back(std::move(storage));
}

std::vector<std::shared_ptr<IImageStorage>> ImageCacheService::Storages() const { return m_core->StorageList(); }

bool ImageCacheService::PutToGpu() const { return m_core->putToGpu; }

void ImageCacheService::SetPutToGpu(bool value) { m_core->putToGpu = value; }

std::size_t ImageCacheService::Count() const {
    std::lock_guard lock(m_core->mutex);
    return m_core->images.size();
}

Task<> ImageCacheService::FlushImage(std::shared_ptr<CachedImage> image) {
    return m_core->FlushImage(std::move(image));
}

void ImageCacheService::OnDeviceLost() { m_core->OnDeviceLost(); }

void ImageCacheService::Dispose() {
    if (m_core->disposed.exchange(true)) return;
    m_deviceLost = Subscription();
    std::unordered_map<std::string, std::shared_ptr<CachedImage>> images;
    std::vector<std::shared_ptr<IImageStorage>> storages;
    {
        std::lock_guard lock(m_core->mutex);
        images.swap(m_core->images);
        storages.swap(m_core->storages);
        m_core->aliases.clear();
    }
    m_core->factory.Dispose();
    for (auto& [hash, image] : images) image->Dispose();
    for (auto& storage : storages)
        if (storage->IsDisposable()) storage->Dispose();
}

} // namespace Ostrel::Rendering
