// The records of components, their instances and the prototype settings of layers.
#include "formats/native/records/LayerRecords.h"
#include "formats/native/records/LibraryRecords.h"
#include "formats/native/states/StateRecordKinds.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ForeignComponent.h"
#include "model/components/NodeOverride.h"
#include "undo/ComponentStates.h"
#include "undo/LayerStates.h"
#include "undo/PrototypeStates.h"

namespace Ostrel::Formats {

namespace {

using N = EncodedName;
using UndoBase::StatePtr;
using namespace Undo;

OSTREL_ONE_VALUE_STATE(ComponentIdState, ComponentId, ComponentId, WriteId, r.ReadGuid(), Guid())
OSTREL_ONE_VALUE_STATE(InstanceScaleState, Scale, Scale, WriteFloat, r.GetSingle(), 0.0f)
OSTREL_ONE_VALUE_STATE(BackgroundInInstanceState, BackgroundInInstance, BackgroundInInstance, WriteBool, r.GetBoolean(),
                       false)
OSTREL_ONE_VALUE_STATE(ComponentTypeEnumState, Type, Type, WriteEnum, r.GetEnum<Vaz::ComponentType>(),
                       Vaz::ComponentType{})
OSTREL_ONE_VALUE_STATE(FlowHomeState, IsFlowHome, FlowHome, WriteBool, r.GetBoolean(), false)
OSTREL_ONE_VALUE_STATE(FixPositionState, IsPositionFixed, Fixed, WriteBool, r.GetBoolean(), false)
OSTREL_ONE_VALUE_STATE(KeepScrollState, KeepScroll, KeepScroll, WriteBool, r.GetBoolean(), false)
// The link text is opaque here: "link" is JSON null for no link, and a missing one reads as none.
OSTREL_ONE_VALUE_STATE(LinkState, Link, Link, WriteNullableString, r.GetNullableString(), std::nullopt)
// The model never holds a null name; a missing "name" is the empty one.
OSTREL_ONE_VALUE_STATE(ComponentNameState, Name, Name, WriteString, r.GetString(), std::string())

// "component" is the foreign-component object, left out when the record holds none.
void WriteSyncComponentState(VuruWriter& w, const SyncComponentState& s) {
    if (!s.ForeignComponent || !s.ForeignComponent->Library() || !s.ForeignComponent->Component()) return;
    w.WriteName(N::Component);
    WriteForeignComponent(w, *s.ForeignComponent);
}
StatePtr ReadSyncComponentState(StateReadContext& c) {
    auto& r = c.R;
    std::shared_ptr<const Vaz::ForeignComponent> component;
    ReadStateFields(r, [&](std::string_view name) {
        if (name != "component") return false;
        component = ReadForeignComponent(r);
        return true;
    });
    return std::make_shared<const SyncComponentState>(std::move(component));
}

// "overrides" is left out for an empty list.
void WriteOverridesState(VuruWriter& w, const OverridesState& s) {
    w.WriteId(N::Id, s.Id);
    std::vector<std::shared_ptr<Vaz::NodeOverride>> overrides;
    overrides.reserve(s.Overrides.size());
    for (const auto& item : s.Overrides) overrides.push_back(std::const_pointer_cast<Vaz::NodeOverride>(item));
    WriteOverrides(w, overrides);
}
StatePtr ReadOverridesState(StateReadContext& c) {
    auto& r = c.R;
    Guid id;
    std::vector<std::shared_ptr<Vaz::NodeOverride>> read;
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id") {
            id = r.ReadGuid();
        } else if (name == "overrides") {
            read.clear();
            ReadNodeOverrides(r, read);
            CheckRecordElements(read.size(), "overrides");
        } else {
            return false;
        }
        return true;
    });
    std::vector<std::shared_ptr<const Vaz::NodeOverride>> overrides(read.begin(), read.end());
    return std::make_shared<const OverridesState>(id, std::move(overrides));
}

} // namespace

void AddComponentStateKinds(StateKindTable& table) {
    table.push_back(Kind<ComponentIdState, WriteComponentIdState, ReadComponentIdState>(StateName::ComponentId));
    table.push_back(
        Kind<InstanceScaleState, WriteInstanceScaleState, ReadInstanceScaleState>(StateName::InstanceScale));
    table.push_back(Kind<BackgroundInInstanceState, WriteBackgroundInInstanceState, ReadBackgroundInInstanceState>(
        StateName::BackgroundInInstance));
    table.push_back(Kind<ComponentTypeEnumState, WriteComponentTypeEnumState, ReadComponentTypeEnumState>(
        StateName::ComponentTypeEnum));
    table.push_back(Kind<OverridesState, WriteOverridesState, ReadOverridesState>(StateName::Overrides));
    table.push_back(Kind<FlowHomeState, WriteFlowHomeState, ReadFlowHomeState>(StateName::FlowHome));
    table.push_back(Kind<FixPositionState, WriteFixPositionState, ReadFixPositionState>(StateName::FixPosition));
    table.push_back(Kind<KeepScrollState, WriteKeepScrollState, ReadKeepScrollState>(StateName::KeepScroll));
    table.push_back(Kind<LinkState, WriteLinkState, ReadLinkState>(StateName::Link));
    table.push_back(
        Kind<ComponentNameState, WriteComponentNameState, ReadComponentNameState>(StateName::ComponentName));
    table.push_back(
        Kind<SyncComponentState, WriteSyncComponentState, ReadSyncComponentState>(StateName::SyncComponent));
    table.push_back(Kind<CreatePrototypingLinkState, WriteNothing<CreatePrototypingLinkState>, nullptr>(
        StateName::CreatePrototypingLink));
    table.push_back(Kind<DeletePrototypingLinkState, WriteNothing<DeletePrototypingLinkState>, nullptr>(
        StateName::DeletePrototypingLink));
    table.push_back(
        Kind<ImportComponentState, WriteNothing<ImportComponentState>, nullptr>(StateName::ImportComponent));
    table.push_back(Kind<ComponentTypeState, WriteNothing<ComponentTypeState>, nullptr>(StateName::ComponentType));
}

} // namespace Ostrel::Formats
