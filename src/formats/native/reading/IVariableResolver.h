#pragma once
#include <memory>

#include "gfx/SKColor.h"
#include "platform/base/Guid.h"

namespace Ostrel {
class ColorVariable;
}

namespace Ostrel::Formats {

// What the record readers need of a document's colour variables (its variable service), for elements that
// link to a variable by id.
class IVariableResolver {
public:
    virtual ~IVariableResolver() = default;
    // None for the empty id; otherwise the document's variable with that id, or, when it holds none, a new
    // placeholder variable (marked deleted, empty name, the given colour) that it keeps under that id, so
    // that every link to the id shares it. Safe from several readers at once.
    virtual std::shared_ptr<ColorVariable> TryGetOrMakeDead(const Guid& id, gfx::SKColor color) = 0;
};

} // namespace Ostrel::Formats
