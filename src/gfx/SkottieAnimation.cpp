#include "gfx/SkottieAnimation.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <rlottie.h>

#include "gfx/SkottieInvalidationController.h"
#include "gfx/lottie/LottieHeader.h"
#include "gfx/lottie/TimeLimit.h"

namespace gfx {

namespace lottie {
// Shared with the threads that call into the player, which may outlive the animation when a call does not
// come back in time.
struct Player {
    std::unique_ptr<rlottie::Animation> animation;
    size_t firstFrame = 0; // the player's number of the in-point frame
    size_t totalFrames = 0;
    std::vector<uint32_t> canvas; // the last frame rendered, width x height tightly packed
};
} // namespace lottie

namespace {
// A Lottie file above this size is refused before parsing.
constexpr size_t kMaxFileBytes = size_t(64) << 20;

std::string Seconds(std::chrono::milliseconds limit) {
    return std::to_string(limit.count() / 1000) + "." + std::to_string(limit.count() % 1000 / 100) + " s";
}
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

    auto player = std::make_shared<lottie::Player>();
    std::string folder = resourceFolder.empty() ? std::string() : resourceFolder.string();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    const auto limit = lottie::PlayerTimeLimit();
    const bool loaded = lottie::RunWithTimeLimit(
        [player, data = std::string(json), folder] {
            // No caching by key: every animation owns its model.
            player->animation = rlottie::Animation::loadFromData(data, std::string(), folder, false);
            if (!player->animation) return;
            player->totalFrames = player->animation->totalFrame();
            player->firstFrame = player->animation->frameAtPos(0);
        },
        limit);
    if (!loaded) return fail("animation too complex: loading took longer than " + Seconds(limit));
    if (!player->animation) return fail("not a Lottie animation: the data could not be parsed");
    const size_t total = player->totalFrames;
    if (total == 0) return fail("not a Lottie animation: it has no frames");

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
    std::lock_guard lock(m_mutex);
    if (m_stalled) return false;
    // The player draws into memory of its own: a call that does not come back in time must not be left
    // writing into the caller's pixels.
    auto done = std::make_shared<bool>(false);
    const size_t frame = m_player->firstFrame + size_t(m_frame);
    const bool finished = lottie::RunWithTimeLimit(
        [player = m_player, done, frame, width, height] {
            player->canvas.assign(size_t(width) * size_t(height), 0);
            rlottie::Surface surface(player->canvas.data(), size_t(width), size_t(height), size_t(width) * 4);
            player->animation->renderSync(frame, surface, true);
            *done = true;
        },
        lottie::PlayerTimeLimit());
    if (!finished) {
        m_stalled = true; // the player is still busy with that frame: never touch it again
        return false;
    }
    if (!*done) return false;
    auto* rows = static_cast<uint8_t*>(pixels);
    for (int y = 0; y < height; ++y)
        std::memcpy(rows + size_t(y) * rowBytes, m_player->canvas.data() + size_t(y) * size_t(width),
                    size_t(width) * 4);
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
