#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/base/IDoc.h"
#include "platform/ui/contracts/INotifyPropertyChanged.h"

namespace Ostrel {

class ITabSelectionService;

// A busy state whose holds may belong to one document tab: it counts as blocked for holds without a tab
// and for holds of the tab selected now. Raises "IsBlocked" after every block, every release and every
// change of the selected tab, whether or not the value changed. UI thread only.
class TabBlocker final : public INotifyPropertyChanged {
    struct State;

public:
    // One hold. Dispose (or destruction) releases it, once; a token whose blocker is gone releases
    // nothing. Move-only, one owner.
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
        friend class TabBlocker;
        BlockToken(std::weak_ptr<State> state, std::weak_ptr<IDoc> tab, bool hasTab)
            : m_state(std::move(state)), m_tab(std::move(tab)), m_hasTab(hasTab) {}

        std::weak_ptr<State> m_state;
        std::weak_ptr<IDoc> m_tab;
        bool m_hasTab = false;
    };

    // Resolves the tabs service (ITabSelectionService) from the global container and follows its tab
    // selection until Dispose.
    TabBlocker();
    ~TabBlocker() override;
    TabBlocker(const TabBlocker&) = delete;
    TabBlocker& operator=(const TabBlocker&) = delete;

    // Stops following the tab selection. A second call does nothing.
    void Dispose();

    // A hold for the tab of `tab` (the document), or, when null, a hold that counts in every tab.
    BlockToken Block(const std::shared_ptr<IDoc>& tab = nullptr);

    bool IsBlocked() const;

    PropertyChangedEvent& PropertyChanged() override { return m_propertyChanged; }

private:
    struct Hold {
        std::weak_ptr<IDoc> tab; // identity only: never keeps a document alive
        bool hasTab = false;
    };
    struct State {
        TabBlocker* owner;
        std::optional<std::vector<Hold>> holds; // made on the first hold
    };

    void OnSelectedTabChanged();
    void RaiseChanged();

    std::shared_ptr<ITabSelectionService> m_tabs;
    std::shared_ptr<State> m_state;
    PropertyChangedEvent m_propertyChanged;
    bool m_subscribed = false;
};

} // namespace Ostrel
