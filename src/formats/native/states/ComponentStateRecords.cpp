// The records of components and their instances.
#include "formats/native/records/LayerRecords.h"
#include "formats/native/states/StateRecordKinds.h"
#include "model/components/NodeOverride.h"
#include "undo/LayerStates.h"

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
}

} // namespace Ostrel::Formats
