#include "KillHelpers.h"

#include <string>

#include "StorageTestSupport.h"
#include "platform/base/Clock.h"
#include "storage/json/JsonContracts.h"
#include "storage/settings/LocalSettingsStorage.h"
#include "storage/stores/ObjectFiles.h"

namespace Ostrel::Testing {

using namespace Ostrel::Storage;

std::string KillTestValue(long n) {
    std::string mark = std::to_string(n);
    return mark + ":" + std::string(50000, static_cast<char>('a' + n % 26)) + ":" + mark;
}

int RunKillHelper(const char* mode, const char* path) {
    if (std::string(mode) == "settings") {
        static const Setting<std::optional<std::string>> s_value("KillTestValue", false, std::nullopt,
                                                                 JsonContracts::String());
        // No threads here: the child of a fork has only the thread that forked.
        ManualClock clock;
        ManualExecutor writer;
        LocalSettingsStorage storage(path, clock, writer, nullptr);
        for (long n = 1;; ++n) {
            storage.Set(s_value, std::optional<std::string>(KillTestValue(n)));
            storage.Flush();
        }
    }
    if (std::string(mode) == "index") {
        JsonObjectFileBlobIndex index(path);
        for (long n = 1;; ++n) {
            for (int i = 0; i < 500; ++i) index.Value.Set("key" + std::to_string(i), {n, i, DateTime::UtcNow()});
            index.Save();
        }
    }
    return 2;
}

} // namespace Ostrel::Testing
