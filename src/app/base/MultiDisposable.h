#pragma once
#include <functional>
#include <vector>

namespace Ostrel {

// Disposes a list of disposables in list order, once. A failing disposer stops the walk and its
// error goes to the caller; what was not disposed yet stays in the list.
class MultiDisposable {
public:
    using Disposer = std::function<void()>;

    MultiDisposable() = default;
    explicit MultiDisposable(std::vector<Disposer> disposables) : m_disposables(std::move(disposables)) {}
    MultiDisposable(const MultiDisposable&) = delete;
    MultiDisposable& operator=(const MultiDisposable&) = delete;

    void Add(Disposer disposer) { m_disposables.push_back(std::move(disposer)); }

    void Dispose() {
        while (!m_disposables.empty()) {
            Disposer next = std::move(m_disposables.front());
            m_disposables.erase(m_disposables.begin());
            if (next) next();
        }
    }

    size_t Count() const { return m_disposables.size(); }

private:
    std::vector<Disposer> m_disposables;
};

} // namespace Ostrel
