#include "platform/ui/animation/Animation.h"

#include "platform/base/Clock.h"
#include "platform/base/DispatcherTimer.h"
#include "platform/ui/core/UIObject.h"
#include "platform/ui/media/Color.h"
#include "platform/ui/media/Point.h"
#include "platform/ui/media/Thickness.h"

#include <algorithm>
#include <cmath>

namespace Ostrel::UI {

// ---- Easing

namespace {

class FuncEasing final : public IEasing {
public:
    explicit FuncEasing(double (*fn)(double)) : m_fn(fn) {}
    double Ease(double p) const override { return m_fn(p); }

private:
    double (*m_fn)(double);
};

double AnimLerp(double a, double b, double t) { return a + (b - a) * t; }

constexpr std::chrono::milliseconds AnimationFrame{16};

// Set while a run changes animated values: the changes it causes (an animated value going at the end) are
// not changes transitions animate.
thread_local int t_animating = 0;
struct AnimatingScope {
    AnimatingScope() { ++t_animating; }
    ~AnimatingScope() { --t_animating; }
};

} // namespace

EasingPtr Easings::Linear() {
    static const EasingPtr easing = std::make_shared<FuncEasing>([](double p) { return p; });
    return easing;
}
EasingPtr Easings::CubicEaseIn() {
    static const EasingPtr easing = std::make_shared<FuncEasing>([](double p) { return p * p * p; });
    return easing;
}
EasingPtr Easings::CubicEaseOut() {
    static const EasingPtr easing = std::make_shared<FuncEasing>([](double p) {
        double f = p - 1;
        return f * f * f + 1;
    });
    return easing;
}
EasingPtr Easings::CubicEaseInOut() {
    static const EasingPtr easing = std::make_shared<FuncEasing>([](double p) {
        if (p < 0.5) return 4 * p * p * p;
        double f = 2 * p - 2;
        return 0.5 * f * f * f + 1;
    });
    return easing;
}

Value Interpolate(const Value& from, const Value& to, double t) {
    if (const double* a = from.TryGet<double>(); a && to.Is<double>()) return Value(AnimLerp(*a, to.Get<double>(), t));
    if (const Thickness* a = from.TryGet<Thickness>(); a && to.Is<Thickness>()) {
        const Thickness& b = to.Get<Thickness>();
        return Value(Thickness(AnimLerp(a->Left, b.Left, t), AnimLerp(a->Top, b.Top, t), AnimLerp(a->Right, b.Right, t),
                               AnimLerp(a->Bottom, b.Bottom, t)));
    }
    if (const Point* a = from.TryGet<Point>(); a && to.Is<Point>()) {
        const Point& b = to.Get<Point>();
        return Value(Point(AnimLerp(a->X, b.X, t), AnimLerp(a->Y, b.Y, t)));
    }
    if (const Color* a = from.TryGet<Color>(); a && to.Is<Color>()) {
        const Color& b = to.Get<Color>();
        auto channel = [t](std::uint8_t x, std::uint8_t y) { return std::uint8_t(std::lround(AnimLerp(x, y, t))); };
        return Value(Color(channel(a->A, b.A), channel(a->R, b.R), channel(a->G, b.G), channel(a->B, b.B)));
    }
    return t < 0.5 ? from : to;
}

// ---- Animation

std::shared_ptr<AnimationRun> Animation::Run(UIObject& target) const {
    std::shared_ptr<AnimationRun> run(new AnimationRun(*this, target));
    std::weak_ptr<AnimationRun> weak = run;
    run->m_timer = std::make_unique<DispatcherTimer>(AnimationFrame, DispatcherPriority::Render, [weak] {
        if (auto alive = weak.lock()) alive->Update();
    });
    run->m_timer->Start();
    run->Update();
    return run;
}

AnimationRun::AnimationRun(const Animation& animation, UIObject& target)
    : m_animation(animation),
      m_target(std::static_pointer_cast<UIObject>(target.shared_from_this())),
      m_start(Dispatcher::CurrentOrUIThread()->Clock().Now()) {
    for (const KeyFrame& frame : animation.KeyFrames) {
        for (const auto& [property, value] : frame.Setters) {
            auto it =
                std::find_if(m_tracks.begin(), m_tracks.end(), [p = property](const auto& t) { return t.first == p; });
            if (it == m_tracks.end()) {
                m_tracks.push_back({property, {}});
                it = m_tracks.end() - 1;
            }
            it->second.emplace_back(std::clamp(frame.Cue, 0.0, 1.0), value);
        }
    }
    for (auto& [property, frames] : m_tracks) {
        std::stable_sort(frames.begin(), frames.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        if (frames.front().first > 0) frames.insert(frames.begin(), {0.0, target.GetValue(*property)});
        if (frames.back().first < 1) frames.emplace_back(1.0, frames.back().second);
    }
}

AnimationRun::~AnimationRun() = default;

void AnimationRun::Apply(double progress) {
    auto target = m_target.lock();
    if (!target) return;
    AnimatingScope scope;
    for (const auto& [property, frames] : m_tracks) {
        size_t next = 1;
        while (next + 1 < frames.size() && frames[next].first < progress) ++next;
        const auto& [cueA, a] = frames[next - 1];
        const auto& [cueB, b] = frames[next];
        double local = cueB > cueA ? std::clamp((progress - cueA) / (cueB - cueA), 0.0, 1.0) : 1.0;
        target->SetValue(*property, Interpolate(a, b, local), BindingPriority::Animation);
    }
}

void AnimationRun::ClearValues() {
    auto target = m_target.lock();
    if (!target) return;
    AnimatingScope scope;
    for (const auto& track : m_tracks) target->SetValue(*track.first, Value::Unset(), BindingPriority::Animation);
}

void AnimationRun::Update() {
    if (m_finished) return;
    auto elapsed = Dispatcher::CurrentOrUIThread()->Clock().Now() - m_start - m_animation.Delay;
    FillMode fill = m_animation.FillMode;
    if (elapsed < std::chrono::nanoseconds(0)) {
        if (fill == FillMode::Backward || fill == FillMode::Both) Apply(m_animation.Easing->Ease(0));
        return;
    }
    double duration = double(std::max<std::int64_t>(1, m_animation.Duration.count()));
    double t = double(elapsed.count()) / duration;
    double iteration = std::floor(t);
    bool done = m_animation.IterationCount != Animation::Infinite && iteration >= m_animation.IterationCount;
    if (done) {
        m_finished = true;
        if (m_timer) m_timer->Stop();
        if (fill == FillMode::Forward || fill == FillMode::Both)
            Apply(m_animation.Easing->Ease(1));
        else
            ClearValues();
        m_completed.Raise();
        return;
    }
    Apply(m_animation.Easing->Ease(t - iteration));
}

void AnimationRun::Stop() {
    if (m_finished) return;
    m_finished = true;
    if (m_timer) m_timer->Stop();
    FillMode fill = m_animation.FillMode;
    if (fill != FillMode::Forward && fill != FillMode::Both) ClearValues();
}

// ---- Transitions

Transitions::Transitions(UIObject& target, std::vector<Transition> transitions)
    : m_target(&target), m_transitions(std::move(transitions)) {
    m_changed = target.PropertyChanged().Subscribe([this](const UIPropertyChangedEventArgs& e) {
        if (e.Priority == BindingPriority::Animation || t_animating) return;
        OnChanged(e.Property, e.OldValue, e.NewValue);
    });
    // A value set by code while a transition runs shows at once: the transition gives way.
    m_localSet = target.LocalValueSetUnderAnimation().Subscribe([this](const Property& property) {
        auto running =
            std::find_if(m_running.begin(), m_running.end(), [&](const auto& r) { return r.first == &property; });
        if (running == m_running.end()) return;
        auto run = std::move(running->second);
        m_running.erase(running);
        run->Stop();
    });
}

Transitions::~Transitions() {
    for (auto& [property, run] : m_running) run->Stop();
}

void Transitions::OnChanged(const Property& property, const Value& from, const Value& to) {
    auto transition = std::find_if(m_transitions.begin(), m_transitions.end(),
                                   [&](const Transition& t) { return t.TargetProperty == &property; });
    if (transition == m_transitions.end() || from.Equals(to) || !from.HasValue() || !to.HasValue()) return;
    Value start = from;
    auto running =
        std::find_if(m_running.begin(), m_running.end(), [&](const auto& r) { return r.first == &property; });
    if (running != m_running.end()) {
        // Starts from where the running transition is now.
        start = m_target->GetValueAtPriority(property, BindingPriority::Animation);
        if (start.IsUnset()) start = from;
        running->second->Stop();
        m_running.erase(running);
    }
    Animation animation;
    animation.Duration = transition->Duration;
    animation.Delay = transition->Delay;
    animation.Easing = transition->Easing;
    animation.FillMode = FillMode::Backward;
    animation.KeyFrames = {KeyFrame{0, {{&property, start}}}, KeyFrame{1, {{&property, to}}}};
    auto run = animation.Run(*m_target);
    m_running.emplace_back(&property, run);
    const Property* key = &property;
    m_changedRuns.push_back(run->Completed().Subscribe([this, key] {
        std::erase_if(m_running, [key](const auto& r) { return r.first == key && r.second->IsFinished(); });
    }));
}

} // namespace Ostrel::UI
