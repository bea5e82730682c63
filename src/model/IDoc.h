#pragma once

#include "app/base/IDocBase.h"

namespace Ostrel {
class Blocker;
}

namespace Ostrel::Vaz {

class DocumentLayer;
class IComponentsService;
class ILayoutService;
class IPrototypingService;
class IRenderServiceBase;
class IStyleService;
class LayersBag;

// The document as its layers see it: the per-document services they reach. The document root of a
// tab implements it. A service that the document does not have is null.
class IDoc : public Ostrel::IDocBase {
public:
    virtual ILayoutService* LayoutService() = 0;
    virtual IRenderServiceBase* RenderService() = 0;
    virtual IComponentsService* ComponentsService() = 0;
    virtual IPrototypingService* PrototypingService() = 0;
    // The registry of the document's attached layers.
    virtual Vaz::LayersBag& LayersBag() = 0;
    // Held while the document is built or changed in bulk: layers request no redraw then.
    virtual Blocker& Loading() = 0;
    // The shared styles and the styled layers that follow them; none when the document keeps none.
    virtual IStyleService* StyleService() { return nullptr; }
    // The document root with the settings of the whole document (nudge steps, busy states, colour space);
    // none for a document that is not a DocumentLayer.
    virtual DocumentLayer* Root() { return nullptr; }
};

} // namespace Ostrel::Vaz
