#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "undo/StateHandlerBase.h"

namespace Ostrel::Undo {

using HandlerTable = std::unordered_map<std::type_index, std::unique_ptr<IStateHandler>>;

template <class Handler, class Record>
void AddHandler(HandlerTable& table, IUndoDoc& doc) {
    table.emplace(std::type_index(typeid(Record)), std::make_unique<Handler>(doc));
}

// Each state family adds its handlers.
void AddTreeHandlers(HandlerTable& table, IUndoDoc& doc);
void AddPostActionHandlers(HandlerTable& table, IUndoDoc& doc);
void AddStyleHandlers(HandlerTable& table, IUndoDoc& doc);
void AddMaskHandlers(HandlerTable& table, IUndoDoc& doc);
void AddGeometryHandlers(HandlerTable& table, IUndoDoc& doc);
void AddComponentHandlers(HandlerTable& table, IUndoDoc& doc);
void AddLayerHandlers(HandlerTable& table, IUndoDoc& doc);
void AddPrototypeHandlers(HandlerTable& table, IUndoDoc& doc);
void AddLibraryComponentHandlers(HandlerTable& table, IUndoDoc& doc);
void AddLayoutHandlers(HandlerTable& table, IUndoDoc& doc);
void AddTextHandlers(HandlerTable& table, IUndoDoc& doc);

} // namespace Ostrel::Undo
