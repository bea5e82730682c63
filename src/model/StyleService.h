#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "model/IStyleService.h"
#include "platform/base/Guid.h"
#include "style/Forward.h"
#include "style/SharedStylesTree.h"

namespace Ostrel::Vaz {

class Node;
class StyledLayer;

// The document's shared styles by id, the styled layers that follow each of them, and the operations that
// bring a shared style to those layers. Layers follow a style by keeping their own copy of it: only
// ApplySharedStyle and UpdateSharedStyle change them, never the style's events.
//
// Layers are held weakly (the tree owns them); the styles trees subscribe to the registered styles'
// renames until the service is destroyed. Render thread only.
class StyleService : public IStyleService {
public:
    StyleService() = default;
    StyleService(const StyleService&) = delete;
    StyleService& operator=(const StyleService&) = delete;
    ~StyleService() override;

    // ---- The document's shared styles
    // Registers the style under its id; false, and nothing changes, when the id is already registered.
    // A style that is not a library copy enters the tree of its kind (text styles: a TextStyle is present).
    bool RegisterSharedStyle(const std::shared_ptr<SharedStyle>& style);
    // Unregisters the style registered under style's id (when it is that very style) and takes it out of
    // its tree; false when it was not registered.
    bool UnregisterSharedStyle(const SharedStyle& style);
    // The registered style with that id; none for no id or an id not registered.
    std::shared_ptr<SharedStyle> GetSharedStyleById(const std::optional<Guid>& id) override;
    SharedStylesTree& LayerStylesTree() { return m_layerStylesTree; }
    SharedStylesTree& TextStylesTree() { return m_textStylesTree; }

    // ---- Layers attached to the document's tree, by the style they follow
    // Registers a styled layer under its link's style id (and, for an overridden link, also under the
    // replaced style's id); other layers and links without a style are ignored.
    void RegisterAttachedNode(Layer& layer) override;
    // Takes the layer out of the sets of its current link's ids; sets left empty are dropped.
    void UnregisterAttachedNode(Layer& layer) override;
    // The live layers registered under the style's id, in registration order.
    std::vector<std::shared_ptr<StyledLayer>> GetAttachedNodes(const SharedStyle& style) const;

    // ---- Operations
    // Copies the shared style of the layer's link into the layer's own style and redraws it; false, and
    // nothing changes, when the link has no style.
    bool ApplySharedStyle(StyledLayer& layer);
    // ApplySharedStyle for each layer; the number of layers a style was applied to.
    int ApplySharedStyle(const std::vector<std::shared_ptr<StyledLayer>>& layers);
    // The change of a shared style's look: runs change on the style, advances its Version by one, raises
    // Updated, applies the style to every layer attached under its id and reports each of them to the
    // components service so that the instances holding them are rebuilt. Returns the number of layers.
    int UpdateSharedStyle(SharedStyle& style, const std::function<void(SharedStyle&)>& change);
    // An instance's style override on one of its layers: when the document has the style with that id,
    // the layer's link becomes an overridden link that follows it (remembering the style the layer
    // followed before) and the style is applied. False, and nothing changes, when the style is unknown.
    bool OverrideSharedStyle(StyledLayer& layer, const std::optional<Guid>& styleId);
    // Deletes the style from the document: unregisters it and gives the layers that followed it the
    // empty link, keeping their own style. Layers inside instances are left to their instance's
    // overrides. False when the style was not registered.
    bool DeleteSharedStyle(const SharedStyle& style);

private:
    struct Attached {
        const Layer* key;
        std::weak_ptr<Node> layer;
    };
    struct Registered {
        std::shared_ptr<SharedStyle> style;
        SharedStylesTree* tree; // none for a library copy
    };

    void Attach(const Guid& id, Layer& layer);
    void Detach(const std::optional<Guid>& id, const Layer& layer);

    std::unordered_map<Guid, Registered> m_styles;
    std::unordered_map<Guid, std::vector<Attached>> m_attached;
    SharedStylesTree m_layerStylesTree;
    SharedStylesTree m_textStylesTree;
};

} // namespace Ostrel::Vaz
