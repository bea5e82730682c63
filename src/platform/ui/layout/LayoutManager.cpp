#include "platform/ui/layout/LayoutManager.h"

#include "platform/ui/layout/Layoutable.h"

#include <algorithm>

namespace Ostrel::UI {

namespace {
constexpr int kMaxPasses = 10;

void AddUnique(std::vector<std::weak_ptr<Layoutable>>& queue, Layoutable& element) {
    for (auto& weak : queue) {
        if (weak.lock().get() == &element) return;
    }
    queue.push_back(element.SharedFrom<Layoutable>());
}

int Depth(const Visual& v) {
    int depth = 0;
    for (const Visual* p = v.VisualParent(); p; p = p->VisualParent()) ++depth;
    return depth;
}

// Live elements of a queue, shallowest first.
std::vector<std::shared_ptr<Layoutable>> TakeQueue(std::vector<std::weak_ptr<Layoutable>>& queue) {
    std::vector<std::pair<int, std::shared_ptr<Layoutable>>> items;
    for (auto& weak : queue) {
        if (auto e = weak.lock()) items.emplace_back(Depth(*e), std::move(e));
    }
    queue.clear();
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<Layoutable>> result;
    result.reserve(items.size());
    for (auto& [depth, e] : items) result.push_back(std::move(e));
    return result;
}
} // namespace

LayoutManager::LayoutManager(Layoutable& root) : m_root(root) {}
LayoutManager::~LayoutManager() = default;

void LayoutManager::Schedule() {
    if (m_running || m_scheduled || !m_schedule) return;
    m_scheduled = true;
    m_schedule();
}

void LayoutManager::InvalidateMeasure(Layoutable& element) {
    if (!element.m_inMeasureQueue) {
        element.m_inMeasureQueue = true;
        m_measureQueue.push_back(element.SharedFrom<Layoutable>());
    }
    // A new measure needs a new arrange.
    InvalidateArrange(element);
}

void LayoutManager::InvalidateArrange(Layoutable& element) {
    if (!element.m_inArrangeQueue) {
        element.m_inArrangeQueue = true;
        m_arrangeQueue.push_back(element.SharedFrom<Layoutable>());
    }
    Schedule();
}

void LayoutManager::SetRootSize(double width, double height) {
    if (width == m_rootWidth && height == m_rootHeight) return;
    m_rootWidth = width;
    m_rootHeight = height;
    // Before the root joins its tree it is laid out when it does.
    if (!m_root.VisualRoot()) return;
    m_root.InvalidateMeasure();
    InvalidateMeasure(m_root);
}

void LayoutManager::MeasureQueued(Layoutable& element) {
    if (element.IsMeasureValid() || element.VisualRoot() != m_root.VisualRoot()) return;
    // An invalid ancestor measures this element as part of its own measure.
    if (auto* parent = dynamic_cast<Layoutable*>(element.VisualParent()); parent && &element != &m_root) {
        if (!parent->IsMeasureValid()) {
            MeasureQueued(*parent);
            if (element.IsMeasureValid()) return;
        }
    }
    if (&element == &m_root)
        element.Measure(Size(m_rootWidth, m_rootHeight));
    else if (element.PreviousMeasure())
        element.Measure(*element.PreviousMeasure());
}

void LayoutManager::ArrangeQueued(Layoutable& element) {
    if (element.IsArrangeValid() || element.VisualRoot() != m_root.VisualRoot()) return;
    if (auto* parent = dynamic_cast<Layoutable*>(element.VisualParent()); parent && &element != &m_root) {
        if (!parent->IsArrangeValid()) {
            ArrangeQueued(*parent);
            if (element.IsArrangeValid()) return;
        }
    }
    if (&element == &m_root)
        element.Arrange(Rect(0, 0, m_rootWidth, m_rootHeight));
    else if (element.PreviousArrange())
        element.Arrange(*element.PreviousArrange());
}

void LayoutManager::ExecuteLayoutPass() {
    if (m_running) return;
    m_running = true;
    m_scheduled = false;
    struct Reset {
        bool& running;
        ~Reset() { running = false; }
    } reset{m_running};
    for (int pass = 0; pass < kMaxPasses && IsPassPending(); ++pass) {
        while (!m_measureQueue.empty()) {
            auto queued = TakeQueue(m_measureQueue);
            for (auto& e : queued) e->m_inMeasureQueue = false;
            for (auto& e : queued) MeasureQueued(*e);
        }
        while (!m_arrangeQueue.empty() && m_measureQueue.empty()) {
            auto queued = TakeQueue(m_arrangeQueue);
            for (auto& e : queued) e->m_inArrangeQueue = false;
            for (auto& e : queued) ArrangeQueued(*e);
        }
    }
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(), [](const auto& w) { return w.expired(); }),
                      m_listeners.end());
    auto listeners = m_listeners;
    for (auto& weak : listeners) {
        if (auto e = weak.lock()) e->RaiseLayoutUpdated();
    }
    m_layoutUpdated.Raise();
}

void LayoutManager::AddLayoutUpdatedListener(Layoutable& element) { AddUnique(m_listeners, element); }

void LayoutManager::RemoveLayoutUpdatedListener(Layoutable& element) {
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                     [&](const auto& w) {
                                         auto e = w.lock();
                                         return !e || e.get() == &element;
                                     }),
                      m_listeners.end());
}

} // namespace Ostrel::UI
