// Helpers of the storage tests: streams that read in small pieces, and files written in one line.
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
#include "support/ManualExecutor.h"
#include "support/TempDir.h"

namespace Ostrel::Testing {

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

inline void WriteFile(const std::filesystem::path& path, std::string_view content) { WriteAll(path, content); }

inline std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

} // namespace Ostrel::Testing
