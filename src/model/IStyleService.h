#pragma once

#include <memory>
#include <optional>

#include "platform/base/Guid.h"
#include "style/Forward.h"

namespace Ostrel::Vaz {

class Layer;

// The document's style service as styled layers see it: the set of attached styled layers and the
// lookup of shared styles by id.
class IStyleService {
public:
    virtual ~IStyleService() = default;

    virtual void RegisterAttachedNode(Layer& layer) = 0;
    virtual void UnregisterAttachedNode(Layer& layer) = 0;
    // The document's current shared style with that id, or none; none for no id.
    virtual std::shared_ptr<SharedStyle> GetSharedStyleById(const std::optional<Guid>& id) = 0;
};

} // namespace Ostrel::Vaz
