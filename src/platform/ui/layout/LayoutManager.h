#pragma once

#include "platform/ui/core/LazyEvent.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ostrel::UI {

class Layoutable;

// Runs the layout passes of one visual tree: measures and arranges the elements whose layout was
// invalidated, parents before children, until nothing is left (at most 10 rounds), then raises
// LayoutUpdated. UI thread only.
class LayoutManager {
public:
    explicit LayoutManager(Layoutable& root);
    ~LayoutManager();
    LayoutManager(const LayoutManager&) = delete;
    LayoutManager& operator=(const LayoutManager&) = delete;

    void InvalidateMeasure(Layoutable& element);
    void InvalidateArrange(Layoutable& element);
    // Lays out what is invalid now.
    void ExecuteLayoutPass();
    bool IsPassPending() const { return !m_measureQueue.empty() || !m_arrangeQueue.empty(); }
    bool IsRunning() const { return m_running; }
    // Called when the first invalidation after a pass arrives (the window schedules a pass).
    void SetScheduler(std::function<void()> schedule) { m_schedule = std::move(schedule); }
    // The size the root is measured with.
    void SetRootSize(double width, double height);
    // Elements with LayoutUpdated handlers (registered by them).
    void AddLayoutUpdatedListener(Layoutable& element);
    void RemoveLayoutUpdatedListener(Layoutable& element);
    Event<>& LayoutUpdated() { return m_layoutUpdated.Get(); }

private:
    void Schedule();
    void MeasureQueued(Layoutable& element);
    void ArrangeQueued(Layoutable& element);

    Layoutable& m_root;
    std::vector<std::weak_ptr<Layoutable>> m_measureQueue;
    std::vector<std::weak_ptr<Layoutable>> m_arrangeQueue;
    std::vector<std::weak_ptr<Layoutable>> m_listeners;
    std::function<void()> m_schedule;
    double m_rootWidth = 0;
    double m_rootHeight = 0;
    bool m_running = false;
    bool m_scheduled = false;
    LazyEvent<> m_layoutUpdated;
};

} // namespace Ostrel::UI
