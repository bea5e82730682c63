#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "model/LayerWalker.h"

namespace Ostrel::Vaz {

// A lazy sequence of the layers of a walk that are a T (and pass an optional filter). Nothing is walked
// until the sequence is enumerated; each enumeration (each begin()) is an independent walk with its own
// stack. The iterator is move-only; use it with range-for or ToVector().
template <class T>
class LayerSequence {
public:
    using Factory = std::function<LayerWalker()>;
    using Filter = std::function<bool(T&)>;

    class Sentinel {};

    class Iterator {
    public:
        using value_type = std::shared_ptr<T>;
        using difference_type = std::ptrdiff_t;

        Iterator(LayerWalker walker, Filter filter) : m_walker(std::move(walker)), m_filter(std::move(filter)) {
            Advance();
        }
        const std::shared_ptr<T>& operator*() const { return m_current; }
        Iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        friend bool operator==(const Iterator& it, Sentinel) { return it.m_current == nullptr; }

    private:
        void Advance() {
            m_current.reset();
            while (auto layer = m_walker.Next()) {
                T* typed = dynamic_cast<T*>(layer.get());
                if (!typed || (m_filter && !m_filter(*typed)))
                    continue;
                m_current = std::shared_ptr<T>(std::move(layer), typed);
                return;
            }
        }

        LayerWalker m_walker;
        Filter m_filter;
        std::shared_ptr<T> m_current;
    };

    explicit LayerSequence(Factory factory, Filter filter = {})
        : m_factory(std::move(factory)), m_filter(std::move(filter)) {}

    Iterator begin() const { return Iterator(m_factory(), m_filter); }
    Sentinel end() const { return {}; }

    // Runs the walk to its end.
    std::vector<std::shared_ptr<T>> ToVector() const {
        std::vector<std::shared_ptr<T>> result;
        for (auto it = begin(); !(it == end()); ++it)
            result.push_back(*it);
        return result;
    }

private:
    Factory m_factory;
    Filter m_filter;
};

} // namespace Ostrel::Vaz
