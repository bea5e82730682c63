// A handler of an OstrelEvent. Two handlers are equal when they call the same function on the same target,
// so a handler can be unsubscribed with a freshly made equal one:
//   OstrelHandler<>(this, &Panel::OnTabChanged)      a member function of an object (not kept alive)
//   OstrelHandler<>(self, &Panel::OnTabChanged)      the same, keeping the shared object alive
//   OstrelHandler<>(&OnTabChanged)                   a free function
//   OstrelHandler<>(target, key, callable)           any callable, identified by the target and key given
//   OstrelHandler<>([] { ... })                      any callable, equal only to copies of this handler
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace Ostrel {

template <class... Args>
class OstrelHandler {
public:
    using Call = std::function<void(Args...)>;

    template <class C, class M>
    requires std::is_function_v<M> OstrelHandler(std::type_identity_t<C>* target, M C::*method)
        : m_call([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }),
          m_target(target),
          m_kind(&typeid(M C::*)) {
        StoreBytes(method);
    }

    template <class C, class M>
    requires std::is_function_v<M> OstrelHandler(std::type_identity_t<std::shared_ptr<C>> target, M C::*method)
        : m_target(target.get()), m_kind(&typeid(M C::*)) {
        m_call = [target = std::move(target), method](Args... args) {
            ((*target).*method)(std::forward<Args>(args)...);
        };
        StoreBytes(method);
    }

    OstrelHandler(void (*function)(Args...)) : m_call(function), m_kind(&typeid(function)) { StoreBytes(function); }

    OstrelHandler(const void* target, const void* key, Call call)
        : m_call(std::move(call)), m_target(target), m_kind(&typeid(KeyTag)) {
        StoreBytes(key);
    }

    template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_pointer_v<std::decay_t<F>> &&
             !std::is_same_v<std::decay_t<F>, OstrelHandler>) OstrelHandler(F&& callable)
        : m_call(std::forward<F>(callable)), m_kind(&typeid(UniqueTag)) {
        static std::atomic<std::uint64_t> s_next{1};
        StoreBytes(s_next.fetch_add(1, std::memory_order_relaxed));
    }

    void operator()(Args... args) const { m_call(std::forward<Args>(args)...); }

    friend bool operator==(const OstrelHandler& a, const OstrelHandler& b) {
        return a.m_target == b.m_target && *a.m_kind == *b.m_kind && a.m_function == b.m_function;
    }

private:
    struct KeyTag {};
    struct UniqueTag {};

    template <class V>
    void StoreBytes(const V& value) {
        static_assert(sizeof(V) <= sizeof(m_function), "function identity does not fit");
        std::memcpy(m_function.data(), &value, sizeof(V));
    }

    Call m_call;
    const void* m_target = nullptr;
    const std::type_info* m_kind;
    std::array<unsigned char, 2 * sizeof(void*)> m_function{};
};

} // namespace Ostrel
