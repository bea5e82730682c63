#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "model/Layer.h"
#include "model/LayersBag.h"
#include "platform/base/Exceptions.h"
#include "undo/IUndoDoc.h"

namespace Ostrel::Undo {

// The registered layer with the id, or null.
std::shared_ptr<Vaz::Layer> FindLayer(IUndoDoc& doc, const Guid& id);

// The registered layer with the id as a T: KeyNotFoundException for an unknown id, InvalidCastException for a
// layer of another kind.
template <class T = Vaz::Layer>
std::shared_ptr<T> GetLayer(IUndoDoc& doc, const Guid& id) {
    auto layer = FindLayer(doc, id);
    if (!layer) throw KeyNotFoundException("Layer " + id.ToString() + " not found");
    auto typed = std::dynamic_pointer_cast<T>(layer);
    if (!typed) throw InvalidCastException("Layer " + id.ToString() + " is not a " + typeid(T).name());
    return typed;
}

} // namespace Ostrel::Undo
