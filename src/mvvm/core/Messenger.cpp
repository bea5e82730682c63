#include "mvvm/core/Messenger.h"

#include "platform/base/Executor.h"

namespace Ostrel {

Messenger& Messenger::Default() {
    // Made on first use and never destroyed: senders on other threads may outlive static destruction.
    static Messenger* instance = new Messenger(nullptr);
    return *instance;
}

Messenger::Messenger() : m_postingContext(IExecutor::Current()) {}

Messenger::Messenger(IExecutor* postingContext) : m_postingContext(postingContext) {}

Messenger::~Messenger() = default;

bool Messenger::CopyList(std::type_index type, List& copy) const {
    std::lock_guard lock(m_mapMutex);
    auto found = m_recipients.find(type);
    if (found == m_recipients.end()) return false;
    copy = found->second;
    return true;
}

void Messenger::SendToList(const std::any& message, const List& list) {
    for (const auto& registration : list) {
        auto* action = dynamic_cast<IWeakAction*>(registration.get());
        if (!action || !registration->IsAlive()) continue;
        // Holding the recipient for the call keeps it from going away in the middle of it.
        auto recipient = registration->Owner();
        if (!recipient) continue;
        action->Invoke(message);
    }
}

void Messenger::RequestCleanup() {
    if (m_cleanupPending.exchange(true)) return;
    if (m_postingContext)
        m_postingContext->Post([this] { Cleanup(); });
    else
        Cleanup();
}

void Messenger::Cleanup() {
    CleanupList();
    m_cleanupPending.store(false);
}

void Messenger::CleanupList() {
    std::lock_guard lock(m_mapMutex);
    for (auto entry = m_recipients.begin(); entry != m_recipients.end();) {
        auto& list = entry->second;
        std::erase_if(list, [](const std::shared_ptr<WeakAction<>>& registration) {
            return !registration || !registration->IsAlive();
        });
        if (list.empty())
            entry = m_recipients.erase(entry);
        else
            ++entry;
    }
}

} // namespace Ostrel
