#pragma once

#include <any>
#include <atomic>
#include <concepts>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "mvvm/core/WeakAction.h"

namespace Ostrel {

class IExecutor;

// The process-wide publish and subscribe bus. A message sent under type T reaches, in registration
// order and on the sending thread, every live registration made for exactly T (not for its bases or
// derived types). Recipients are held weakly; dead and unregistered registrations are removed by a
// clean-up pass that every Register, Send and Unregister requests.
//
// No lock is held while handlers run, so handlers may register, unregister and send. A registration
// added during a send does not receive that message; one unregistered by an earlier handler of the
// same send is skipped.
class Messenger {
public:
    // The one messenger of the application. It has no posting context: every clean-up runs at once,
    // within the call that requested it.
    static Messenger& Default();

    // Records the calling thread's current executor as posting context for clean-ups.
    Messenger();
    // Clean-ups are posted to postingContext (which must outlive the messenger), or run at once when null.
    explicit Messenger(IExecutor* postingContext);
    Messenger(const Messenger&) = delete;
    Messenger& operator=(const Messenger&) = delete;
    ~Messenger();

    // Registers handler for messages of type T: a member function of the recipient (or a callable taking
    // the recipient and the message), held weakly, or a self-contained callable taking the message. The
    // handler runs only while the recipient exists. Registering twice delivers twice.
    template <class T, class TRecipient, class F>
    void Register(const std::shared_ptr<TRecipient>& recipient, F handler) {
        {
            std::lock_guard registration(m_registrationMutex);
            std::lock_guard map(m_mapMutex);
            auto& list = m_recipients[std::type_index(typeid(T))];
            list.push_back(MakeRegistration<T>(recipient, std::move(handler)));
        }
        RequestCleanup();
    }

    // Delivers the message to the live registrations of exactly T. A handler's error (other than one
    // of a weakly held method, which is logged and dropped) ends the delivery and reaches the sender.
    template <class T>
    void Send(const T& message) {
        std::vector<std::shared_ptr<WeakAction<>>> list;
        bool found = CopyList(std::type_index(typeid(T)), list);
        if (found) SendToList(std::any(message), list);
        RequestCleanup();
    }

    // Marks every registration of the recipient for T (with a handler: those whose handler is the same
    // method) so it receives nothing more; the next clean-up removes them.
    template <class T, class TRecipient>
    void Unregister(const std::shared_ptr<TRecipient>& recipient) {
        UnregisterFromLists<T>(recipient, nullptr);
        RequestCleanup();
    }

    template <class T, class TRecipient, class F>
    void Unregister(const std::shared_ptr<TRecipient>& recipient, const F& handler) {
        std::string name = Detail::MethodNameOf(handler);
        UnregisterFromLists<T>(recipient, &name);
        RequestCleanup();
    }

    // Runs or posts one clean-up unless one is pending.
    void RequestCleanup();
    // Removes dead registrations and empty lists, then clears the pending flag.
    void Cleanup();

private:
    using List = std::vector<std::shared_ptr<WeakAction<>>>;

    template <class T, class TRecipient, class F>
    static std::shared_ptr<WeakAction<>> MakeRegistration(const std::shared_ptr<TRecipient>& recipient, F handler) {
        if constexpr (std::invocable<F&, TRecipient&, const T&>)
            return std::make_shared<WeakAction<T>>(recipient, recipient, std::move(handler));
        else
            return std::make_shared<WeakAction<T>>(recipient, std::move(handler));
    }

    bool CopyList(std::type_index type, List& copy) const;
    static void SendToList(const std::any& message, const List& list);
    // Marks the registrations of T whose owner is the recipient (by identity) and, when a method name is
    // given, whose handler has that name.
    template <class T>
    void UnregisterFromLists(const std::shared_ptr<void>& recipient, const std::string* methodName) {
        if (!recipient) return;
        std::lock_guard lock(m_mapMutex);
        auto found = m_recipients.find(std::type_index(typeid(T)));
        if (found == m_recipients.end()) return;
        for (const auto& registration : found->second) {
            auto* typed = dynamic_cast<WeakAction<T>*>(registration.get());
            if (!typed || !IsSameObject(typed->Owner(), recipient)) continue;
            if (methodName) {
                auto name = typed->MethodName();
                if (!name || *name != *methodName) continue;
            }
            typed->MarkForDeletion();
        }
    }

    static bool IsSameObject(const std::shared_ptr<void>& a, const std::shared_ptr<void>& b) {
        return a && b && !a.owner_before(b) && !b.owner_before(a);
    }
    void CleanupList();

    std::mutex m_registrationMutex; // Register only, always taken before m_mapMutex
    mutable std::mutex m_mapMutex;
    std::unordered_map<std::type_index, List> m_recipients;
    IExecutor* m_postingContext;
    std::atomic<bool> m_cleanupPending{false};
};

} // namespace Ostrel
