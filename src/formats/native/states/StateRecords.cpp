#include "formats/native/states/StateRecords.h"

#include <unordered_map>

#include "formats/native/states/StateRecordKinds.h"
#include "platform/json/JsonWriter.h"

namespace Ostrel::Formats {

namespace {

// The kinds that only reach a history from an imported legacy one: their stored form is "_t" alone and they
// are refused on reading.
constexpr StateName kNeverStored[] = {
    StateName::ArtboardPresetInfo,
    StateName::NodeClearUserInfo,
    StateName::NodeSetUserInfo,
    StateName::FlipHorizontal,
    StateName::FlipVertical,
    StateName::CreatePrototypingLink,
    StateName::DeletePrototypingLink,
    StateName::ImportComponent,
    StateName::ChangePath,
    StateName::Swatches,
    StateName::NodeUserInfo,
    StateName::NodeRenderTransform,
    StateName::NodeGridColor,
    StateName::NodeGrid,
    StateName::LayoutColor,
    StateName::NodeLayout,
    StateName::NodeGuidelines,
    StateName::PathVertices,
    StateName::ComponentType,
    StateName::NodeExportOptions,
    StateName::ProjectExportOptions,
    StateName::EditPathVertex,
};

struct StateDispatch {
    StateKindTable Kinds;
    std::unordered_map<std::type_index, const StateRecordKind*> ByType;
    // Every one of the 158 names: its kind entry, or null for a name without a reader here.
    std::unordered_map<std::string_view, const StateRecordKind*> ByName;
    std::unordered_map<std::string_view, bool> NeverStored;

    StateDispatch() {
        AddTreeStateKinds(Kinds);
        AddLayerStateKinds(Kinds);
        AddStyleStateKinds(Kinds);
        AddComponentStateKinds(Kinds);
        AddPostActionStateKinds(Kinds);
        AddLayoutStateKinds(Kinds);
        AddTextStateKinds(Kinds);
        for (const auto& kind : Kinds) {
            ByType.emplace(kind.Type, &kind);
            if (kind.Read) ByName.emplace(EncodedText(kind.Name), &kind);
        }
        for (auto name : kNeverStored) NeverStored.emplace(EncodedText(name), true);
    }
};

// Built once on first use; C++ makes the first use from two threads safe.
const StateDispatch& Dispatch() {
    static const StateDispatch dispatch;
    return dispatch;
}

const StateRecordKind& KindOfName(std::string_view name) {
    const auto& dispatch = Dispatch();
    if (auto found = dispatch.ByName.find(name); found != dispatch.ByName.end()) return *found->second;
    if (dispatch.NeverStored.contains(name))
        throw NotSupportedException("state kind \"" + std::string(name) + "\" is not read from stored histories");
    throw FormatException("unknown state kind \"" + std::string(name) + "\"");
}

void ReadStatesAt(StateReadContext& context, UndoBase::StateList& list) {
    auto& r = context.R;
    if (context.Depth > StateReadLimits::MaxNesting)
        throw FormatException("state lists nest deeper than " + std::to_string(StateReadLimits::MaxNesting));
    r.ExpectStartArray();
    std::size_t count = 0;
    while (r.ArrayRead()) {
        r.ExpectStartObject();
        if (++count > StateReadLimits::MaxStatesPerList)
            throw FormatException("state list holds more than " + std::to_string(StateReadLimits::MaxStatesPerList) +
                                  " records");
        bool read = false;
        while (r.Read()) {
            auto name = r.ReadNameValue();
            if (name != "_t") {
                r.SkipProperty();
                continue;
            }
            if (r.TokenType() != JsonTokenType::String) throw FormatException("state kind \"_t\" is not a string");
            const auto& kind = KindOfName(r.ReadTypeToken());
            StateReadContext inner{r, context.Depth};
            auto state = kind.Read(inner);
            if (!state) throw FormatException("state record \"" + std::string(EncodedText(kind.Name)) + "\" is empty");
            list.push_back(std::move(state));
            read = true;
            break;
        }
        if (!read) throw FormatException("state record without \"_t\"");
    }
}

} // namespace

std::vector<Guid> ReadBoundedIdArray(VuruReader& r, std::string_view what) {
    r.ExpectStartArray();
    std::vector<Guid> ids;
    while (r.ArrayRead()) {
        CheckRecordElements(ids.size() + 1, what);
        ids.push_back(r.ReadGuid());
    }
    return ids;
}

void WriteAnyState(VuruWriter& w, const UndoBase::IState& state) {
    const auto& dispatch = Dispatch();
    auto found = dispatch.ByType.find(std::type_index(typeid(state)));
    if (found == dispatch.ByType.end()) throw ArgumentOutOfRangeException("state");
    w.WriteTypeField(found->second->Name);
    found->second->Write(w, state);
}

void WriteStateList(VuruWriter& w, const UndoBase::StateList& states) {
    w.StartArray();
    for (const auto& state : states) {
        if (!state) throw ArgumentNullException("state");
        w.StartObject();
        WriteAnyState(w, *state);
        w.EndObject();
    }
    w.EndArray();
}

void WriteUndoState(VuruWriter& w, EncodedName name, const UndoBase::StateList& states) {
    w.WriteName(name);
    WriteStateList(w, states);
}

void ReadStates(VuruReader& r, UndoBase::StateList& list) {
    StateReadContext context{r, 0};
    ReadStatesAt(context, list);
}

// Nested lists ("actions") keep counting the depth.
void ReadNestedStates(StateReadContext& context, UndoBase::StateList& list) {
    StateReadContext inner{context.R, context.Depth + 1};
    ReadStatesAt(inner, list);
}

} // namespace Ostrel::Formats
