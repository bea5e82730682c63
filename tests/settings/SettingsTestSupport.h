// A settings service over a real settings folder, with a clock and a writer the test drives.
#pragma once

#include <chrono>
#include <memory>

#include "platform/base/Clock.h"
#include "storage/settings/LocalSettingsStorage.h"
#include "storage/settings/SecretProtector.h"
#include "storage/settings/SettingsService.h"
#include "support/ManualExecutor.h"
#include "support/TempDir.h"

namespace Ostrel::Testing {

class SettingsFixture {
public:
    SettingsFixture() { Reopen(); }

    // A new store over the same folder, as the next run of the program sees it.
    void Reopen() {
        Service.reset();
        Local.reset();
        Local = std::make_shared<Storage::LocalSettingsStorage>(
            Folder(), Clock, Writer, std::make_shared<Storage::KeyFileSecretProtector>(Temp / "secret.key"));
        Service = std::make_shared<Storage::SettingsService>(Local, nullptr);
    }
    // Lets the delayed writes happen.
    void Settle() {
        Clock.Advance(std::chrono::milliseconds(500));
        Writer.RunAll();
    }
    std::filesystem::path Folder() const { return Temp / "Settings"; }
    std::string FileText(const std::string& key) const { return ReadAll(Folder() / key); }

    TempDir Temp;
    ManualClock Clock;
    ManualExecutor Writer;
    std::shared_ptr<Storage::LocalSettingsStorage> Local;
    std::shared_ptr<Storage::SettingsService> Service;
};

} // namespace Ostrel::Testing
