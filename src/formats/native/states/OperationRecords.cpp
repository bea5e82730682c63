#include "formats/native/states/OperationRecords.h"

#include "formats/native/reading/VuruReader.h"
#include "formats/native/states/StateRecordKinds.h"
#include "formats/native/states/StateRecords.h"
#include "formats/native/writing/VuruWriter.h"
#include "platform/json/JsonWriter.h"

namespace Ostrel::Formats {

namespace {

using N = EncodedName;

// A fresh reader stands before the first token; a record reader inside a larger read stands on the "{".
void EnterObject(VuruReader& r) {
    if (r.TokenType() == JsonTokenType::None) r.StreamReader().Read();
    r.ExpectStartObject();
}

UndoBase::OperationType OperationTypeOf(VuruReader& r) {
    if (r.TokenType() != JsonTokenType::Number) throw FormatException("\"op\" is not a number");
    return static_cast<UndoBase::OperationType>(static_cast<std::uint16_t>(r.GetInt32()));
}

} // namespace

void WriteViewState(VuruWriter& w, const UndoBase::OperationViewState& view) {
    const auto& area = view.VisibleArea;
    w.StartArray(N::View);
    w.WriteId(N::Empty, view.PageId);
    w.WriteFloat(N::Empty, area.Left());
    w.WriteFloat(N::Empty, area.Top());
    w.WriteFloat(N::Empty, area.Right() - area.Left());
    w.WriteFloat(N::Empty, area.Bottom() - area.Top());
    w.EndArray();
}

void WriteComponentEditorStates(VuruWriter& w, const std::vector<UndoBase::ComponentEditorState>& states) {
    w.StartArray(N::ComponentEditor);
    for (const auto& state : states) {
        w.StartObject();
        w.WriteGuidArray(N::InstanceTargetIds, state.InstanceTargetIds);
        w.WriteId(N::TopParentInstance, state.TopParentInstance);
        w.EndObject();
    }
    w.EndArray();
}

void WriteUndoOperation(VuruWriter& w, const UndoBase::UndoOperation& operation) {
    w.StartObject();
    w.WriteInt(N::Op, static_cast<std::int64_t>(operation.Type));
    WriteUndoState(w, N::Start, operation.Start);
    WriteUndoState(w, N::Final, operation.Final);
    if (operation.View) WriteViewState(w, *operation.View);
    if (operation.ComponentEditor) WriteComponentEditorStates(w, *operation.ComponentEditor);
    w.EndObject();
}

void WriteCloudChange(VuruWriter& w, const CloudChange& change) {
    w.StartObject();
    w.WriteInt(N::Op, static_cast<std::int64_t>(change.OperationType));
    WriteUndoState(w, N::State, change.States);
    if (change.ComponentEditorState) {
        w.StartObject(N::ComponentEditor);
        w.WriteId(N::Id, change.ComponentEditorState->ComponentId);
        w.WritePoint(N::Pos, change.ComponentEditorState->Position);
        w.EndObject();
    }
    w.EndObject();
}

UndoBase::OperationViewState ReadViewState(VuruReader& r) {
    r.ExpectStartArray();
    UndoBase::OperationViewState view;
    float values[4] = {};
    int count = 0;
    while (r.ArrayRead()) {
        if (count == 0)
            view.PageId = r.ReadGuid();
        else if (count <= 4)
            values[count - 1] = r.GetSingle();
        else
            throw FormatException("\"view\" holds more than five values");
        ++count;
    }
    if (count != 5) throw FormatException("\"view\" holds fewer than five values");
    view.VisibleArea = gfx::SKRect{values[0], values[1], values[0] + values[2], values[1] + values[3]};
    return view;
}

std::vector<UndoBase::ComponentEditorState> ReadComponentEditorStates(VuruReader& r) {
    r.ExpectStartArray();
    std::vector<UndoBase::ComponentEditorState> states;
    while (r.ArrayRead()) {
        CheckRecordElements(states.size() + 1, "component editor levels");
        r.ExpectStartObject();
        UndoBase::ComponentEditorState state;
        ReadStateFields(r, [&](std::string_view name) {
            if (name == "instanceTargetIds")
                state.InstanceTargetIds = ReadBoundedIdArray(r, "instanceTargetIds");
            else if (name == "topParentInstance")
                state.TopParentInstance = r.ReadGuid();
            else
                return false;
            return true;
        });
        states.push_back(std::move(state));
    }
    return states;
}

ComponentPosition ReadComponentPosition(VuruReader& r) {
    r.ExpectStartObject();
    ComponentPosition position;
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id") {
            position.ComponentId = r.ReadGuid();
        } else if (name == "pos") {
            auto point = r.ReadVector2();
            position.Position = gfx::SKPoint{point.X, point.Y};
        } else {
            return false;
        }
        return true;
    });
    return position;
}

UndoBase::UndoOperation ReadUndoOperation(VuruReader& r) {
    EnterObject(r);
    UndoBase::UndoOperation operation;
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "op")
            operation.Type = OperationTypeOf(r);
        else if (name == "start")
            ReadStates(r, operation.Start);
        else if (name == "final")
            ReadStates(r, operation.Final);
        else if (name == "view")
            operation.View = ReadViewState(r);
        else if (name == "componentEditor")
            operation.ComponentEditor =
                std::make_shared<const std::vector<UndoBase::ComponentEditorState>>(ReadComponentEditorStates(r));
        else
            return false;
        return true;
    });
    return operation;
}

CloudChange ReadCloudChange(VuruReader& r) {
    EnterObject(r);
    CloudChange change;
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "op")
            change.OperationType = OperationTypeOf(r);
        else if (name == "state")
            ReadStates(r, change.States);
        else if (name == "componentEditor")
            change.ComponentEditorState = ReadComponentPosition(r);
        else
            return false;
        return true;
    });
    return change;
}

} // namespace Ostrel::Formats
