#include <sys/inotify.h>
#include <unistd.h>
#include <chrono>
#include <future>
#include <string>

#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "app/base/INetworkService.h"
#include "platform/base/Clock.h"
#include "storage/stores/BlobLocalStorage.h"
#include "storage/stores/ChangesLocalStorage.h"
#include "support/TempDir.h"

using namespace Ostrel;
using namespace Ostrel::Storage;
using namespace std::chrono_literals;
using Ostrel::Testing::Bytes;
using Ostrel::Testing::ReadAll;

namespace {

const Guid s_alice = Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
const Guid s_bob = Guid::Parse("7c9e6679-7425-40de-944b-e07fc1f90ae7");

class Message final : public IOperationMessage {
public:
    Message(Storage::HistoryPoint point, DateTime createdAt) : m_point(std::move(point)), m_createdAt(createdAt) {}
    Guid DocumentId() const override { return s_bob; }
    Guid UserId() const override { return s_alice; }
    const Storage::HistoryPoint& HistoryPoint() const override { return m_point; }
    DateTime CreatedAt() const override { return m_createdAt; }
    ChangeIndexFormat Format() const override { return ChangeIndexFormat::Vuru; }

private:
    Storage::HistoryPoint m_point;
    DateTime m_createdAt;
};

HistoryPoint Point(int alice, int bob = -1) {
    HistoryPoint::Map map{{s_alice, alice}};
    if (bob >= 0) map[s_bob] = bob;
    return HistoryPoint(std::move(map));
}

std::shared_ptr<Stream> PayloadOf(std::string_view text) { return std::make_shared<MemoryStream>(Bytes(text)); }

std::string StreamText(Stream& s) {
    auto bytes = s.ReadToEnd();
    return {bytes.begin(), bytes.end()};
}

// The payloads a walk yields.
std::vector<std::string> Payloads(ChangeSequence sequence) {
    std::vector<std::string> texts;
    while (auto change = sequence.Next()) texts.push_back(StreamText(*change->Payload));
    return texts;
}

template <class T>
T Wait(Task<T> task) {
    EXPECT_TRUE(task.Wait(10s)) << "the task never completed";
    return task.Get();
}

class ChangesLocalStorageTests : public ::testing::Test {
protected:
    std::unique_ptr<ChangesLocalStorage> Open() {
        return std::make_unique<ChangesLocalStorage>(m_temp / "changes.data", m_temp / "changes.index");
    }
    Testing::TempDir m_temp;
    DateTime m_time{638400000000000000, DateTimeKind::Utc};
};

} // namespace

TEST_F(ChangesLocalStorageTests, AnEmptyLogHasNoCurrentPointAndNoChanges) {
    auto log = Open();
    EXPECT_FALSE(log->CurrentPoint());
    EXPECT_TRUE(Payloads(log->GetIncomingChanges(HistoryPoint())).empty());
}

