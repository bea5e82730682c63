#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "app/base/Pool.h"

namespace Ostrel::Vaz {

// The depth-first, pre-order engine behind the lazy tree walks (layers, overlay nodes): an explicit stack
// taken from the shared pool, children pushed in index order so the top-most sibling comes out first. A
// node's children are read when the walk moves on from it, so a consumer may still change them after the
// node was handed out. TChildren::ForEach(node, push) hands over a node's children of the walked kind, in
// index order. Render thread, like the trees it walks.
template <class TNode, class TChildren>
class TreeWalker {
public:
    using NodePtr = std::shared_ptr<TNode>;
    using Stack = std::vector<NodePtr>;

    // What to do with a popped node: hand it out, and/or push its (admitted) children.
    struct Visit {
        bool Yield = true;
        bool Enter = true;
    };
    using VisitFn = std::function<Visit(TNode&)>;
    // Whether a node is pushed at all (a node that fails is neither handed out nor entered).
    using AdmitFn = std::function<bool(TNode&)>;

    // An empty walker that yields nothing.
    TreeWalker() = default;
    // Roots are pushed in sequence order (so the last root comes out first); admit, when given, filters
    // roots and children alike; visit, when given, decides per node (default: yield and enter).
    TreeWalker(const std::vector<NodePtr>& roots, AdmitFn admit, VisitFn visit)
        : m_stack(Pool<Stack>::Get()), m_admit(std::move(admit)), m_visit(std::move(visit)) {
        m_stack->clear();
        for (const auto& root : roots) Push(root);
    }
    TreeWalker(TreeWalker&& other) noexcept = default;
    TreeWalker& operator=(TreeWalker&& other) noexcept {
        if (this != &other) {
            Release();
            m_stack = std::move(other.m_stack);
            m_pending = std::move(other.m_pending);
            m_admit = std::move(other.m_admit);
            m_visit = std::move(other.m_visit);
        }
        return *this;
    }
    TreeWalker(const TreeWalker&) = delete;
    TreeWalker& operator=(const TreeWalker&) = delete;
    // An abandoned walk gives its (emptied) stack back as well.
    ~TreeWalker() { Release(); }

    // The next node to hand out, or null when the walk is over (the stack then goes back to the pool).
    NodePtr Next() {
        if (!m_stack) return nullptr;
        if (m_pending) {
            NodePtr pending = std::move(m_pending);
            m_pending.reset();
            PushChildren(*pending);
        }
        while (!m_stack->empty()) {
            NodePtr node = std::move(m_stack->back());
            m_stack->pop_back();
            Visit visit = m_visit ? m_visit(*node) : Visit{};
            if (visit.Yield) {
                if (visit.Enter) m_pending = node;
                return node;
            }
            if (visit.Enter) PushChildren(*node);
        }
        Release();
        return nullptr;
    }

private:
    void Push(const NodePtr& node) {
        if (node && (!m_admit || m_admit(*node))) m_stack->push_back(node);
    }
    void PushChildren(TNode& node) {
        TChildren::ForEach(node, [this](const NodePtr& child) { Push(child); });
    }
    void Release() {
        m_pending.reset();
        if (!m_stack) return;
        m_stack->clear();
        Pool<Stack>::Return(std::move(m_stack));
    }

    std::unique_ptr<Stack> m_stack;
    NodePtr m_pending; // handed out, children not read yet
    AdmitFn m_admit;
    VisitFn m_visit;
};

// A lazy sequence of the nodes of a walk that are a T (and pass an optional filter). Nothing is walked
// until the sequence is enumerated; each enumeration (each begin()) is an independent walk with its own
// stack. The iterator is move-only; use it with range-for or ToVector().
template <class TWalker, class T>
class TreeSequence {
public:
    using Factory = std::function<TWalker()>;
    using Filter = std::function<bool(T&)>;

    class Sentinel {};

    class Iterator {
    public:
        using value_type = std::shared_ptr<T>;
        using difference_type = std::ptrdiff_t;

        Iterator(TWalker walker, Filter filter) : m_walker(std::move(walker)), m_filter(std::move(filter)) {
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
            while (auto node = m_walker.Next()) {
                T* typed = dynamic_cast<T*>(node.get());
                if (!typed || (m_filter && !m_filter(*typed))) continue;
                m_current = std::shared_ptr<T>(std::move(node), typed);
                return;
            }
        }

        TWalker m_walker;
        Filter m_filter;
        std::shared_ptr<T> m_current;
    };

    explicit TreeSequence(Factory factory, Filter filter = {})
        : m_factory(std::move(factory)), m_filter(std::move(filter)) {}

    Iterator begin() const { return Iterator(m_factory(), m_filter); }
    Sentinel end() const { return {}; }

    // Runs the walk to its end.
    std::vector<std::shared_ptr<T>> ToVector() const {
        std::vector<std::shared_ptr<T>> result;
        for (auto it = begin(); !(it == end()); ++it) result.push_back(*it);
        return result;
    }

private:
    Factory m_factory;
    Filter m_filter;
};

} // namespace Ostrel::Vaz
