#pragma once

#include <memory>
#include <vector>

#include "gfx/Forward.h"
#include "model/Selection.h"
#include "undo/base/UndoOperation.h"

namespace Ostrel::Vaz {
class DocumentLayer;
class Layer;
class PageLayer;
} // namespace Ostrel::Vaz

namespace Ostrel::Undo {

class OperationService;
class UndoService;

// The open document as the undo model and the commands see it: its layer tree and the per-document
// services they reach (navigation, selection, viewport, editors). The document root of a tab implements
// it and owns its undo and operation services. Render thread only.
class IUndoDoc {
public:
    virtual ~IUndoDoc() = default;

    virtual Vaz::DocumentLayer& DocumentRoot() = 0;
    virtual Undo::UndoService& UndoService() = 0;
    virtual Undo::OperationService& OperationService() = 0;

    // ---- Navigation
    // The page shown, or null.
    virtual std::shared_ptr<Vaz::PageLayer> SelectedPage() = 0;
    virtual void SetSelectedPage(const std::shared_ptr<Vaz::PageLayer>& page) = 0;

    // ---- Selection
    // The selected layers in selection order.
    virtual std::vector<std::shared_ptr<Vaz::Layer>> SelectedLayers() = 0;
    // Replaces the selection; an empty list clears it.
    virtual void Select(const std::vector<std::shared_ptr<Vaz::Layer>>& layers) = 0;

    // ---- Viewport
    // The visible canvas area in document coordinates.
    virtual gfx::SKRect VisibleArea() = 0;
    // Zooms and pans the canvas so that area fills it (withMargins: the viewport's fit margins).
    virtual void ZoomToArea(const gfx::SKRect& area, bool withMargins) = 0;

    // ---- Editors
    // A document is not editing while the mode is at most LineEditor.
    virtual Vaz::CanvasEditMode EditMode() { return Vaz::CanvasEditMode::None; }
    virtual bool InPrototypePlayer() { return false; }
    // The component-editing stack while a component is edited, else null.
    virtual std::shared_ptr<const std::vector<UndoBase::ComponentEditorState>> ComponentEditorStack() {
        return nullptr;
    }
    // Restores the component-editing context of an operation (backward: it is being undone).
    virtual void ApplyEditorsState(const UndoBase::UndoOperation&, bool /*backward*/) {}
    // Opens the editor on the layer; false when it has none.
    virtual bool TryEditLayer(const std::shared_ptr<Vaz::Layer>&) { return false; }

    // ---- Document kind
    // A cloud document that is not a read-only version: failures while applying states are logged and
    // swallowed instead of reaching the caller.
    virtual bool IsCloudEditable() { return false; }
    virtual bool IsViewOnly() { return false; }
    virtual bool IsExportOnly() { return false; }
    virtual bool IsDisposed() { return false; }
};

} // namespace Ostrel::Undo
