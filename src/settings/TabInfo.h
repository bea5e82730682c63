#pragma once
#include <optional>
#include <string>

#include "geometry/Vector2.h"
#include "platform/base/Guid.h"

namespace Ostrel::Settings {

// One tab open at the last exit (key "Tabs"). Compared by identity.
struct TabInfo {
    Guid ID;
    std::optional<Guid> VersionId;
    std::optional<std::string> FilePath;
    std::optional<std::string> Name;
    Guid SelectedPageId;
    Vector2 ViewOrigin;
    float ViewZoom = 0;
    bool IsSelected = false;
    bool IsTemplate = false;
};

} // namespace Ostrel::Settings
