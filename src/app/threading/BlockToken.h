#pragma once

#include <memory>

namespace Ostrel {

class IDocBase;

namespace detail {

// The state a blocker shares with its tokens. The blocker owns it; tokens hold it weakly and keep it
// alive only while they release through it.
class BlockState {
public:
    virtual ~BlockState() = default;
    // Releases one hold of `tab` (hasTab false: a hold without a tab). Releases nothing once the blocker
    // is gone.
    virtual void Release(const std::weak_ptr<IDocBase>& tab, bool hasTab) = 0;
};

} // namespace detail

// One hold on a Blocker or a TabBlocker. Dispose (or destruction) releases it, once; a token whose blocker
// is gone releases nothing. Move-only, one owner.
class [[nodiscard]] BlockToken {
public:
    BlockToken() = default;
    BlockToken(BlockToken&& other) noexcept;
    BlockToken& operator=(BlockToken&& other) noexcept;
    BlockToken(const BlockToken&) = delete;
    BlockToken& operator=(const BlockToken&) = delete;
    ~BlockToken() { Dispose(); }

    void Dispose();

private:
    friend class Blocker;
    friend class TabBlocker;
    BlockToken(std::weak_ptr<detail::BlockState> state, std::weak_ptr<IDocBase> tab, bool hasTab)
        : m_state(std::move(state)), m_tab(std::move(tab)), m_hasTab(hasTab) {}

    std::weak_ptr<detail::BlockState> m_state;
    std::weak_ptr<IDocBase> m_tab; // identity only: never keeps a document alive
    bool m_hasTab = false;
};

} // namespace Ostrel
