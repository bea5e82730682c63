#pragma once
#include <memory>
#include <optional>

#include "gfx/SKPoint.h"
#include "undo/base/UndoOperation.h"

namespace Ostrel::Formats {

class VuruReader;
class VuruWriter;

// Where a component was being edited when a change was made: the component and the editor's position.
struct ComponentPosition {
    Guid ComponentId;
    gfx::SKPoint Position{0, 0};

    bool operator==(const ComponentPosition&) const = default;
};

// One edit as it travels to the other participants of a cloud document.
struct CloudChange {
    UndoBase::OperationType OperationType = UndoBase::OperationType::Unknown;
    UndoBase::StateList States;
    std::optional<Formats::ComponentPosition> ComponentEditorState;
};

// {"op": type, "start": [...], "final": [...], "view": [page, x, y, width, height], "componentEditor": [...]}:
// "view" and "componentEditor" only when present.
void WriteUndoOperation(VuruWriter& w, const UndoBase::UndoOperation& operation);
// {"op": type, "state": [...], "componentEditor": {"id": ..., "pos": [x, y]}}.
void WriteCloudChange(VuruWriter& w, const CloudChange& change);
void WriteViewState(VuruWriter& w, const UndoBase::OperationViewState& view);
void WriteComponentEditorStates(VuruWriter& w, const std::vector<UndoBase::ComponentEditorState>& states);

// Each starts on the object's "{" (or before it, on a fresh reader) and ends on its "}". "op" keeps its low 16
// bits; a repeated "start", "final" or "state" appends. The state lists are read by ReadStates, with its
// errors.
UndoBase::UndoOperation ReadUndoOperation(VuruReader& r);
CloudChange ReadCloudChange(VuruReader& r);
// The reader on the value.
UndoBase::OperationViewState ReadViewState(VuruReader& r);
std::vector<UndoBase::ComponentEditorState> ReadComponentEditorStates(VuruReader& r);
ComponentPosition ReadComponentPosition(VuruReader& r);

} // namespace Ostrel::Formats
