#include "settings/cloud/DocumentInfo.h"

#include "storage/json/JsonContracts.h"
#include "storage/json/JsonRecord.h"

namespace Ostrel::Cloud {

using namespace Ostrel::Storage;

namespace {

template <class T>
bool SameRecord(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b) {
    if (!a || !b) return a == b;
    return *a == *b;
}

const JsonTypeInfo<std::shared_ptr<const SharedLibInfo>>& SharedLibRecord() {
    static const auto info = RecordContract<SharedLibInfo>(
        "SharedLibInfo",
        {Field("Id", &SharedLibInfo::Id, JsonContracts::Guid()),
         Field("EndpointType", &SharedLibInfo::EndpointType, JsonContracts::Enum<OstrelApiEndpointType>())},
        [] { return SharedLibInfo{}; });
    return info;
}

const JsonTypeInfo<SharedArray<SharedLibInfo>>& SharedLibArray() {
    static const auto info = JsonContracts::ArrayOf(CloudJson::SharedLibInfoInfo());
    return info;
}

} // namespace

bool DocumentInfo::operator==(const DocumentInfo& o) const {
    return Id == o.Id && CreatedAt == o.CreatedAt && UpdatedAt == o.UpdatedAt && SameRecord(UpdatedBy, o.UpdatedBy) &&
           Name == o.Name && PreviewUrl == o.PreviewUrl && IsRemoved == o.IsRemoved && IsOwner == o.IsOwner &&
           Privacy == o.Privacy && DefaultRole == o.DefaultRole && Role == o.Role && EndpointType == o.EndpointType &&
           TeamId == o.TeamId && TeamName == o.TeamName && SharedLibs == o.SharedLibs && SameRecord(Info, o.Info);
}

const JsonTypeInfo<std::shared_ptr<const UserInfo>>& CloudJson::UserInfoInfo() {
    static const auto info = RecordContract<UserInfo>(
        "UserInfo",
        {Field("Id", &UserInfo::Id, JsonContracts::Guid()), Field("Name", &UserInfo::Name, JsonContracts::String()),
         Field("Email", &UserInfo::Email, JsonContracts::String()),
         Field("AvatarUrl", &UserInfo::AvatarUrl, JsonContracts::String()),
         Field("Color", &UserInfo::Color, JsonContracts::Int32()),
         Field("Icon", &UserInfo::Icon, JsonContracts::Int32())},
        [] { return UserInfo{}; });
    return info;
}

const JsonTypeInfo<SharedLibInfo>& CloudJson::SharedLibInfoInfo() {
    static const auto info = ValueContract(SharedLibRecord());
    return info;
}

const JsonTypeInfo<std::shared_ptr<const AppVersionDowngradeInfo>>& CloudJson::AppVersionDowngradeInfoInfo() {
    static const auto info = RecordContract<AppVersionDowngradeInfo>(
        "AppVersionDowngradeInfo",
        {Field("AppVersion", &AppVersionDowngradeInfo::AppVersion, JsonContracts::String()),
         Field("Reason", &AppVersionDowngradeInfo::Reason, JsonContracts::String()),
         Field("ActiveRole", &AppVersionDowngradeInfo::ActiveRole, JsonContracts::Enum<InviteRole>())},
        [] { return AppVersionDowngradeInfo{}; });
    return info;
}

const JsonTypeInfo<std::shared_ptr<const DocumentInfo>>& CloudJson::DocumentInfoInfo() {
    static const auto info = RecordContract<DocumentInfo>(
        "DocumentInfo",
        {
            Field("Id", &DocumentInfo::Id, JsonContracts::Guid()),
            Field("CreatedAt", &DocumentInfo::CreatedAt, JsonContracts::DateTime()),
            Field("UpdatedAt", &DocumentInfo::UpdatedAt, JsonContracts::DateTime()),
            Field("UpdatedBy", &DocumentInfo::UpdatedBy, UserInfoInfo()),
            Field("Name", &DocumentInfo::Name, JsonContracts::String()),
            Field("PreviewUrl", &DocumentInfo::PreviewUrl, JsonContracts::String()),
            Field("IsRemoved", &DocumentInfo::IsRemoved, JsonContracts::Boolean()),
            Field("IsOwner", &DocumentInfo::IsOwner, JsonContracts::Boolean()),
            Field("Privacy", &DocumentInfo::Privacy, JsonContracts::Enum<PrivacyType>()),
            Field("DefaultRole", &DocumentInfo::DefaultRole, JsonContracts::Enum<InviteRole>()),
            Field("Role", &DocumentInfo::Role, JsonContracts::Enum<InviteRole>()),
            Field("EndpointType", &DocumentInfo::EndpointType, JsonContracts::Enum<OstrelApiEndpointType>()),
            Field("TeamId", &DocumentInfo::TeamId, JsonContracts::NullableGuid()),
            Field("TeamName", &DocumentInfo::TeamName, JsonContracts::String()),
            Field("SharedLibs", &DocumentInfo::SharedLibs, SharedLibArray()),
            Field("Info", &DocumentInfo::Info, AppVersionDowngradeInfoInfo()),
        },
        [] { return DocumentInfo{}; });
    return info;
}

} // namespace Ostrel::Cloud
