// The records of the layer tree and the pages: where a layer sits, whole layers and pages created, removed
// and moved.
#include "formats/native/records/DocumentRecords.h"
#include "formats/native/records/LayerRecords.h"
#include "formats/native/states/StateRecordKinds.h"
#include "model/DocumentLayer.h"
#include "model/PageLayer.h"
#include "undo/TreeStates.h"

namespace Ostrel::Formats {

namespace {

using N = EncodedName;
using UndoBase::StatePtr;
using namespace Undo;

void WriteTreeState(VuruWriter& w, const TreeState& s) {
    w.WriteId(N::Id, s.Id);
    w.WriteInt(N::Index, s.Index);
    w.WriteId(N::ParentId, s.ParentId);
}
StatePtr ReadTreeState(StateReadContext& c) {
    auto& r = c.R;
    Guid id, parentId;
    int index = 0;
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id")
            id = r.ReadGuid();
        else if (name == "index")
            index = r.GetInt32();
        else if (name == "parentId")
            parentId = r.ReadGuid();
        else
            return false;
        return true;
    });
    return std::make_shared<const TreeState>(id, index, parentId);
}

void WriteCreateState(VuruWriter& w, const CreateState& s) {
    if (!s.Layer) throw ArgumentNullException("layer");
    w.WriteName(N::Layer);
    WriteLayer(w, *s.Layer);
    w.WriteInt(N::Index, s.Index);
    w.WriteId(N::ParentId, s.ParentId);
}
StatePtr ReadCreateState(StateReadContext& c) {
    auto& r = c.R;
    std::shared_ptr<Vaz::Layer> layer;
    Guid parentId;
    int index = 0;
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "layer")
            layer = TryReadNode(r);
        else if (name == "index")
            index = r.GetInt32();
        else if (name == "parentId")
            parentId = r.ReadGuid();
        else
            return false;
        return true;
    });
    if (!layer) throw FormatException("layer must not be null");
    return std::make_shared<const CreateState>(std::move(layer), index, parentId);
}

// A record of "id" alone.
template <class State>
void WriteIdOnlyState(VuruWriter& w, const State& s) {
    w.WriteId(N::Id, s.Id);
}
template <class State>
StatePtr ReadIdOnlyState(StateReadContext& c) {
    auto& r = c.R;
    Guid id;
    ReadStateFields(r, [&](std::string_view name) {
        if (name != "id") return false;
        id = r.ReadGuid();
        return true;
    });
    return std::make_shared<const State>(id);
}

void WritePageCreateState(VuruWriter& w, const PageCreateState& s) {
    if (!s.Page) throw ArgumentNullException("page");
    w.WriteName(N::Page);
    WritePage(w, *s.Page);
    w.WriteInt(N::Index, s.Index);
    w.WriteBool(N::Select, s.Select);
}
StatePtr ReadPageCreateState(StateReadContext& c) {
    auto& r = c.R;
    std::shared_ptr<Vaz::PageLayer> page;
    int index = 0;
    bool select = false;
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "page") {
            r.ExpectStartObject();
            page = std::make_shared<Vaz::PageLayer>(std::weak_ptr<Vaz::IDoc>(r.Document()));
            ReadStateFields(r, [&](std::string_view property) {
                ReadPageProperty(r, *page, property);
                return true;
            });
        } else if (name == "index") {
            index = r.GetInt32();
        } else if (name == "select") {
            select = r.GetBoolean();
        } else {
            return false;
        }
        return true;
    });
    if (!page) throw FormatException("page must not be null");
    return std::make_shared<const PageCreateState>(std::move(page), index, select);
}

void WritePageMoveState(VuruWriter& w, const PageMoveState& s) {
    w.WriteId(N::Id, s.Id);
    w.WriteInt(N::Index, s.Index);
}
StatePtr ReadPageMoveState(StateReadContext& c) {
    auto& r = c.R;
    Guid id;
    int index = 0;
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id")
            id = r.ReadGuid();
        else if (name == "index")
            index = r.GetInt32();
        else
            return false;
        return true;
    });
    return std::make_shared<const PageMoveState>(id, index);
}

void WriteIsComponentPageState(VuruWriter& w, const IsComponentPageState& s) {
    w.WriteId(N::Id, s.Id);
    w.WriteBool(N::ComponentPage, s.IsComponentPage);
}
StatePtr ReadIsComponentPageState(StateReadContext& c) {
    auto& r = c.R;
    Guid id;
    bool value = false;
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id")
            id = r.ReadGuid();
        else if (name == "componentPage")
            value = r.GetBoolean();
        else
            return false;
        return true;
    });
    return std::make_shared<const IsComponentPageState>(id, value);
}

} // namespace

void AddTreeStateKinds(StateKindTable& table) {
    table.push_back(Kind<TreeState, WriteTreeState, ReadTreeState>(StateName::Tree));
    table.push_back(Kind<CreateState, WriteCreateState, ReadCreateState>(StateName::Create));
    table.push_back(Kind<DeleteState, WriteIdOnlyState<DeleteState>, ReadIdOnlyState<DeleteState>>(StateName::Delete));
    table.push_back(Kind<PageCreateState, WritePageCreateState, ReadPageCreateState>(StateName::PageCreate));
    table.push_back(Kind<PageMoveState, WritePageMoveState, ReadPageMoveState>(StateName::PageMove));
    table.push_back(Kind<PageDeleteState, WriteIdOnlyState<PageDeleteState>, ReadIdOnlyState<PageDeleteState>>(
        StateName::PageDelete));
    table.push_back(
        Kind<IsComponentPageState, WriteIsComponentPageState, ReadIsComponentPageState>(StateName::IsComponentPage));
}

} // namespace Ostrel::Formats
