// What every OstrelEvent shares: the tabs service that tells the current tab, and the tab-disposed signal
// through which each event drops the handlers of a disposed tab.
#pragma once

#include <functional>
#include <memory>

#include "app/base/IDocBase.h"
#include "app/base/ITabsServiceBase.h"

namespace Ostrel {

class OstrelEventBase {
public:
    using TabDisposedCallback = std::function<void(const IDocBase& tab)>;

    struct TabDisposedSignal {
        // Adds a callback for the rest of the process; safe from any thread.
        void Subscribe(TabDisposedCallback callback) const;
    };
    // Raised with a tab's document as the first step of its disposal: `OstrelEvent<>::TabDisposed.Subscribe(...)`.
    static constexpr TabDisposedSignal TabDisposed{};

    // Calls every tab-disposed callback, in subscription order, with `tab`. Each event drops the tab's handlers.
    static void RaiseTabDisposed(const IDocBase& tab);

    // The tabs service whose selected tab is the current tab of every raise; held weakly.
    static void SetTabsService(std::weak_ptr<ITabsServiceBase> tabsService);
    static std::shared_ptr<ITabsServiceBase> TabsService();

protected:
    // The current tab's document, read at the moment of the call; null when there is none.
    static std::shared_ptr<IDocBase> CurrentTab();

    // A tab-disposed callback that lasts only as long as `owner`: events register their own through this,
    // so that a destroyed event and its handlers are not kept by the signal.
    static void SubscribeTabDisposed(std::weak_ptr<void> owner, TabDisposedCallback callback);
};

} // namespace Ostrel