TEST_F(ChangesLocalStorageTests, PushRulesAndReplayOrder) {
    auto log = Open();
    Message first(Point(1), m_time);
    Message second(Point(2), m_time);
    Message third(Point(2, 1), m_time);
    ASSERT_TRUE(Wait(log->Push(first, PayloadOf("one"))));
    ASSERT_TRUE(Wait(log->Push(third, PayloadOf("three"))));
    auto item = Wait(log->Push(second, PayloadOf("two"))); // smaller than the current point: placed after "one"
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Start, 8);
    EXPECT_EQ(item->Length, 3);
    EXPECT_EQ(item->Format, ChangeIndexFormat::Vuru);
    EXPECT_EQ(Payloads(log->GetIncomingChanges(HistoryPoint())), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_TRUE(HistoryPointExtensions::IsEqualTo(*log->CurrentPoint(), Point(2, 1)));
    EXPECT_TRUE(Payloads(log->GetIncomingChanges(Point(2, 1))).empty());
    EXPECT_EQ(Payloads(log->GetIncomingChanges(Point(1))), (std::vector<std::string>{"two", "three"}));

    // The same message again: nothing written, no item.
    EXPECT_FALSE(Wait(log->Push(first, PayloadOf("one again"))));
    // An equal point from another message and time: the payload is appended, the list keeps one entry.
    Message twin(Point(1), DateTime(m_time.Ticks() + 1, DateTimeKind::Utc));
    auto twinItem = Wait(log->Push(twin, PayloadOf("twin")));
    ASSERT_TRUE(twinItem);
    EXPECT_EQ(twinItem->Start, 11);
    EXPECT_EQ(log->Items().size(), 3u);
    EXPECT_EQ(std::filesystem::file_size(m_temp / "changes.data"), 15u);

    // Reopened, the log holds what the saved index says.
    log.reset();
    auto reopened = Open();
    EXPECT_EQ(Payloads(reopened->GetIncomingChanges(HistoryPoint())),
              (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(ChangesLocalStorageTests, TryClearDropsWhatAPointCovers) {
    auto log = Open();
    Message a(Point(1), m_time), b(Point(2), m_time), c(Point(3), m_time);
    for (auto* m : {&a, &b, &c}) Wait(log->Push(*m, PayloadOf("p")));
    auto items = log->Items();

    Wait(log->TryClear(Point(2), false));
    ASSERT_EQ(log->Items().size(), 2u); // the item equal to the point stays
    EXPECT_TRUE(HistoryPointExtensions::IsEqualTo(log->Items()[0].Point(), Point(2)));

    Wait(log->TryClear(Point(3), true));
    EXPECT_TRUE(log->Items().empty());
    EXPECT_EQ(std::filesystem::file_size(m_temp / "changes.data"), 0u);
    EXPECT_EQ(ReadAll(m_temp / "changes.index"), R"({"Items":[]})");
    EXPECT_EQ(Payloads(log->GetItems(items)), (std::vector<std::string>{"", "", ""})); // their bytes are gone
}

TEST_F(ChangesLocalStorageTests, APushWhoseIndexCannotBeSavedFails) {
    auto log = Open();
    Wait(log->Push(Message(Point(1), m_time), PayloadOf("kept")));
    // The index path becomes a folder with something in it: replacing the file there fails.
    std::filesystem::remove(m_temp / "changes.index");
    std::filesystem::create_directories(m_temp / "changes.index" / "blocker");
    Message next(Point(2), m_time);
    auto push = log->Push(next, PayloadOf("lost"));
    ASSERT_TRUE(push.Wait(10s));
    EXPECT_TRUE(push.IsFaulted());
}

TEST_F(ChangesLocalStorageTests, DisposeSettlesEveryQueuedAction) {
    auto log = Open();
    std::vector<std::unique_ptr<Message>> messages;
    std::vector<Task<std::optional<ChangeIndexItem>>> pushes;
    for (int i = 1; i <= 50; ++i) {
        messages.push_back(std::make_unique<Message>(Point(i), m_time));
        pushes.push_back(log->Push(*messages.back(), PayloadOf("x")));
    }
    auto clear = log->TryClear(Point(50), true);
    log->Dispose();
    for (auto& push : pushes) EXPECT_TRUE(push.Wait(10s)) << "a push was left hanging";
    EXPECT_TRUE(clear.Wait(10s));
}

namespace {

class FakeNetwork final : public INetworkService {
public:
    Task<bool> CheckInternetConnection(std::optional<std::string>) override { return Task<bool>::FromResult(Online); }
    Task<> WaitForInitialize() override { return Task<>::CompletedTask(); }
    Task<> WaitForInternetConnection() override { return Task<>::CompletedTask(); }
    Task<> WaitForConnection() override { return Task<>::CompletedTask(); }
    bool IsInternetAvailable() const override { return Online; }
    OstrelEvent<bool>& InternetAvailabilityChanged() override { return m_changed; }
    bool Online = true;

private:
    OstrelEvent<bool> m_changed;
};

// Counts the index saves of one store by the renames that land on its index file.
class IndexSaveCounter {
public:
    IndexSaveCounter(const std::filesystem::path& folder, std::string name)
        : m_fd(inotify_init1(IN_NONBLOCK)), m_name(std::move(name)) {
        inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_TO);
    }
    ~IndexSaveCounter() { ::close(m_fd); }
    int Count() {
        char buffer[8192];
        for (;;) {
            ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0) return m_count;
            for (char* p = buffer; p < buffer + n;) {
                auto* event = reinterpret_cast<inotify_event*>(p);
                if (event->len && m_name == event->name) ++m_count;
                p += sizeof(inotify_event) + event->len;
            }
        }
    }

private:
    int m_fd;
    std::string m_name;
    int m_count = 0;
};

class CacheServiceTests : public ::testing::Test {
protected:
    CacheService& Cache() {
        if (!m_cache) m_cache = std::make_unique<CacheService>(m_temp.Path(), m_network, &m_clock);
        return *m_cache;
    }
    ICacheService::Loader Loader(std::string bytes) {
        return [this, bytes] {
            ++m_loads;
            return Task<std::shared_ptr<Stream>>::FromResult(bytes.empty() ? nullptr : PayloadOf(bytes));
        };
    }
    std::shared_ptr<Stream> Get(const std::string& key, std::string loaded, bool checkAge = false,
                                std::chrono::milliseconds maxAge = 0ms) {
        return Wait(Cache().GetOrAddBlob("icons", key, Loader(std::move(loaded)), checkAge, maxAge));
    }
    // Waits until the store's queue has written the data file up to size and the index after it.
    void WaitForStore(std::uintmax_t size, const std::string& key) {
        std::error_code ec;
        for (int i = 0; i < 2000; ++i) {
            if (std::filesystem::file_size(m_temp / "icons.data", ec) == size &&
                ReadAll(m_temp / "icons.index").find("\"" + key + "\"") != std::string::npos)
                break;
            std::this_thread::sleep_for(2ms);
        }
    }

    Testing::TempDir m_temp;
    ManualClock m_clock;
    std::shared_ptr<FakeNetwork> m_network = std::make_shared<FakeNetwork>();
    std::unique_ptr<CacheService> m_cache;
    int m_loads = 0;
};

} // namespace

TEST_F(CacheServiceTests, ALoadedBlobIsServedFromDiskNextTime) {
    auto first = Get("arrow", "svg-bytes");
    EXPECT_EQ(first->Position(), 0);
    EXPECT_EQ(StreamText(*first), "svg-bytes");
    WaitForStore(9, "arrow");
    EXPECT_EQ(std::filesystem::file_size(m_temp / "icons.data"), 9u);
    EXPECT_EQ(StreamText(*Get("arrow", "other")), "svg-bytes");
    EXPECT_EQ(m_loads, 1);

    m_cache.reset();                                              // a new run finds it on disk
    EXPECT_FALSE(Cache().Contains("icons", "arrow", false, 0ms)); // not asked for in this run
    EXPECT_EQ(StreamText(*Get("arrow", "other")), "svg-bytes");
    EXPECT_TRUE(Cache().Contains("icons", "arrow", false, 0ms));
    EXPECT_EQ(m_loads, 1);
}

TEST_F(CacheServiceTests, AgeAndOfflineRules) {
    Get("photo", "v1");
    WaitForStore(2, "photo");
    m_clock.Advance(7 * 24h + 1s);
    EXPECT_FALSE(Cache().Contains("icons", "photo", true, 7 * 24h));
    EXPECT_TRUE(Cache().Contains("icons", "photo", false, 0ms));
    EXPECT_EQ(StreamText(*Get("photo", "", true, 7 * 24h)), "v1"); // reload gave nothing: the old bytes
    EXPECT_EQ(m_loads, 2);
    EXPECT_EQ(StreamText(*Get("photo", "v2", true, 7 * 24h)), "v2"); // reloaded
    WaitForStore(4, "photo");

    m_network->Online = false;
    EXPECT_EQ(Get("never-cached", "bytes"), nullptr);
    EXPECT_EQ(m_loads, 3); // no load without a network
    m_clock.Advance(8 * 24h);
    EXPECT_EQ(StreamText(*Get("photo", "v3", true, 1h)), "v2"); // offline: the expired entry

    m_network->Online = true;
    auto failed = Cache().GetOrAddBlob(
        "icons", "bad",
        []() -> Task<std::shared_ptr<Stream>> {
            return Task<std::shared_ptr<Stream>>::FromException(
                std::make_exception_ptr(IOException("download failed")));
        },
        false, 0ms);
    EXPECT_THROW(Wait(failed), IOException);
}

TEST_F(CacheServiceTests, StoreNamesMustBePlainFileNames) {
    for (const std::string& name : {std::string("../icons"), std::string("a/b"), std::string(".."), std::string(),
                                    std::string(".hidden"), std::string("a\nb"), std::string("a\0b", 3)})
        EXPECT_THROW(Wait(Cache().GetOrAddBlob(name, "k", Loader("x"), false, 0ms)), ArgumentException) << name;
    EXPECT_NO_THROW(Wait(Cache().GetOrAddBlob("icons.editable", "k", Loader("x"), false, 0ms)));
}

TEST(BlobLocalStorageTests, ABurstOfPushesSavesTheIndexOnceAndRewritesKeepOldBytes) {
    Testing::TempDir temp;
    IndexSaveCounter saves(temp.Path(), "previews.index");
    BlobLocalStorage store(temp / "previews.data", temp / "previews.index", SystemClock::Instance());
    // The first write waits until the rest are queued behind it.
    std::promise<void> release;
    auto gate = release.get_future().share();
    class GatedStream final : public Stream {
    public:
        explicit GatedStream(std::shared_future<void> gate) : m_gate(std::move(gate)) {}
        bool CanRead() const override { return true; }
        bool CanWrite() const override { return false; }
        bool CanSeek() const override { return false; }
        std::size_t Read(std::span<std::uint8_t> buffer) override {
            m_gate.wait();
            if (m_done || buffer.empty()) return 0;
            m_done = true;
            buffer[0] = 'g';
            return 1;
        }

    private:
        std::shared_future<void> m_gate;
        bool m_done = false;
    };
    std::vector<Task<>> pushes{store.Push("k0", std::make_shared<GatedStream>(gate))};
    for (int i = 1; i < 10; ++i) pushes.push_back(store.Push("k" + std::to_string(i), PayloadOf("abc")));
    release.set_value();
    for (auto& push : pushes) Wait(push);
    EXPECT_EQ(saves.Count(), 1);

    Wait(store.Push("k1", PayloadOf("newer")));
    EXPECT_EQ(StreamText(*store.OpenEntry(*store.Find("k1"))), "newer");
    EXPECT_EQ(std::filesystem::file_size(temp / "previews.data"), 1u + 9 * 3 + 5); // both copies stay
    store.Dispose();
    EXPECT_TRUE(store.Push("late", PayloadOf("x")).Wait(10s));
}
