// Helpers of the storage tests: an executor the test drains by hand, streams that read in small pieces, and
// writing files in one line.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Executor.h"
#include "storage/io/Stream.h"

namespace Ostrel::Testing {

// Work posted here runs only when the test calls RunAll, on the test's thread.
class ManualExecutor final : public IExecutor {
public:
    void Post(std::function<void()> action) override {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(action));
    }
    // Runs what is queued, also what that queues; the number of actions run.
    int RunAll() {
        int count = 0;
        for (;;) {
            std::function<void()> action;
            {
                std::lock_guard lock(m_mutex);
                if (m_queue.empty()) return count;
                action = std::move(m_queue.front());
                m_queue.pop_front();
            }
            action();
            ++count;
        }
    }

private:
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_queue;
};

// Reads from a text, at most `piece` bytes per read.
class TrickleStream final : public Storage::Stream {
public:
    TrickleStream(std::string text, std::size_t piece) : m_text(std::move(text)), m_piece(piece) {}
    bool CanRead() const override { return true; }
    bool CanWrite() const override { return false; }
    bool CanSeek() const override { return false; }
    std::size_t Read(std::span<std::uint8_t> buffer) override {
        std::size_t n = std::min({buffer.size(), m_piece, m_text.size() - m_at});
        std::copy_n(m_text.data() + m_at, n, buffer.data());
        m_at += n;
        ++Reads;
        return n;
    }
    int Reads = 0;

private:
    std::string m_text;
    std::size_t m_piece;
    std::size_t m_at = 0;
};

inline void WriteFile(const std::filesystem::path& path, std::string_view content) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
}

inline std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

} // namespace Ostrel::Testing
