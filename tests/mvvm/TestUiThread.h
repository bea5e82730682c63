#pragma once
// A UI thread for tests: a platform Dispatcher run on a thread of its own, installed as the UI thread
// and dispatcher of ObservableObject for the helper's lifetime.

#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "mvvm/core/ObservableObject.h"
#include "mvvm/core/UiThreadDispatcher.h"
#include "platform/base/Dispatcher.h"

namespace Ostrel::Testing {

class TestUiThread {
public:
    TestUiThread() {
        std::promise<void> ready;
        std::shared_future<void> released = m_released.get_future().share();
        m_thread = std::thread([this, &ready, released] {
            Dispatcher dispatcher;
            dispatcher.SetUnhandledExceptionHandler([this](std::exception_ptr error) {
                std::lock_guard lock(m_mutex);
                m_errors.push_back(error);
            });
            m_dispatcher = &dispatcher;
            ready.set_value();
            while (!dispatcher.HasShutdownStarted()) {
                dispatcher.WaitForWork(std::chrono::milliseconds(200));
                if (!dispatcher.HasShutdownStarted()) dispatcher.RunPending();
            }
            // Shutdown() may still be waking us; the dispatcher must outlive that call.
            released.wait();
        });
        ready.get_future().wait();
        ObservableObject::SetUiThread(m_thread.get_id());
        ObservableObject::SetDispatcher(std::make_shared<UiThreadDispatcher>(*m_dispatcher));
    }

    ~TestUiThread() {
        ObservableObject::SetDispatcher(nullptr);
        ObservableObject::SetUiThread(std::this_thread::get_id());
        m_dispatcher->Shutdown();
        m_released.set_value();
        m_thread.join();
    }

    std::thread::id Id() const { return m_thread.get_id(); }

    // Runs fn on the UI thread and waits for it.
    template <class Fn>
    auto Run(Fn fn) {
        return m_dispatcher->InvokeAsync(std::move(fn)).Get();
    }

    // Waits until everything queued so far, at any priority, has run.
    void Drain() {
        m_dispatcher->InvokeAsync([] {}, DispatcherPriority::SystemIdle).Get();
    }

    std::size_t ErrorCount() {
        std::lock_guard lock(m_mutex);
        return m_errors.size();
    }

private:
    std::promise<void> m_released;
    std::thread m_thread;
    Dispatcher* m_dispatcher = nullptr;
    std::mutex m_mutex;
    std::vector<std::exception_ptr> m_errors;
};

} // namespace Ostrel::Testing
