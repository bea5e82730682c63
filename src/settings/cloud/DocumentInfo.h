#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Guid.h"
#include "storage/DateTime.h"
#include "storage/json/JsonTypeInfo.h"

namespace Ostrel::Cloud {

// A user's role in a shared document; the values ascend with the rights.
enum class InviteRole : std::uint8_t {
    NoAccess = 0,
    PrototypeViewer = 10,
    Viewer = 20,
    Exporter = 40,
    Editor = 60,
    Admin = 80,
    Owner = 200,
};

enum class PrivacyType : std::uint8_t { Unpublished = 0, Private = 1, Public = 2 };

// The workspace server a document lives on.
enum class OstrelApiEndpointType : std::uint8_t {
    Unknown = 0,
    Custom = 1,
    Local = 2,
    US_Dev = 3,
    US_Prod = 4,
    EU_Dev = 5,
    EU_Prod = 6,
    CN_Dev = 7,
    CN_Prod = 8,
    HK_Dev = 9,
    HK_Prod = 10,
    BR_Dev = 11,
    BR_Prod = 12,
    ZA_Dev = 13,
    ZA_Prod = 14,
    IN_Dev = 15,
    IN_Prod = 16,
    JP_Dev = 17,
    JP_Prod = 18,
    AU_Dev = 19,
    AU_Prod = 20,
    Dedicated = 21,
};

struct UserInfo {
    Guid Id;
    std::optional<std::string> Name;
    std::optional<std::string> Email;
    std::optional<std::string> AvatarUrl;
    std::int32_t Color = 0;
    std::int32_t Icon = 0;

    bool operator==(const UserInfo&) const = default;
};

struct SharedLibInfo {
    Guid Id;
    OstrelApiEndpointType EndpointType = OstrelApiEndpointType::Unknown;

    bool operator==(const SharedLibInfo&) const = default;
};

struct AppVersionDowngradeInfo {
    std::optional<std::string> AppVersion;
    std::optional<std::string> Reason;
    InviteRole ActiveRole = InviteRole::NoAccess;

    bool operator==(const AppVersionDowngradeInfo&) const = default;
};

// A cloud document as the workspace describes it. Equality compares every member: nested records by value,
// the shared-library array by identity.
struct DocumentInfo {
    Guid Id;
    DateTime CreatedAt;
    DateTime UpdatedAt;
    std::shared_ptr<const UserInfo> UpdatedBy;
    std::optional<std::string> Name;
    std::optional<std::string> PreviewUrl;
    bool IsRemoved = false;
    bool IsOwner = false;
    PrivacyType Privacy = PrivacyType::Unpublished;
    InviteRole DefaultRole = InviteRole::NoAccess;
    InviteRole Role = InviteRole::NoAccess;
    OstrelApiEndpointType EndpointType = OstrelApiEndpointType::Unknown;
    std::optional<Guid> TeamId;
    std::optional<std::string> TeamName;
    std::shared_ptr<const std::vector<SharedLibInfo>> SharedLibs;
    std::shared_ptr<const AppVersionDowngradeInfo> Info;

    bool operator==(const DocumentInfo& other) const;
};

// The stored forms of the cloud records as the settings keep them: every member in declaration order, enumerations
// as numbers; a missing member reads as its zero value.
class CloudJson {
public:
    CloudJson() = delete;

    static const Storage::JsonTypeInfo<std::shared_ptr<const UserInfo>>& UserInfoInfo();
    static const Storage::JsonTypeInfo<SharedLibInfo>& SharedLibInfoInfo();
    static const Storage::JsonTypeInfo<std::shared_ptr<const AppVersionDowngradeInfo>>& AppVersionDowngradeInfoInfo();
    static const Storage::JsonTypeInfo<std::shared_ptr<const DocumentInfo>>& DocumentInfoInfo();
};

} // namespace Ostrel::Cloud
