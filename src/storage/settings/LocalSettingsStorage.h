#pragma once
#include <filesystem>
#include <memory>

#include "storage/settings/ISettingsStorage.h"

namespace Ostrel {
class IClock;
class IExecutor;
} // namespace Ostrel

namespace Ostrel::Storage {

class ISecretProtector;

// The settings kept on this machine: one small JSON file per key in the settings folder (private to the user:
// the folder 0700, the files 0600), named exactly as the key, with a cache in front. A Set is written 500 ms
// after the last Set of the same key (a burst costs one write), on a background thread, through a temporary
// file renamed over the old one, so a crash leaves the old or the new value, never a cut-off one. Values of
// protected keys are encrypted at rest; a plain value left by an older version is read and written back
// protected. Failures to read or write a file reach the debug trace only: the key then reads as its default.
// Pending writes are done by Flush, Dispose and the destructor. Thread-safe.
class LocalSettingsStorage final : public ILocalSettingsStorage {
public:
    static constexpr int SaveDelayMs = 500;

    // The user's settings folder, the system clock, the shared worker pool and the per-user key (in the desktop's
    // secret service when it is reachable, else in its file).
    LocalSettingsStorage();
    LocalSettingsStorage(std::filesystem::path folder, IClock& clock, IExecutor& writer,
                         std::shared_ptr<ISecretProtector> protector);
    ~LocalSettingsStorage() override;
    LocalSettingsStorage(const LocalSettingsStorage&) = delete;
    LocalSettingsStorage& operator=(const LocalSettingsStorage&) = delete;

    using ISettingsStorage::Get;
    using ISettingsStorage::Set;
    std::any GetAny(const SettingBase& setting) override;
    void SetAny(const SettingBase& setting, std::any value) override;
    Event<ISettingsStorage&, const std::string&>& OnSettingChanged() override { return m_changed; }
    // Writes the text (or deletes the file when absent) and drops the cached value, for declared keys only;
    // any other key is refused and logged.
    void SaveSerialized(const std::string& key, const std::optional<std::string>& text) override;

    // Writes every value whose delayed write is still pending, now, on this thread.
    void Flush();
    // Flush, then stops: later timers write nothing.
    void Dispose();

    const std::filesystem::path& Folder() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
    Event<ISettingsStorage&, const std::string&> m_changed;
};

} // namespace Ostrel::Storage
