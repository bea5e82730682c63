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
    animation->player_ = std::move(player);
    animation->version_ = header.version;
    animation->fps_ = header.fps;
    animation->inPoint_ = header.inPoint;
    animation->outPoint_ = header.outPoint;
    animation->frameCount_ = int(total);
    animation->size_ = SKSize(float(header.width), float(header.height));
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
    SeekFrame(seconds * fps_, controller);
}

void SkottieAnimation::SeekFrame(double frame, SkottieInvalidationController* controller) {
    // A tiny allowance so that times computed as frame / fps land on their frame.
    const double whole = std::isfinite(frame) ? std::floor(frame + 1e-6) : 0.0;
    const int f = int(std::clamp(whole, 0.0, double(frameCount_ - 1)));
    bool changed;
    {
        std::lock_guard lock(mutex_);
        changed = f != frame_;
        frame_ = f;
    }
    if (changed && controller) controller->Inval(SKRect::Create(size_.width, size_.height));
}

int SkottieAnimation::CurrentFrame() const {
    std::lock_guard lock(mutex_);
    return frame_;
}

bool SkottieAnimation::Render(void* pixels, int width, int height, size_t rowBytes) const {
    if (!pixels || width <= 0 || height <= 0 || width > lottie::kMaxSide || height > lottie::kMaxSide ||
        rowBytes < size_t(width) * 4 || rowBytes % 4 != 0)
        return false;
    auto* rows = static_cast<uint8_t*>(pixels);
    for (int y = 0; y < height; ++y) std::memset(rows + size_t(y) * rowBytes, 0, size_t(width) * 4);
    std::lock_guard lock(mutex_);
    rlottie::Surface surface(static_cast<uint32_t*>(pixels), size_t(width), size_t(height), rowBytes);
    player_->animation->renderSync(player_->firstFrame + size_t(frame_), surface, true);
    return true;
}

SKBitmap SkottieAnimation::Render(int width, int height) const {
    if (width <= 0 || height <= 0) return {};
    SKBitmap bitmap(SKImageInfo(width, height, SKColorType::Bgra8888, SKAlphaType::Premul));
    if (bitmap.IsNull() || !Render(bitmap.GetPixels(), width, height, bitmap.RowBytes())) return {};
    return bitmap;
}

SKBitmap SkottieAnimation::Render() const {
    return Render(int(std::lround(size_.width)), int(std::lround(size_.height)));
}

} // namespace gfx
