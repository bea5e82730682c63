#include "storage/settings/LocalSettingsStorage.h"

#include <sys/stat.h>
#include <chrono>
#include <map>
#include <mutex>
#include <unordered_map>

#include "app/logging/Logger.h"
#include "platform/base/Clock.h"
#include "platform/base/WorkerPool.h"
#include "platform/json/JsonWriter.h"
#include "storage/PathsHelper.h"
#include "storage/io/DebugTrace.h"
#include "storage/io/FileStream.h"
#include "storage/settings/DesktopSecretVault.h"
#include "storage/settings/SecretProtector.h"

namespace Ostrel::Storage {

namespace fs = std::filesystem;

// Lives as long as the last timer or write that refers to it.
struct LocalSettingsStorage::State : std::enable_shared_from_this<State> {
    struct Pending {
        std::uint64_t Generation = 0;
        const SettingBase* Setting = nullptr;
        std::optional<std::any> Value;
        TimerHandle Timer;
    };

    fs::path Folder;
    IClock& Clock;
    IExecutor& Writer;
    std::shared_ptr<ISecretProtector> Protector;

    std::mutex CacheMutex;
    std::unordered_map<std::string, std::any> Cache;

    std::mutex PendingMutex;
    std::map<std::string, Pending> PendingWrites;
    bool Disposed = false;

    std::mutex WriteLocksMutex;
    std::map<std::string, std::shared_ptr<std::mutex>> WriteLocks;

    State(fs::path folder, IClock& clock, IExecutor& writer, std::shared_ptr<ISecretProtector> protector)
        : Folder(std::move(folder)), Clock(clock), Writer(writer), Protector(std::move(protector)) {}

    std::shared_ptr<std::mutex> WriteLock(const std::string& key) {
        std::lock_guard lock(WriteLocksMutex);
        auto& slot = WriteLocks[key];
        if (!slot) slot = std::make_shared<std::mutex>();
        return slot;
    }

    void ScheduleSave(const SettingBase& setting, std::any value) {
        std::lock_guard lock(PendingMutex);
        if (Disposed) return;
        Pending& pending = PendingWrites[setting.Name()];
        std::uint64_t generation = ++pending.Generation;
        pending.Setting = &setting;
        pending.Value = std::move(value);
        std::weak_ptr<State> weak = weak_from_this();
        std::string key = setting.Name();
        // An outdated schedule wakes and finds a newer generation: it does nothing.
        pending.Timer = Clock.ScheduleAfter(std::chrono::milliseconds(SaveDelayMs), [weak, key, generation] {
            auto state = weak.lock();
            if (!state || !state->IsCurrent(key, generation)) return;
            state->Writer.Post([weak, key, generation] {
                if (auto s = weak.lock()) s->WritePending(key, generation);
            });
        });
    }

    bool IsCurrent(const std::string& key, std::uint64_t generation) {
        std::lock_guard lock(PendingMutex);
        auto found = PendingWrites.find(key);
        return !Disposed && found != PendingWrites.end() && found->second.Generation == generation &&
               found->second.Value.has_value();
    }

    // Writes the key's pending value when it is still the one of `generation` (any generation when none).
    void WritePending(const std::string& key, std::optional<std::uint64_t> generation) {
        auto writeLock = WriteLock(key);
        std::lock_guard serial(*writeLock);
        const SettingBase* setting = nullptr;
        std::any value;
        {
            std::lock_guard lock(PendingMutex);
            auto found = PendingWrites.find(key);
            if (found == PendingWrites.end() || !found->second.Value) return;
            if (generation && (Disposed || found->second.Generation != *generation)) return;
            setting = found->second.Setting;
            value = std::move(*found->second.Value);
            found->second.Value.reset();
            found->second.Timer.Cancel();
        }
        TrySaveToFile(*setting, value);
    }

    void EnsureFolder() {
        if (fs::is_directory(Folder)) return;
        PathsHelper::TryCreateDirectory(Folder);
        ::chmod(Folder.c_str(), 0700);
    }

    void TrySaveToFile(const SettingBase& setting, const std::any& value) {
        try {
            std::string text = setting.SerializeAny(value);
            if (setting.IsProtected()) text = Protector->Protect(text, setting.Name());
            EnsureFolder();
            FileSystem::WriteAllTextAtomically(Folder / setting.Name(), text, 0600);
        } catch (...) {
            DebugTrace::WriteLine("Setting save failed:" + setting.Name());
        }
    }

