#pragma once

#include <memory>

namespace Ostrel::Vaz {

class PageLayer;

// The page a document shows. The document's navigation service implements it.
class INavigationService {
public:
    virtual ~INavigationService() = default;
    virtual std::shared_ptr<PageLayer> SelectedPage() const = 0;
};

} // namespace Ostrel::Vaz
