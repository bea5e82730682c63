#include "render/imaging/CachedImage.h"

#include <functional>

#include "app/logging/Logger.h"
#include "app/threading/GlThread.h"
#include "platform/base/AsciiText.h"
#include "platform/base/Exceptions.h"
#include "render/imaging/ImageNames.h"
#include "render/imaging/SkiaImageExtensions.h"

namespace Ostrel::Rendering {

namespace {

const std::shared_ptr<const ImageHitMask>& FilledMask() {
    static const auto s_filled = std::make_shared<const ImageHitMask>(true);
    return s_filled;
}

} // namespace

CachedImage::CachedImage(ImageSourceType sourceType, std::string key, std::string hash,
                         std::optional<std::string> sourcePath)
    : m_key(std::move(key)),
      m_hash(std::move(hash)),
      m_sourcePath(std::move(sourcePath)),
      m_sourceType(sourceType),
      m_format(CachedImageFormatExtensions::ParseImageOutputFormat(m_key)),
      m_hitMask(FilledMask()) {
    if (!m_key.starts_with(ImageNames::KeyPrefix)) throw FormatException(WrongKeyMessage);
    if (TrimAsciiSpace(m_hash).empty()) throw FormatException(WrongHashMessage);
}

CachedImage::~CachedImage() {
    if (!m_image || !m_onGpu) return;
    // A texture belongs to the render thread's context: hand its last reference there.
    auto texture = std::move(m_image);
    try {
        GlThread::Push([texture]() mutable { texture.reset(); });
    } catch (...) {
        texture.reset();
    }
}

Task<> CachedImage::Loaded() const { return m_loaded.Task(); }

bool CachedImage::IsLoadEnded() const { return m_loaded.Task().IsCompleted(); }

void CachedImage::RaiseLoaded() { m_loaded.TrySetResult(); }

gfx::SKImage::Ptr CachedImage::Image() const {
    std::lock_guard lock(m_mutex);
    return m_image;
}

void CachedImage::SetImage(gfx::SKImage::Ptr image, bool onGpu) {
    gfx::SKImage::Ptr previous;
    {
        std::lock_guard lock(m_mutex);
        previous = std::exchange(m_image, std::move(image));
        m_onGpu = m_image && onGpu;
    }
    // The former picture goes outside the lock: its release may run a bitmap's release callback.
}

bool CachedImage::IsTexture() const {
    std::lock_guard lock(m_mutex);
    return m_image && m_onGpu;
}

bool CachedImage::IsPlaceholder() const {
    std::lock_guard lock(m_mutex);
    return m_placeholder;
}

void CachedImage::SetPlaceholder(bool placeholder) {
    std::lock_guard lock(m_mutex);
    m_placeholder = placeholder;
}

std::string CachedImage::Hash() const {
    std::lock_guard lock(m_mutex);
    return m_hash;
}

void CachedImage::SetHash(std::string hash) {
    std::lock_guard lock(m_mutex);
    m_hash = std::move(hash);
}

std::optional<std::string> CachedImage::SourcePath() const {
    std::lock_guard lock(m_mutex);
    return m_sourcePath;
}

void CachedImage::SetSourcePath(std::optional<std::string> path) {
    std::lock_guard lock(m_mutex);
    m_sourcePath = std::move(path);
}

std::shared_ptr<IImageStorage> CachedImage::Storage() const {
    std::lock_guard lock(m_mutex);
    return m_storage;
}

void CachedImage::SetStorage(std::shared_ptr<IImageStorage> storage) {
    std::lock_guard lock(m_mutex);
    m_storage = std::move(storage);
}

ImageSourceType CachedImage::SourceType() const {
    std::lock_guard lock(m_mutex);
    return m_sourceType;
}

void CachedImage::SetSourceType(ImageSourceType type) {
    std::lock_guard lock(m_mutex);
    m_sourceType = type;
}

gfx::SKSizeI CachedImage::Size() const {
    std::lock_guard lock(m_mutex);
    return m_size;
}

void CachedImage::SetSize(gfx::SKSizeI size) {
    std::lock_guard lock(m_mutex);
    m_size = size;
}

const ImageHitMask& CachedImage::HitMask() const {
    std::lock_guard lock(m_mutex);
    return *m_hitMask;
}

void CachedImage::SetHitMask(const ImageHitMask& mask) {
    auto next = std::make_shared<const ImageHitMask>(mask);
    std::lock_guard lock(m_mutex);
    if (m_hitMask != FilledMask()) m_retiredMasks.push_back(std::move(m_hitMask));
    m_hitMask = std::move(next);
}

std::string CachedImage::OutputFileName() const {
    return Hash() + std::string(CachedImageFormatExtensions::GetExtension(m_format));
}

std::string CachedImage::ToString() const {
    std::string text = IsLoaded() ? "[Loaded] " : "[EMPTY] ";
    text += Rendering::ToString(SourceType());
    text += ' ';
    text += OutputFileName();
    text += ' ';
    text += SourcePath().value_or("");
    return text;
}

std::size_t CachedImage::GetHashCode() const { return std::hash<std::string>{}(Hash()); }

void CachedImage::Dispose() {
    gfx::SKImage::Ptr image;
    std::string hash;
    {
        std::lock_guard lock(m_mutex);
        if (m_disposed) return;
        m_disposed = true;
        image = std::move(m_image);
        m_onGpu = false;
        hash = m_hash;
    }
    if (!image) return;
    Logger::Log(hash + " " + SkiaImageExtensions::Info(image) + " is disposed", LogStatus::Info, "CachedImage", 2);
}

} // namespace Ostrel::Rendering
