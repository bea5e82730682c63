// What the base layer needs of the tabs service: the document of the selected tab.
#pragma once

#include <memory>

namespace Ostrel {

class IDocBase;

class ITabsServiceBase {
public:
    virtual ~ITabsServiceBase() = default;

    // The document of the selected tab; null when no tab is selected or its token holds no document yet.
    // Read at the moment of each call, from any thread.
    virtual std::shared_ptr<IDocBase> SelectedTabDoc() const = 0;
};

} // namespace Ostrel
