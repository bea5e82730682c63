// The post-action records: what the editor does once an operation's states are applied.
#include "formats/native/states/StateRecordKinds.h"
#include "undo/PostActionStates.h"

namespace Ostrel::Formats {

namespace {

using N = EncodedName;
using UndoBase::StatePtr;
using namespace Undo;

// "ids" only when there is at least one entry.
void WriteSelectionState(VuruWriter& w, const SelectionState& s) {
    if (s.Ids.empty()) return;
    w.StartArray(N::Ids);
    for (const auto& path : s.Ids) w.WriteGuidArray(N::Empty, path);
    w.EndArray();
}
StatePtr ReadSelectionState(StateReadContext& c) {
    auto& r = c.R;
    std::vector<IdPath> ids;
    ReadStateFields(r, [&](std::string_view name) {
        if (name != "ids") return false;
        ids.clear();
        r.ExpectStartArray();
        std::size_t total = 0;
        while (r.ArrayRead()) {
            CheckRecordElements(ids.size() + 1, "selection paths");
            ids.push_back(ReadBoundedIdArray(r, "ids"));
            total += ids.back().size();
            CheckRecordElements(total, "ids");
        }
        return true;
    });
    return std::make_shared<const SelectionState>(std::move(ids));
}

template <class State>
void WriteIdListState(VuruWriter& w, const State& s) {
    if (!s.Ids.empty()) w.WriteGuidArray(N::Ids, s.Ids);
}
template <class State>
StatePtr ReadIdListState(StateReadContext& c) {
    auto& r = c.R;
    IdList ids;
    ReadStateFields(r, [&](std::string_view name) {
        if (name != "ids") return false;
        ids = ReadBoundedIdArray(r, "ids");
        return true;
    });
    return std::make_shared<const State>(std::move(ids));
}

void WriteEnterEditState(VuruWriter&, const EnterEditState&) {}
StatePtr ReadEnterEditState(StateReadContext& c) {
    ReadStateFields(c.R, [](std::string_view) { return false; });
    return std::make_shared<const EnterEditState>();
}

// "actions" is always written, a nested state list.
void WritePostActionsState(VuruWriter& w, const PostActionsState& s) { WriteUndoState(w, N::Actions, s.Actions); }
StatePtr ReadPostActionsState(StateReadContext& c) {
    auto& r = c.R;
    UndoBase::StateList actions;
    ReadStateFields(r, [&](std::string_view name) {
        if (name != "actions") return false;
        ReadNestedStates(c, actions);
        return true;
    });
    return std::make_shared<const PostActionsState>(std::move(actions));
}

} // namespace

void AddPostActionStateKinds(StateKindTable& table) {
    table.push_back(Kind<SelectionState, WriteSelectionState, ReadSelectionState>(StateName::Selection));
    table.push_back(Kind<UpdateLayoutState, WriteIdListState<UpdateLayoutState>, ReadIdListState<UpdateLayoutState>>(
        StateName::UpdateLayout));
    table.push_back(
        Kind<RebuildState, WriteIdListState<RebuildState>, ReadIdListState<RebuildState>>(StateName::Rebuild));
    table.push_back(
        Kind<InstancesChangedState, WriteIdListState<InstancesChangedState>, ReadIdListState<InstancesChangedState>>(
            StateName::InstancesChanged));
    table.push_back(Kind<RefreshTextState, WriteIdListState<RefreshTextState>, ReadIdListState<RefreshTextState>>(
        StateName::RefreshText));
    table.push_back(Kind<EnterEditState, WriteEnterEditState, ReadEnterEditState>(StateName::EnterEdit));
    table.push_back(Kind<PostActionsState, WritePostActionsState, ReadPostActionsState>(StateName::PostActions));
}

} // namespace Ostrel::Formats
