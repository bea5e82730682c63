#include "gfx/lottie/TimeLimit.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace gfx::lottie {

namespace {

std::atomic<std::chrono::milliseconds::rep> s_limit{10'000};

struct Completion {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
};

} // namespace

std::chrono::milliseconds PlayerTimeLimit() { return std::chrono::milliseconds(s_limit.load()); }

void SetPlayerTimeLimit(std::chrono::milliseconds limit) { s_limit.store(limit.count()); }

bool RunWithTimeLimit(std::function<void()> work, std::chrono::milliseconds limit) {
    auto completion = std::make_shared<Completion>();
    std::thread thread;
    try {
        thread = std::thread([completion, work = std::move(work)] {
            try {
                work();
            } catch (...) {
                // work records its own outcome; a failure leaves it unrecorded
            }
            {
                std::lock_guard lock(completion->mutex);
                completion->finished = true;
            }
            completion->done.notify_all();
        });
    } catch (const std::system_error&) {
        return false;
    }
    bool finished;
    {
        std::unique_lock lock(completion->mutex);
        finished = completion->done.wait_for(lock, limit, [&] { return completion->finished; });
    }
    if (finished)
        thread.join();
    else
        thread.detach();
    return finished;
}

} // namespace gfx::lottie
