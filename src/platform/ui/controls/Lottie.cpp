#include "platform/ui/controls/Lottie.h"

#include "gfx/SKCanvas.h"
#include "gfx/SKImage.h"
#include "gfx/SkottieAnimation.h"
#include "gfx/SkottieInvalidationController.h"
#include "platform/base/Clock.h"
#include "platform/base/Dispatcher.h"
#include "platform/base/DispatcherTimer.h"
#include "platform/ui/core/UiLog.h"
#include "platform/ui/media/DrawingContext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>

namespace Ostrel::UI {

namespace {

constexpr std::string_view kLogArea = "Lottie     ";

std::mutex g_assetMutex;
LottieLoader::AssetOpener g_assetOpener;

std::string Number(double value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Hours, minutes and seconds, with seven fraction digits when the time is not whole.
std::string Duration(double seconds) {
    auto ticks = static_cast<long long>(std::llround(seconds * 1e7));
    long long whole = ticks / 10'000'000, fraction = ticks % 10'000'000;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    std::string result = text;
    if (fraction != 0) {
        std::snprintf(text, sizeof text, ".%07lld", fraction);
        result += text;
    }
    return result;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The local path of an absolute file URI ("file:///home/a%20b.json"); false for any other URI.
bool FileUriPath(const std::string& uri, std::string& path) {
    constexpr std::string_view scheme = "file://";
    if (uri.size() <= scheme.size() || uri.compare(0, scheme.size(), scheme) != 0) return false;
    std::string rest = uri.substr(scheme.size());
    // "file://localhost/x" names the same file as "file:///x".
    if (rest.compare(0, 9, "localhost") == 0) rest.erase(0, 9);
    if (rest.empty() || rest[0] != '/') return false;
    path.clear();
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size() && HexDigit(rest[i + 1]) >= 0 && HexDigit(rest[i + 2]) >= 0) {
            path += char(HexDigit(rest[i + 1]) * 16 + HexDigit(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return true;
}

} // namespace

// ---- LottieLoader

void LottieLoader::SetAssetOpener(AssetOpener opener) {
    std::lock_guard lock(g_assetMutex);
    g_assetOpener = std::move(opener);
}

std::unique_ptr<std::istream> LottieLoader::GetStream(const std::string& uri) {
    std::string path;
    if (FileUriPath(uri, path)) {
        auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
        if (!*file) throw std::runtime_error("Could not open file '" + path + "'.");
        return file;
    }
    AssetOpener opener;
    {
        std::lock_guard lock(g_assetMutex);
        opener = g_assetOpener;
    }
    if (!opener) throw std::runtime_error("No asset loader to open '" + uri + "'.");
    return opener(uri);
}

std::shared_ptr<gfx::SkottieAnimation> LottieLoader::TryCreateAnimation(std::istream& stream,
                                                                        const std::string& resourceFolder) {
    std::string json((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    auto animation = gfx::SkottieAnimation::Make(json, resourceFolder);
    if (!animation) {
        UiLog::Write(LogLevel::Error, kLogArea, "Failed to load animation.");
        return nullptr;
    }
    animation->SeekFrameTime(0);
    UiLog::Write(LogLevel::Information, kLogArea,
                 "Version: " + animation->Version() + " Duration: " + Duration(animation->Duration()) +
                     " Fps:" + Number(animation->Fps()) + " InPoint: " + Number(animation->InPoint()) +
                     " OutPoint: " + Number(animation->OutPoint()));
    return animation;
}

std::shared_ptr<gfx::SkottieAnimation> LottieLoader::Load(const std::string& uri) {
    try {
        auto stream = GetStream(uri);
        if (!stream) return nullptr;
        std::string path, folder;
        if (FileUriPath(uri, path)) folder = std::filesystem::path(path).parent_path().string();
        return TryCreateAnimation(*stream, folder);
    } catch (const std::exception& e) {
        UiLog::Write(LogLevel::Error, kLogArea, std::string("Failed to load animation: ") + e.what());
        return nullptr;
    }
}

// ---- FuncCustomDrawOperation

void FuncCustomDrawOperation::Render(ImmediateDrawingContext& context) {
    ICanvasLeaseFeature* feature = context.TryGetCanvasLeaseFeature();
    if (!feature || !m_draw) return;
    auto lease = feature->Lease();
    if (lease) m_draw(lease->Canvas());
}

// ---- Lottie

// What the control and its drawing operations on the render thread share: the animation and the play state.
// The mutex guards the stopwatch, the repetitions and the invalidation controller.
struct Lottie::Player {
    std::shared_ptr<gfx::SkottieAnimation> animation;
    std::int32_t repeatCount = -1;
    IClock* clock = nullptr;

    std::mutex mutex;
    bool running = false;
    bool timerOn = false;
    int repetitions = 0;
    // The stopwatch: time gathered before the current run, and when the current run started.
    std::chrono::nanoseconds elapsed{};
    std::optional<IClock::TimePoint> startedAt;
    std::unique_ptr<gfx::SkottieInvalidationController> controller;

    std::chrono::nanoseconds ElapsedLocked() const {
        return elapsed + (startedAt ? clock->Now() - *startedAt : std::chrono::nanoseconds{});
    }

    // Seconds into the current repetition; past the end, a new repetition starts (the time read is returned).
    double FrameTimeLocked() {
        if (!timerOn) return 0;
        double e = std::chrono::duration<double>(ElapsedLocked()).count();
        if (e > animation->Duration()) {
            elapsed = {};
            if (startedAt) startedAt = clock->Now();
            if (controller) {
                controller->End();
                controller->Begin();
            }
            ++repetitions;
        }
        return e;
    }

    void Draw(gfx::SKCanvas& canvas) {
        std::lock_guard lock(mutex);
        if (!animation) return;
        if (!controller) {
            controller = std::make_unique<gfx::SkottieInvalidationController>();
            controller->Begin();
        }
        if (repeatCount == 0) return;
        double t = FrameTimeLocked();
        if (!running) t = animation->Duration();
        animation->SeekFrameTime(t, controller.get());
        // Rendered at the canvas's pixel scale, then drawn back at the animation's own size.
        const gfx::SKMatrix& m = canvas.TotalMatrix();
        float kx = std::max(std::hypot(m.scaleX, m.skewY), 1e-3f), ky = std::max(std::hypot(m.skewX, m.scaleY), 1e-3f);
        int w = std::max(1, int(std::ceil(animation->Width() * kx)));
        int h = std::max(1, int(std::ceil(animation->Height() * ky)));
        gfx::SKBitmap frame = animation->Render(w, h);
        if (frame.Width() > 0) {
            canvas.Save();
            canvas.Scale(animation->Width() / float(w), animation->Height() / float(h));
            canvas.DrawImage(gfx::SKImage::FromBitmap(std::move(frame)), 0, 0);
            canvas.Restore();
        }
        controller->Reset();
    }
};

constinit const StyledProperty<std::string> Lottie::SourceProperty{"Source", Owner<Lottie>};
constinit const StyledProperty<Stretch> Lottie::StretchProperty{"Stretch", Owner<Lottie>, Stretch::Uniform};
constinit const StyledProperty<StretchDirection> Lottie::StretchDirectionProperty{"StretchDirection", Owner<Lottie>,
                                                                                  StretchDirection::Both};
constinit const StyledProperty<std::int32_t> Lottie::RepeatCountProperty{"RepeatCount", Owner<Lottie>, -1};

OSTREL_UI_OBJECT_IMPL(Lottie) {
    PropertyRegistry::Register(SourceProperty, StretchProperty, StretchDirectionProperty, RepeatCountProperty);
    SourceProperty.AffectsMeasure(StaticType());
    SourceProperty.AffectsRender(StaticType());
    StretchProperty.AffectsMeasure(StaticType());
    StretchProperty.AffectsRender(StaticType());
    StretchDirectionProperty.AffectsMeasure(StaticType());
    StretchDirectionProperty.AffectsRender(StaticType());
}

Lottie::Lottie() = default;
Lottie::~Lottie() { Stop(); }

Size Lottie::AnimationSize() const {
    if (!m_player || !m_player->animation) return {};
    return {m_player->animation->Width(), m_player->animation->Height()};
}

Size Lottie::MeasureOverride(Size availableSize) {
    if (!m_player || !m_player->animation) return {};
    Size s = AnimationSize();
    Vector scale = CalculateScaling(Stretch(), availableSize, s, StretchDirection());
    return {s.Width * scale.X, s.Height * scale.Y};
}

Size Lottie::ArrangeOverride(Size finalSize) {
    if (!m_player || !m_player->animation) return {};
    Size s = AnimationSize();
    Vector scale = CalculateScaling(Stretch(), finalSize, s, StretchDirection::Both);
    return {s.Width * scale.X, s.Height * scale.Y};
}

void Lottie::Render(DrawingContext& context) {
    Size s = AnimationSize();
    if (s.Width <= 0 || s.Height <= 0) return;
    Rect viewport(Bounds().GetSize());
    Vector scale = CalculateScaling(Stretch(), viewport.GetSize(), s, StretchDirection());
    if (scale.X <= 0 || scale.Y <= 0) return;
    Size scaled(s.Width * scale.X, s.Height * scale.Y);
    Rect dest = Rect(Point((viewport.Width - scaled.Width) / 2, (viewport.Height - scaled.Height) / 2), scaled)
                    .Intersect(viewport);
    if (dest.Width <= 0 || dest.Height <= 0) return;
    Size visible(dest.Width / scale.X, dest.Height / scale.Y);
    Rect source(Point((s.Width - visible.Width) / 2, (s.Height - visible.Height) / 2), visible);
    auto clip = context.PushClip(dest);
    // The visible part of the animation scaled into the destination (scale first, then move into place).
    auto transform =
        context.PushTransform(Matrix::CreateTranslation(-source.X, -source.Y) *
                              Matrix::CreateScale(dest.Width / visible.Width, dest.Height / visible.Height) *
                              Matrix::CreateTranslation(dest.X, dest.Y));
    std::shared_ptr<Player> player = m_player;
    context.Custom(std::make_shared<FuncCustomDrawOperation>(
        Rect(0, 0, s.Width, s.Height), [player](gfx::SKCanvas& canvas) { player->Draw(canvas); }));
}

void Lottie::OnAttachedToVisualTree(const VisualTreeAttachmentEventArgs& e) {
    Control::OnAttachedToVisualTree(e);
    if (m_player && m_player->animation) {
        Start();
        return;
    }
    std::string source = Source();
    if (source.empty()) return;
    Load(source, RepeatCount());
    if (m_player && m_player->animation) {
        InvalidateMeasure();
        Start();
    }
}

void Lottie::OnDetachedFromVisualTree(const VisualTreeAttachmentEventArgs& e) {
    Stop();
    DisposeImpl();
    Control::OnDetachedFromVisualTree(e);
}

void Lottie::Load(const std::string& source, std::int32_t repeatCount) {
    DisposeImpl();
    auto animation = LottieLoader::Load(source);
    if (!animation) return;
    Dispatcher* dispatcher = Dispatcher::CurrentOrUIThread();
    auto player = std::make_shared<Player>();
    player->animation = std::move(animation);
    player->repeatCount = repeatCount;
    player->clock = dispatcher ? &dispatcher->Clock() : nullptr;
    if (!player->clock) return;
    m_player = std::move(player);
}

void Lottie::Start() {
    if (!m_player || !m_player->animation || m_player->repeatCount == 0) return;
    double fps = m_player->animation->Fps();
    double seconds = std::max(fps > 0 ? 1 / fps : 1.0 / 60, 1.0 / 60);
    m_timer = std::make_unique<DispatcherTimer>(DispatcherPriority::Render);
    m_timer->SetInterval(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)));
    m_tick = m_timer->Tick().Subscribe([this] { Tick(); });
    {
        std::lock_guard lock(m_player->mutex);
        m_player->repetitions = 0;
        m_player->timerOn = true;
        if (!m_player->startedAt) m_player->startedAt = m_player->clock->Now();
        m_player->running = true;
    }
    m_timer->Start();
}

void Lottie::Tick() {
    if (!m_timer || !m_player) return;
    bool running;
    {
        std::lock_guard lock(m_player->mutex);
        std::int32_t count = m_player->repeatCount;
        bool finished = count > 0 && m_player->repetitions >= count;
        if (count != 0 && !finished) {
            running = m_player->running;
        } else {
            m_player->running = false;
            // The stopwatch stops where it is; the last frame stays.
            if (m_player->startedAt) m_player->elapsed += m_player->clock->Now() - *m_player->startedAt;
            m_player->startedAt.reset();
            running = false;
            m_timer->Stop();
            InvalidateVisual();
            return;
        }
    }
    if (running)
        InvalidateVisual();
    else
        m_timer->Stop();
}

void Lottie::Stop() {
    m_tick.Reset();
    m_timer.reset();
    if (!m_player) return;
    std::lock_guard lock(m_player->mutex);
    m_player->running = false;
    m_player->timerOn = false;
    m_player->elapsed = {};
    m_player->startedAt.reset();
    m_player->repetitions = 0;
}

// Drawing operations already recorded keep the animation alive until the render thread is done with them.
void Lottie::DisposeImpl() {
    Stop();
    m_player.reset();
}

std::string Lottie::Source() const { return GetValue(SourceProperty); }
void Lottie::SetSource(std::string uri) { SetValue(SourceProperty, std::move(uri)); }
UI::Stretch Lottie::Stretch() const { return GetValue(StretchProperty); }
void Lottie::SetStretch(UI::Stretch value) { SetValue(StretchProperty, value); }
UI::StretchDirection Lottie::StretchDirection() const { return GetValue(StretchDirectionProperty); }
void Lottie::SetStretchDirection(UI::StretchDirection value) { SetValue(StretchDirectionProperty, value); }
std::int32_t Lottie::RepeatCount() const { return GetValue(RepeatCountProperty); }
void Lottie::SetRepeatCount(std::int32_t value) { SetValue(RepeatCountProperty, value); }

} // namespace Ostrel::UI