    std::optional<std::any> TryParseFromFile(const SettingBase& setting) {
        fs::path path = Folder / setting.Name();
        std::error_code ec;
        if (!fs::exists(path, ec)) return std::nullopt;
        try {
            auto bytes = FileSystem::ReadAllBytes(path);
            std::string text(bytes.begin(), bytes.end());
            if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
            bool rewrite = false;
            if (setting.IsProtected()) {
                if (ISecretProtector::IsProtectedForm(text)) {
                    auto plain = Protector->Unprotect(text, setting.Name());
                    if (!plain) throw InvalidOperationException("The protected value does not decrypt.");
                    text = std::move(*plain);
                } else {
                    rewrite = true; // left in the clear by an older version
                }
            }
            std::any value = setting.DeserializeAny(text);
            if (rewrite) ScheduleSave(setting, value);
            return value;
        } catch (...) {
            DebugTrace::WriteLine("Setting load failed:" + setting.Name());
            return std::nullopt;
        }
    }

    std::vector<std::string> PendingKeys() {
        std::lock_guard lock(PendingMutex);
        std::vector<std::string> keys;
        for (const auto& [key, pending] : PendingWrites)
            if (pending.Value) keys.push_back(key);
        return keys;
    }
};

LocalSettingsStorage::LocalSettingsStorage()
    : LocalSettingsStorage(PathsHelper::SettingsDirectoryPath(), SystemClock::Instance(), WorkerPool::Shared(),
                           std::make_shared<KeyFileSecretProtector>(KeyFileSecretProtector::DefaultKeyFile(),
                                                                    std::make_shared<DesktopSecretVault>())) {}

LocalSettingsStorage::LocalSettingsStorage(fs::path folder, IClock& clock, IExecutor& writer,
                                           std::shared_ptr<ISecretProtector> protector)
    : m_state(std::make_shared<State>(std::move(folder), clock, writer, std::move(protector))) {
    m_state->EnsureFolder();
    // Another instance may be writing right now: only temporaries too old for that are left from a crash.
    FileSystem::RemoveLeftTemporariesIn(m_state->Folder, std::chrono::minutes(10));
}

LocalSettingsStorage::~LocalSettingsStorage() { Dispose(); }

const fs::path& LocalSettingsStorage::Folder() const { return m_state->Folder; }

std::any LocalSettingsStorage::GetAny(const SettingBase& setting) {
    {
        std::lock_guard lock(m_state->CacheMutex);
        auto found = m_state->Cache.find(setting.Name());
        if (found != m_state->Cache.end() && setting.Holds(found->second)) return found->second;
    }
    if (auto parsed = m_state->TryParseFromFile(setting)) {
        {
            std::lock_guard lock(m_state->CacheMutex);
            m_state->Cache[setting.Name()] = *parsed;
        }
        m_changed.Raise(*this, setting.Name());
        return *parsed;
    }
    std::any value = setting.DefaultAny();
    std::lock_guard lock(m_state->CacheMutex);
    m_state->Cache[setting.Name()] = value;
    return value;
}

void LocalSettingsStorage::SetAny(const SettingBase& setting, std::any value) {
    if (!setting.Holds(value)) throw ArgumentException("The value does not have the setting's type.", "value");
    {
        std::lock_guard lock(m_state->CacheMutex);
        m_state->Cache[setting.Name()] = value;
    }
    m_changed.Raise(*this, setting.Name());
    m_state->ScheduleSave(setting, std::move(value));
}

void LocalSettingsStorage::SaveSerialized(const std::string& key, const std::optional<std::string>& text) {
    const SettingBase* setting = SettingBase::Find(key);
    if (!setting) {
        Logger::Log("Refused a settings value for the unknown key " + JsonWriter::Quote(key), LogStatus::Fail,
                    "Settings   ");
        return;
    }
    try {
        auto writeLock = m_state->WriteLock(key);
        std::lock_guard serial(*writeLock);
        fs::path path = m_state->Folder / key;
        if (text) {
            std::string content = setting->IsProtected() ? m_state->Protector->Protect(*text, key) : *text;
            m_state->EnsureFolder();
            FileSystem::WriteAllTextAtomically(path, content, 0600);
        } else {
            PathsHelper::TryDeleteFile(path);
        }
        std::lock_guard lock(m_state->CacheMutex);
        m_state->Cache.erase(key);
    } catch (...) {
    }
}

void LocalSettingsStorage::Flush() {
    for (const auto& key : m_state->PendingKeys()) m_state->WritePending(key, std::nullopt);
}

void LocalSettingsStorage::Dispose() {
    Flush();
    std::lock_guard lock(m_state->PendingMutex);
    m_state->Disposed = true;
}

} // namespace Ostrel::Storage
