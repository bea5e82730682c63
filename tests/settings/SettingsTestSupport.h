// A settings service over a real settings folder, with a clock and a writer the test drives.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/base/Clock.h"
#include "platform/base/Executor.h"
#include "storage/settings/LocalSettingsStorage.h"
#include "storage/settings/SecretProtector.h"
#include "storage/settings/SettingsService.h"
#include "support/TempDir.h"

namespace Ostrel::Testing {

class QueueExecutor final : public IExecutor {
public:
    void Post(std::function<void()> action) override {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(action));
    }
    void RunAll() {
        for (;;) {
            std::function<void()> action;
            {
                std::lock_guard lock(m_mutex);
                if (m_queue.empty()) return;
                action = std::move(m_queue.front());
                m_queue.pop_front();
            }
            action();
        }
    }

private:
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_queue;
};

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
    QueueExecutor Writer;
    std::shared_ptr<Storage::LocalSettingsStorage> Local;
    std::shared_ptr<Storage::SettingsService> Service;
};

} // namespace Ostrel::Testing

namespace Ostrel::Testing {

inline void WriteFileText(const std::filesystem::path& path, std::string_view text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

} // namespace Ostrel::Testing
