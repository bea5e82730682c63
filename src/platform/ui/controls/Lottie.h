// Lottie: plays a Lottie (Bodymovin JSON) vector animation, scaled like an image (Stretch, StretchDirection),
// RepeatCount times (-1: until the control leaves the window; 0: loaded but never shown). The animation is
// loaded from Source (a file URI, or an application asset through the registered asset opener) when the control
// joins a window, plays on a dispatcher timer (at most 60 frames a second) and is drawn on the render thread by
// a custom drawing operation; after the last repetition the last frame stays. LottieLoader opens and parses the
// file and logs how that went; FuncCustomDrawOperation runs a drawing function with the frame's canvas.
#pragma once

#include "platform/ui/controls/Control.h"
#include "platform/ui/media/BrushData.h"
#include "platform/ui/media/ICustomDrawOperation.h"
#include "platform/ui/media/Stretching.h"

#include <functional>
#include <istream>
#include <memory>
#include <string>

namespace gfx {
class SkottieAnimation;
}

namespace Ostrel {
class DispatcherTimer;
}

namespace Ostrel::UI {

class LottieLoader {
public:
    using AssetOpener = std::function<std::unique_ptr<std::istream>(const std::string& uri)>;

    // The parsed animation, or null. Never throws: failures are logged ("Failed to load animation: ...").
    static std::shared_ptr<gfx::SkottieAnimation> Load(const std::string& uri);
    // A file URI ("file:///...") opens the file; any other URI is an application asset, opened through the
    // asset opener. Throws when the file cannot be opened or no opener is registered; null when the opener has
    // no such asset.
    static std::unique_ptr<std::istream> GetStream(const std::string& uri);
    // Parses the animation and moves it to its start; null (logged) when the data is no animation.
    // resourceFolder: where the animation's external images are read from.
    static std::shared_ptr<gfx::SkottieAnimation> TryCreateAnimation(std::istream& stream,
                                                                     const std::string& resourceFolder = {});
    // Where application assets come from (the program registers its own at start-up).
    static void SetAssetOpener(AssetOpener opener);
};

// A custom drawing step that calls a function with the frame's canvas, and never equals another (the
// compositor redraws it every frame).
class FuncCustomDrawOperation final : public ICustomDrawOperation {
public:
    using DrawFunction = std::function<void(gfx::SKCanvas& canvas)>;
    FuncCustomDrawOperation(Rect bounds, DrawFunction draw) : m_bounds(bounds), m_draw(std::move(draw)) {}

    Rect Bounds() const override { return m_bounds; }
    // Does nothing when the frame hands out no canvas.
    void Render(ImmediateDrawingContext& context) override;
    bool Equals(const ICustomDrawOperation*) const override { return false; }

private:
    Rect m_bounds;
    DrawFunction m_draw;
};

class Lottie : public Control {
    OSTREL_UI_OBJECT(Lottie, Control)

public:
    static const StyledProperty<std::string> SourceProperty;
    static const StyledProperty<UI::Stretch> StretchProperty;
    static const StyledProperty<UI::StretchDirection> StretchDirectionProperty;
    static const StyledProperty<std::int32_t> RepeatCountProperty;

    Lottie();
    ~Lottie() override;

    // Read when the control joins a window: later changes take effect the next time it joins one.
    std::string Source() const;
    void SetSource(std::string uri);
    UI::Stretch Stretch() const;
    void SetStretch(UI::Stretch value);
    UI::StretchDirection StretchDirection() const;
    void SetStretchDirection(UI::StretchDirection value);
    std::int32_t RepeatCount() const;
    void SetRepeatCount(std::int32_t value);

    void Render(DrawingContext& context) override;

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;
    void OnAttachedToVisualTree(const VisualTreeAttachmentEventArgs& e) override;
    void OnDetachedFromVisualTree(const VisualTreeAttachmentEventArgs& e) override;

private:
    struct Player;
    void Load(const std::string& source, std::int32_t repeatCount);
    void Start();
    void Tick();
    void Stop();
    void DisposeImpl();
    Size AnimationSize() const;

    // Shared with the drawing operations on the render thread.
    std::shared_ptr<Player> m_player;
    std::unique_ptr<DispatcherTimer> m_timer;
    Subscription m_tick;
};

} // namespace Ostrel::UI
