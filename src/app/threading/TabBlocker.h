#pragma once

#include <memory>

#include "app/base/IDocBase.h"
#include "app/threading/BlockToken.h"
#include "platform/ui/contracts/INotifyPropertyChanged.h"

namespace Ostrel {

class ITabSelectionService;

// A busy state whose holds may belong to one document tab: it counts as blocked for holds without a tab
// and for holds of the tab selected now. Raises "IsBlocked" after every block, every release and every
// change of the selected tab, whether or not the value changed. UI thread only.
class TabBlocker final : public INotifyPropertyChanged {
public:
    using BlockToken = Ostrel::BlockToken;

    // Resolves the tabs service (ITabSelectionService) from the global container and follows its tab
    // selection until Dispose.
    TabBlocker();
    ~TabBlocker() override;
    TabBlocker(const TabBlocker&) = delete;
    TabBlocker& operator=(const TabBlocker&) = delete;

    // Stops following the tab selection. A second call does nothing.
    void Dispose();

    // A hold for the tab of `tab` (the document), or, when null, a hold that counts in every tab.
    BlockToken Block(const std::shared_ptr<IDocBase>& tab = nullptr);

    bool IsBlocked() const;

    PropertyChangedEvent& PropertyChanged() override { return m_propertyChanged; }

private:
    class State;

    void OnSelectedTabChanged();
    void RaiseChanged();

    std::shared_ptr<ITabSelectionService> m_tabs;
    std::shared_ptr<State> m_state;
    PropertyChangedEvent m_propertyChanged;
    bool m_subscribed = false;
};

} // namespace Ostrel
