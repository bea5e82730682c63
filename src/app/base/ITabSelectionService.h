// What tab-aware base services need of the tabs service: the selected tab's document and a notice when
// the selection changes. The tabs service registers itself for this interface as well.
#pragma once

#include "app/base/ITabsServiceBase.h"
#include "app/base/OstrelEventFwd.h"

namespace Ostrel {

class ITabSelectionService : public ITabsServiceBase {
public:
    // Raised for all tabs (InvokeForAllTabs) after the selected tab changed to a different one.
    virtual OstrelEvent<>& SelectedTabChanged() = 0;
};

} // namespace Ostrel
