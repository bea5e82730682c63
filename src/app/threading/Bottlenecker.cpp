#include "app/threading/Bottlenecker.h"

#include <optional>

namespace Ostrel {

namespace {

// Starts its work once, for the first caller that asks; every caller gets the same operation.
struct Request {
    Bottlenecker::Work work;
    std::optional<Task<>> operation;

    // Work that throws instead of returning its task gives a faulted task: the failure is the run's, and
    // every caller of this request receives it without starting the work again.
    Task<> Operation() {
        if (!operation) {
            try {
                operation = work();
            } catch (...) {
                operation = Task<>::FromException(std::current_exception());
            }
        }
        return *operation;
    }
};

Task<> WaitIgnoringFailure(Task<> task) {
    try {
        co_await task;
    } catch (...) {
        // the run's own callers receive its failure
    }
}

} // namespace

struct Bottlenecker::State {
    std::shared_ptr<Request> pending;
    Task<> current = Task<>::CompletedTask();
};

namespace {

Task<> InvokeImpl(std::shared_ptr<Bottlenecker::State> state, std::shared_ptr<Request> request) {
    state->pending = std::move(request);
    Task<> previous = WaitIgnoringFailure(state->current); // named: g++ 12 may destroy a co_await temporary twice
    co_await previous;
    state->current = state->pending->Operation();
    co_await state->current;
}

} // namespace

Bottlenecker::Bottlenecker() : m_state(std::make_shared<State>()) {}

bool Bottlenecker::IsIdle() const { return m_state->current.IsCompleted(); }

Task<> Bottlenecker::Invoke(Work work) {
    return InvokeImpl(m_state, std::make_shared<Request>(Request{std::move(work), std::nullopt}));
}

} // namespace Ostrel
