#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/base/Guid.h"

namespace Ostrel::Vaz {

class ComponentLayer;
class IComponentsService;
class Layer;
class LayersBag;

// One pasted clipboard item: its layers and the components they use.
struct PastedItem {
    std::vector<std::shared_ptr<Layer>> Layers;
    std::vector<std::shared_ptr<ComponentLayer>> Components;
};

// Steps the paste and duplicate commands run after layers were copied into a document. Render thread.
class CopyPasteHelper {
public:
    CopyPasteHelper() = delete;

    // The document's components page; `created` is set when it had to be made now.
    using ComponentsPageSource = std::function<std::shared_ptr<Layer>(bool& created)>;

    // Brings the components the pasted items use onto the components page, each once (by object and by
    // component id) and only those the storage does not know yet, placed one after another. Returns them;
    // none leaves both outputs unset and makes no page.
    static std::vector<std::shared_ptr<ComponentLayer>> PasteComponents(const std::vector<PastedItem>& items,
                                                                        IComponentsService& storage,
                                                                        const ComponentsPageSource& pageSource,
                                                                        std::shared_ptr<Layer>& componentsPage,
                                                                        bool& created);

    // Gives every pasted layer (and every pasted component) an id no layer of the target document and no
    // other pasted layer holds: clashing ids are replaced, and the links inside the pasted trees that
    // named them (prototype flows, instances of nested components) follow. Returns the replaced ids, old
    // to new. Call before the layers are added to the document.
    static std::map<Guid, Guid> MakeIdsUnique(const std::vector<std::shared_ptr<Layer>>& pasted,
                                              const LayersBag& target, IComponentsService* storage);

    // After a paste into another document: the layer re-resolves its links.
    static void TransferData(Layer& layer);
};

} // namespace Ostrel::Vaz
