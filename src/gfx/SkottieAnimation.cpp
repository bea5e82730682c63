#include "gfx/SkottieAnimation.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include <rlottie.h>

#include "gfx/SkottieInvalidationController.h"
#include "gfx/lottie/LottieHeader.h"

namespace gfx {

namespace lottie {
struct Player {
    std::unique_ptr<rlottie::Animation> animation;
    size_t firstFrame = 0; // the player's number of the in-point frame
};
} // namespace lottie

namespace {
// A Lottie file above this size is refused before parsing.
constexpr size_t kMaxFileBytes = size_t(64) << 20;
} // namespace

SkottieAnimation::~SkottieAnimation() = default;

SkottieAnimation::Ptr SkottieAnimation::Make(std::string_view json, const std::filesystem::path& resourceFolder,
                                             std::string* error) {
    auto fail = [error](std::string message) -> Ptr {
        if (error) *error = std::move(message);
        return nullptr;
    };
    if (json.size() > kMaxFileBytes) return fail("animation data too large");
    lottie::LottieHeader header;
    std::string reason;
    if (!lottie::ReadLottieHeader(json, header, reason)) return fail(reason);

    auto player = std::make_unique<lottie::Player>();
    std::string folder = resourceFolder.empty() ? std::string() : resourceFolder.string();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    // No caching by key: every animation owns its model.
    player->animation = rlottie::Animation::loadFromData(std::string(json), std::string(), folder, false);
    if (!player->animation) return fail("not a Lottie animation: the data could not be parsed");
    const size_t total = player->animation->totalFrame();
    if (total == 0) return fail("not a Lottie animation: it has no frames");
    player->firstFrame = player->animation->frameAtPos(0);

    Ptr animation(new SkottieAnimation());
    animation->m_player = std::move(player);
    animation->m_version = header.version;
    animation->m_fps = header.fps;
    animation->m_inPoint = header.inPoint;
    animation->m_outPoint = header.outPoint;
    animation->m_frameCount = int(total);
    animation->m_size = SKSize(float(header.width), float(header.height));
    return animation;
}

SkottieAnimation::Ptr SkottieAnimation::MakeFromFile(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        if (error) *error = "cannot read " + path.string() + ": " + ec.message();
        return nullptr;
    }
    if (size > kMaxFileBytes) {
        if (error) *error = "animation file too large: " + path.string();
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        if (error) *error = "cannot read " + path.string();
        return nullptr;
    }
    const std::string json = std::move(text).str();
    return Make(json, path.parent_path(), error);
}

void SkottieAnimation::Seek(double t, SkottieInvalidationController* controller) {
    SeekFrameTime(t * Duration(), controller);
}

void SkottieAnimation::SeekFrameTime(double seconds, SkottieInvalidationController* controller) {
    SeekFrame(seconds * m_fps, controller);
}

void SkottieAnimation::SeekFrame(double frame, SkottieInvalidationController* controller) {
    // A tiny allowance so that times computed as frame / fps land on their frame.
    const double whole = std::isfinite(frame) ? std::floor(frame + 1e-6) : 0.0;
    const int f = int(std::clamp(whole, 0.0, double(m_frameCount - 1)));
    bool changed;
    {
        std::lock_guard lock(m_mutex);
        changed = f != m_frame;
        m_frame = f;
    }
    if (changed && controller) controller->Inval(SKRect::Create(m_size.width, m_size.height));
}

int SkottieAnimation::CurrentFrame() const {
    std::lock_guard lock(m_mutex);
    return m_frame;
}

bool SkottieAnimation::Render(void* pixels, int width, int height, size_t rowBytes) const {
    if (!pixels || width <= 0 || height <= 0 || width > lottie::kMaxSide || height > lottie::kMaxSide ||
        rowBytes < size_t(width) * 4 || rowBytes % 4 != 0)
        return false;
    auto* rows = static_cast<uint8_t*>(pixels);
    for (int y = 0; y < height; ++y) std::memset(rows + size_t(y) * rowBytes, 0, size_t(width) * 4);
    std::lock_guard lock(m_mutex);
    rlottie::Surface surface(static_cast<uint32_t*>(pixels), size_t(width), size_t(height), rowBytes);
    m_player->animation->renderSync(m_player->firstFrame + size_t(m_frame), surface, true);
    return true;
}

SKBitmap SkottieAnimation::Render(int width, int height) const {
    if (width <= 0 || height <= 0) return {};
    SKBitmap bitmap(SKImageInfo(width, height, SKColorType::Bgra8888, SKAlphaType::Premul));
    if (bitmap.IsNull() || !Render(bitmap.GetPixels(), width, height, bitmap.RowBytes())) return {};
    return bitmap;
}

SKBitmap SkottieAnimation::Render() const {
    return Render(int(std::lround(m_size.width)), int(std::lround(m_size.height)));
}

} // namespace gfx
