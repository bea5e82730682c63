// The title label of a frame: formatted in the background from the frame's name, kept until a rename or
// disposal, and dropped a second after a reset so that a redraw in between can still use it.
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <numbers>

#include "app/logging/Logger.h"
#include "app/threading/GlThread.h"
#include "geometry/Matrix.h"
#include "geometry/VazRect.h"
#include "model/DefaultNodeNames.h"
#include "model/FrameLayer.h"
#include "platform/base/Clock.h"
#include "platform/base/Exceptions.h"
#include "style/TextStyle.h"
#include "text/SimpleTextSource.h"
#include "text/TextFormatter.h"
#include "text/TextLine.h"
#include "text/TextTaskLauncher.h"
#include "text/Utf16.h"

namespace Ostrel::Vaz {

namespace {

std::mutex s_titleMutex;
std::shared_ptr<TextStyle> s_titleStyle;
std::atomic<IClock*> s_titleClock{nullptr};

std::string FtTitleText(const std::string& name) {
    bool blank = std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); });
    return blank ? DefaultNodeNames::Frame() : name;
}

// The side of the frame the label sits on, by the frame's rotation: 1 top, 5 left, 3 bottom, 7 right.
int FtLabelPosition(float angle) {
    float degrees = angle * 180.0f / std::numbers::pi_v<float>;
    if (degrees >= -45 && degrees < 45) return 1;
    if (degrees >= 45 && degrees < 135) return 5;
    if (degrees >= -135 && degrees < -45) return 7;
    return 3;
}

} // namespace

std::shared_ptr<TextStyle> FrameLayer::TitleTextStyle() {
    std::lock_guard lock(s_titleMutex);
    if (!s_titleStyle) {
        s_titleStyle = std::make_shared<TextStyle>();
        s_titleStyle->SetFontSize(11);
        s_titleStyle->SetFlags(s_titleStyle->Flags() & ~TextStyleFlags::Wrap);
    }
    return s_titleStyle;
}

void FrameLayer::SetTitleTextStyle(std::shared_ptr<TextStyle> style) {
    std::lock_guard lock(s_titleMutex);
    s_titleStyle = std::move(style);
}

IClock& FrameLayer::TitleClock() {
    IClock* clock = s_titleClock.load();
    return clock ? *clock : SystemClock::Instance();
}

void FrameLayer::SetTitleClock(IClock* clock) { s_titleClock.store(clock); }

std::shared_ptr<Text::TextLine> FrameLayer::Title() {
    if (!m_title || !HasFrameFlag(Vaz::FrameFlags::TitleReady)) BuildLine();
    return m_title;
}

void FrameLayer::BuildLine() {
    if (HasFrameFlag(Vaz::FrameFlags::TitleBuilding)) return;
    SetFrameFlag(Vaz::FrameFlags::TitleBuilding, true);
    std::string text = FtTitleText(Name());
    auto source = std::make_shared<Ostrel::Text::SimpleTextSource>(
        std::make_shared<const std::u16string>(Ostrel::Text::ToUtf16(text)), TitleTextStyle());
    auto style = source->Style();
    Task<std::shared_ptr<Text::TextLine>> formatting = Ostrel::Text::TextTaskLauncher::Run(
        [source, style] { return Ostrel::Text::TextFormatter::FormatLine(*source, 0, style, nullptr, 999); },
        std::int32_t(source->Text()->size()));
    std::weak_ptr<Node> weak = shared_from_this();
    formatting.OnCompleted([weak, formatting, text] {
        GlThread::PushOrRun([weak, formatting, text] {
            auto frame = std::static_pointer_cast<FrameLayer>(weak.lock());
            if (!frame) return;
            frame->SetFrameFlag(Vaz::FrameFlags::TitleBuilding, false);
            if (!formatting.IsCompletedSuccessfully()) {
                Logger::Log("A frame title could not be formatted.", LogStatus::Fail);
                return;
            }
            auto old = std::exchange(frame->m_title, formatting.Get());
            if (old && old != frame->m_title) old->Dispose();
            // renamed while formatting: the next read formats the new name
            frame->SetFrameFlag(Vaz::FrameFlags::TitleReady, text == FtTitleText(frame->Name()));
            frame->OnLayerChanged(2);
        });
    });
}

void FrameLayer::ResetTitle() {
    if (!m_title) return;
    SetFrameFlag(Vaz::FrameFlags::TitleReady, false);
    std::weak_ptr<Node> weak = shared_from_this();
    std::weak_ptr<Text::TextLine> line = m_title;
    TitleClock().ScheduleAfter(std::chrono::milliseconds(1000), [weak, line] {
        GlThread::PushOrRun([weak, line] {
            auto frame = std::static_pointer_cast<FrameLayer>(weak.lock());
            auto old = line.lock();
            if (!frame || !old || frame->m_title != old) return;
            frame->m_title.reset();
            old->Dispose();
        });
    });
}

void FrameLayer::Dispose(bool disposing) {
    if (m_title) {
        // disposal drops the title at once: no redraw can use it any more
        SetFrameFlag(Vaz::FrameFlags::TitleReady, false);
        auto old = std::move(m_title);
        old->Dispose();
    }
    BoxLayer::Dispose(disposing);
}

bool FrameLayer::IsHitsLabel(float x, float y, float zoom, float renderScale) {
    const float w = Width();
    const float h = Height();
    if (w * zoom < 4) return false;
    Maths::Matrix m = RenderTransform();
    const bool flipH = IsFlippedHorizontal();
    const bool flipV = IsFlippedVertical();
    if (flipH || flipV) m = m.ResetFlip(w, h);
    const Vector2 o{m.TransX(), m.TransY()};
    const float angle = std::atan2(m.SkewY(), m.ScaleX());
    Vector2 p = o;
    if (flipH) p.X -= w;
    if (flipV) p.Y -= h;
    Vector2 corner = p;
    float labelAngle = angle;
    switch (FtLabelPosition(angle)) {
        case 0:
        case 1: break;
        case 2:
        case 3:
            corner = {p.X + w, p.Y + h};
            labelAngle = angle + std::numbers::pi_v<float>;
            break;
        case 4:
        case 5:
            corner = {p.X, p.Y + h};
            labelAngle = angle - std::numbers::pi_v<float> / 2;
            break;
        default:
            corner = {p.X + w, p.Y};
            labelAngle = angle + std::numbers::pi_v<float> / 2;
            break;
    }
    corner = Maths::Matrix::CreateRotation(angle, o.X, o.Y).MapPoint(corner);
    const float labelHeight = 18 / zoom + 12 / zoom;
    const Vector2 anchor{corner.X + std::sin(labelAngle) * labelHeight, corner.Y - std::cos(labelAngle) * labelHeight};
    auto title = Title();
    const float titleWidth = title ? title->Width() : 0;
    const float labelWidth = std::min(w, titleWidth / (zoom / renderScale));
    return Maths::VazRect(anchor.X, anchor.Y, labelWidth, labelHeight, labelAngle).Contains({x, y});
}

} // namespace Ostrel::Vaz
