#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Ostrel::Vaz {

class Layer;

// One of the layout service's two queues (layers to measure, layers to arrange). Within one pass a layer
// is queued at most MaxPerLoop times, so that layouts that keep invalidating each other stop; EndLoop
// carries the layers that hit the limit and are still invalid over to the next pass. Enqueue, Dequeue and
// Count are safe from any thread; EndLoop and Dispose belong to the render thread.
class LayoutQueue {
public:
    struct Info {
        // The layer is in the queue now.
        bool Active = false;
        // How often it was queued in the current pass.
        int Count = 0;
    };

    // measureKind: the queue of layers to measure (EndLoop tests the measure flag), else to arrange.
    explicit LayoutQueue(bool measureKind);
    LayoutQueue(const LayoutQueue&) = delete;
    LayoutQueue& operator=(const LayoutQueue&) = delete;

    // Nothing when the layer is in the queue already or was queued MaxPerLoop times in this pass.
    void Enqueue(Layer& layer);
    // The next layer, none when the queue is empty.
    std::shared_ptr<Layer> Dequeue();
    int Count() const;
    // The queued layers in order, as a copy.
    std::vector<std::shared_ptr<Layer>> Snapshot() const;
    // The layer's state in the current pass; none when it was not queued in it.
    std::optional<Info> InfoOf(const Layer& layer) const;

    int MaxPerLoop() const { return m_maxPerLoop; }
    void SetMaxPerLoop(int value) { m_maxPerLoop = value; }

    // Ends a pass: forgets every layer's state, and queues again (with a fresh count) each layer that hit
    // the limit and is still invalid.
    void EndLoop();
    // Empties the queue and the states.
    void Dispose();

private:
    struct Entry {
        std::weak_ptr<Vaz::Layer> Target;
        Info State;
    };

    bool IsStillInvalid(const Layer& layer) const;

    mutable std::mutex m_mutex;
    std::deque<std::shared_ptr<Layer>> m_queue;
    std::unordered_map<const Layer*, Entry> m_loopInfo;
    std::vector<std::shared_ptr<Layer>> m_notFinalized;
    int m_maxPerLoop = 1;
    bool m_measureKind;
};

} // namespace Ostrel::Vaz
