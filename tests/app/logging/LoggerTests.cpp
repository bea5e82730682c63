#include "app/logging/Logger.h"
#include "app/logging/UiLogSink.h"
#include "platform/base/Clock.h"
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace Ostrel;
using namespace std::chrono;

namespace {

struct Received {
    LogItem item;
    uint8_t level;
};

// Targets can only be added, so the tests share one recorder for the whole executable.
class RecordingTarget : public ILogTarget {
public:
    void Log(const LogItem& item, uint8_t level) override {
        std::lock_guard lock(m_lock);
        m_items.push_back({item, level});
    }
    // The items received since the last call with the given feature; other code in this
    // executable may log too, so the rest is dropped.
    std::vector<Received> Take(const std::string& feature = {}) {
        std::lock_guard lock(m_lock);
        std::vector<Received> taken;
        for (auto& r : std::exchange(m_items, {})) {
            if (r.item.Feature == feature) taken.push_back(std::move(r));
        }
        return taken;
    }

private:
    std::mutex m_lock;
    std::vector<Received> m_items;
};

RecordingTarget& Recorder() {
    static auto recorder = [] {
        auto target = std::make_shared<RecordingTarget>();
        Logger::AddTarget(target);
        return target;
    }();
    return *recorder;
}

system_clock::time_point Utc(int64_t secondsSinceEpoch, int millis = 0) {
    return system_clock::time_point(seconds(secondsSinceEpoch) + milliseconds(millis));
}

} // namespace

TEST(LogItemTest, LineIsUtcTimeStatusWordFeatureAndMessage) {
    struct Case {
        LogStatus status;
        const char* expected;
    };
    // 2024-01-01 13:05:09.007 UTC
    const auto time = Utc(1704067200 + 13 * 3600 + 5 * 60 + 9, 7);
    for (auto [status, expected] : std::vector<Case>{
             {LogStatus::Norm, "13:05:09.007 Norm Cloud       two\r\nlines"},
             {LogStatus::Info, "13:05:09.007 Info Cloud       two\r\nlines"},
             {LogStatus::Done, "13:05:09.007 Done Cloud       two\r\nlines"},
             {LogStatus::Fail, "13:05:09.007 Fail Cloud       two\r\nlines"},
             {static_cast<LogStatus>(9), "13:05:09.007 Norm Cloud       two\r\nlines"},
         }) {
        LogItem item{"Cloud      ", "two\r\nlines", status, time};
        EXPECT_EQ(item.ToString(), expected);
    }
}

TEST(LoggerTest, ItemsReachTargetsWithTheirLevelAndTheClockTime) {
    auto& recorder = Recorder();
    auto clock = std::make_shared<ManualClock>();
    Logger::SetClock(clock);
    clock->Advance(milliseconds(1500));

    recorder.Take();
    Logger::Log("no tag", LogStatus::Info);
    auto got = recorder.Take("Unknown    ");
    Logger::Log("tagged", LogStatus::Done, "TestTag    ", 4);
    auto tagged = recorder.Take("TestTag    ");
    Logger::SetClock(nullptr);

    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(tagged.size(), 1u);
    EXPECT_EQ(got[0].item.Feature, "Unknown    ");
    EXPECT_EQ(got[0].item.Status, LogStatus::Info);
    EXPECT_EQ(got[0].level, 2);
    EXPECT_EQ(got[0].item.Time, clock->UtcNow());
    EXPECT_EQ(got[0].item.ToString(), "00:00:01.500 Info Unknown     no tag");
    EXPECT_EQ(tagged[0].item.Message, "tagged");
    EXPECT_EQ(tagged[0].level, 4);
}

TEST(LoggerTest, TargetsAreCalledInRegistrationOrder) {
    struct Ordered : ILogTarget {
        explicit Ordered(int i) : index(i) {}
        void Log(const LogItem& item, uint8_t) override {
            if (item.Message == "order probe") Calls().push_back(index);
        }
        static std::vector<int>& Calls() {
            static std::vector<int> calls;
            return calls;
        }
        int index;
    };
    Recorder();
    // Registered once: targets stay for the rest of the process.
    static const bool registered = [] {
        Logger::AddTarget(std::make_shared<Ordered>(1));
        Logger::AddTarget(std::make_shared<Ordered>(2));
        return true;
    }();
    ASSERT_TRUE(registered);
    Ordered::Calls().clear();
    Logger::Log("order probe");
    EXPECT_EQ(Ordered::Calls(), (std::vector<int>{1, 2}));
    Recorder().Take();
}

TEST(LoggerTest, ExceptionIsLoggedAsFailWithTypeMessageAndInnerChain) {
    auto& recorder = Recorder();
    recorder.Take();
    try {
        try {
            try {
                throw FileNotFoundException("inner most");
            } catch (...) {
                std::throw_with_nested(InvalidOperationException("middle"));
            }
        } catch (...) {
            std::throw_with_nested(IOException("outer"));
        }
    } catch (const std::exception& e) {
        Logger::Log(e, "TestTag    ");
    }
    auto got = recorder.Take("TestTag    ");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].item.Status, LogStatus::Fail);
    EXPECT_EQ(got[0].item.Message,
              "IOException outer\r\n"
              "\r\n ----> InvalidOperationException middle\r\n"
              "\r\n ----> FileNotFoundException inner most\r\n");
}

TEST(LoggerTest, FormatExceptionMessageCases) {
    EXPECT_EQ(Logger::FormatExceptionMessage(Exception("Thread was being aborted. By the host.")), "Thread abort.");
    EXPECT_EQ(Logger::FormatExceptionMessage(std::runtime_error("plain")), "runtime_error plain\r\n");
    EXPECT_EQ(Logger::FormatExceptionMessage(std::make_exception_ptr(42)), "Exception (not a std::exception)\r\n");
}

TEST(UiLogSinkTest, ToolkitWarningsReachTheLogAsFailuresTaggedWithTheirArea) {
    auto& recorder = Recorder();
    UI::UiLog::SetSink(std::make_shared<UiLogSink>());
    recorder.Take();
    struct Case {
        UI::LogLevel level;
        std::string_view area;
        bool logged;
    };
    for (auto [level, area, logged] : std::vector<Case>{
             {UI::LogLevel::Warning, UI::LogArea::Visual, true},
             {UI::LogLevel::Fatal, UI::LogArea::Styling, true},
             {UI::LogLevel::Error, UI::LogArea::Layout, false},
             {UI::LogLevel::Error, UI::LogArea::Binding, false},
             {UI::LogLevel::Information, UI::LogArea::Visual, false},
         }) {
        UI::UiLog::Write(level, area, "message");
        auto got = recorder.Take(std::string(area));
        ASSERT_EQ(got.size(), logged ? 1u : 0u) << area;
        if (!logged) continue;
        EXPECT_EQ(got[0].item.Status, LogStatus::Fail);
        EXPECT_EQ(got[0].item.Message, "message");
        EXPECT_EQ(got[0].level, 2);
    }
    UI::UiLog::SetSink(nullptr);

    EXPECT_EQ(UiLogSink::ToStatus(UI::LogLevel::Debug), LogStatus::Norm);
    EXPECT_EQ(UiLogSink::ToStatus(UI::LogLevel::Information), LogStatus::Info);
    EXPECT_THROW(UiLogSink::ToStatus(static_cast<UI::LogLevel>(9)), ArgumentOutOfRangeException);
}
