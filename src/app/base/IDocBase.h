// The document of one open tab, as the base layer sees it: an identity that child containers and
// tab-scoped event handlers are keyed by. The document root implements it with its own members.
#pragma once

namespace Ostrel {

class IDocBase {
public:
    virtual ~IDocBase() = default;
};

} // namespace Ostrel
