#pragma once

#include <memory>

#include "model/IRenderServiceBase.h"

namespace Ostrel::Rendering {

class ViewPort;

// The document's renderer as the areas above the renderer see it: the model's view of it plus the canvas
// view port. Code holding only the model's interface reaches this one with a dynamic_cast.
class IRenderService : public Vaz::IRenderServiceBase {
public:
    // The canvas view port. The service replaces it when the canvas changes size, so read it at use.
    virtual std::shared_ptr<Rendering::ViewPort> ViewPort() const = 0;
    // The canvas view port's visible area; empty while there is none.
    gfx::SKRect VisibleArea() const override;
};

} // namespace Ostrel::Rendering
