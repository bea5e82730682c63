// Animations on the dispatcher's clock: key-frame animations (duration, delay, iteration count, fill mode,
// easing) and transitions that animate a property from its old value to its new one. Animated values have
// the highest priority; numbers, thicknesses, points and colours are interpolated, other types switch at
// their key frame.
#pragma once

#include "platform/base/Event.h"
#include "platform/ui/core/Property.h"
#include "platform/ui/core/Value.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace Ostrel {
class DispatcherTimer;
}

namespace Ostrel::UI {

class UIObject;

// Maps the progress of one iteration (0..1) to the progress of the values.
class IEasing {
public:
    virtual ~IEasing() = default;
    virtual double Ease(double progress) const = 0;
};
using EasingPtr = std::shared_ptr<const IEasing>;

struct Easings {
    static EasingPtr Linear();
    static EasingPtr CubicEaseIn();
    static EasingPtr CubicEaseOut();
    static EasingPtr CubicEaseInOut();
};

enum class FillMode : std::uint8_t { None, Forward, Backward, Both };
OSTREL_UI_ENUM(FillMode, None, Forward, Backward, Both)

struct KeyFrame {
    // Where in an iteration the values hold, 0..1.
    double Cue = 0;
    std::vector<std::pair<const Property*, Value>> Setters;
};

// Values between two values of one type at progress t (0..1); the nearer one for types that do not
// interpolate.
Value Interpolate(const Value& from, const Value& to, double t);

class AnimationRun;

class Animation {
public:
    static constexpr int Infinite = -1;

    std::chrono::nanoseconds Duration{0};
    std::chrono::nanoseconds Delay{0};
    // Infinite repeats for ever.
    int IterationCount = 1;
    UI::FillMode FillMode = UI::FillMode::None;
    EasingPtr Easing = Easings::Linear();
    std::vector<KeyFrame> KeyFrames;

    // Starts on target now (the dispatcher's clock); the run stops when dropped or finished. Properties
    // without a frame at cue 0 start from their value at the start.
    std::shared_ptr<AnimationRun> Run(UIObject& target) const;
};

class AnimationRun : public std::enable_shared_from_this<AnimationRun> {
public:
    ~AnimationRun();
    bool IsFinished() const { return m_finished; }
    // Stops now; unless the fill mode keeps them, the animated values go.
    void Stop();
    // Raised once when the last iteration ended (not when stopped).
    Event<>& Completed() { return m_completed; }
    // Applies the values for the clock's present time (the frame timer calls it).
    void Update();

private:
    friend class Animation;
    friend class Transitions;
    AnimationRun(const Animation& animation, UIObject& target);
    void Apply(double progress);
    void ClearValues();

    Animation m_animation;
    std::weak_ptr<UIObject> m_target;
    std::chrono::steady_clock::time_point m_start;
    // Per animated property: its frames (start value filled in) in cue order.
    std::vector<std::pair<const Property*, std::vector<std::pair<double, Value>>>> m_tracks;
    std::unique_ptr<DispatcherTimer> m_timer;
    bool m_finished = false;
    Event<> m_completed;
};

// A property animated from its old to its new value whenever it changes.
struct Transition {
    const Property* TargetProperty = nullptr;
    std::chrono::nanoseconds Duration{0};
    std::chrono::nanoseconds Delay{0};
    EasingPtr Easing = Easings::Linear();
};

inline Transition DoubleTransition(const Property& property, std::chrono::nanoseconds duration,
                                   EasingPtr easing = Easings::Linear()) {
    return Transition{&property, duration, std::chrono::nanoseconds(0), std::move(easing)};
}
inline Transition ThicknessTransition(const Property& property, std::chrono::nanoseconds duration,
                                      EasingPtr easing = Easings::Linear()) {
    return Transition{&property, duration, std::chrono::nanoseconds(0), std::move(easing)};
}

// The transitions of one element; keep the object as long as they should run.
class Transitions {
public:
    Transitions(UIObject& target, std::vector<Transition> transitions);
    ~Transitions();
    Transitions(const Transitions&) = delete;
    Transitions& operator=(const Transitions&) = delete;

private:
    void OnChanged(const Property& property, const Value& from, const Value& to);
    UIObject* m_target;
    std::vector<Transition> m_transitions;
    std::vector<std::pair<const Property*, std::shared_ptr<AnimationRun>>> m_running;
    std::vector<Subscription> m_changedRuns;
    Subscription m_changed;
    Subscription m_localSet;
};

} // namespace Ostrel::UI
