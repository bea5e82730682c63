#include "ImagingTestSupport.h"

#include <cstring>

#include "app/logging/Logger.h"
#include "app/threading/GlThread.h"
#include "gfx/SKBitmap.h"
#include "storage/CryptographyService.h"

namespace Ostrel::Testing {

gfx::SKImage::Ptr MakePicture(int width, int height, gfx::SKColor color, gfx::SKColor mark) {
    gfx::SKBitmap bitmap(width, height);
    bitmap.Erase(color);
    bitmap.SetPixel(0, 0, mark);
    bitmap.SetImmutable();
    return gfx::SKImage::FromBitmap(std::move(bitmap));
}

namespace {
Bytes BytesOf(const gfx::SKData::Ptr& data) { return Bytes(data->Data(), data->Data() + data->Size()); }
} // namespace

Bytes MakePng(int width, int height, gfx::SKColor color, gfx::SKColor mark) {
    return BytesOf(MakePicture(width, height, color, mark)->Encode(gfx::SKEncodedImageFormat::Png, 100));
}

Bytes MakeJpeg(int width, int height) {
    return BytesOf(MakePicture(width, height)->Encode(gfx::SKEncodedImageFormat::Jpeg, 90));
}

Bytes MakeWebp(int width, int height) {
    return BytesOf(MakePicture(width, height)->Encode(gfx::SKEncodedImageFormat::Webp, 90));
}

Bytes PngDeclaring(std::uint32_t width, std::uint32_t height) {
    Bytes png = MakePng(1, 1);
    // The IHDR chunk follows the 8-byte signature: length, "IHDR", width, height (big-endian), ... CRC.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    // The CRC covers the type and the data: recompute it so that only the size is wrong.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (int i = 12; i < 29; ++i) {
        crc ^= png[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return png;
}

std::unique_ptr<Storage::MemoryStream> StreamOf(const Bytes& bytes) {
    return std::make_unique<Storage::MemoryStream>(bytes);
}

std::string Sha1Of(const Bytes& bytes) { return Storage::CryptographyService().GetSha1(bytes); }

Bytes ReadBytes(Storage::Stream& stream) { return stream.ReadToEnd(); }

bool StartsWith(const Bytes& bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() && std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

struct ImageLogCapture::Sink : ILogTarget {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> items; // feature, message

    static Sink& Instance() {
        static auto* s_sink = [] {
            auto sink = std::make_shared<Sink>();
            Logger::AddTarget(sink);
            return sink.get(); // the logger keeps it for the process
        }();
        return *s_sink;
    }
    void Log(const LogItem& item, uint8_t) override {
        std::lock_guard lock(mutex);
        items.emplace_back(item.Feature, item.Message);
    }
};

ImageLogCapture::ImageLogCapture(std::string feature) : m_feature(std::move(feature)) {
    auto& sink = Sink::Instance();
    std::lock_guard lock(sink.mutex);
    m_start = sink.items.size();
}

ImageLogCapture::~ImageLogCapture() = default;

std::vector<std::string> ImageLogCapture::Messages() const {
    auto& sink = Sink::Instance();
    std::lock_guard lock(sink.mutex);
    std::vector<std::string> messages;
    for (std::size_t i = m_start; i < sink.items.size(); ++i)
        if (m_feature.empty() || sink.items[i].first == m_feature) messages.push_back(sink.items[i].second);
    return messages;
}

RegisteredRenderPipe::RegisteredRenderPipe() : m_pipe(std::make_shared<Rendering::RenderPipe>()) {
    GlThread::SetPipe(m_pipe);
}

RegisteredRenderPipe::~RegisteredRenderPipe() { GlThread::SetPipe(nullptr); }

ImageFolders::ImageFolders() {
    std::filesystem::create_directories(InternalFolder());
    std::filesystem::create_directories(LocalFolder());
    Internal = std::make_shared<Rendering::InternalImagesStorage>(InternalFolder());
    Local = std::make_shared<Rendering::LocalCacheImageStorage>(LocalFolder());
    Rendering::InternalImagesStorage::SetShared(Internal);
    Rendering::LocalCacheImageStorage::SetShared(Local);
}

ImageFolders::~ImageFolders() {
    Rendering::InternalImagesStorage::SetShared(nullptr);
    Rendering::LocalCacheImageStorage::SetShared(nullptr);
}

} // namespace Ostrel::Testing
