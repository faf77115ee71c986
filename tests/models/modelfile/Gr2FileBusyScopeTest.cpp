#include "foundation/core/BoundedWait.h"
#include "models/modelfile/Gr2FileRecord.h"
#include "models/modelfile/Gr2FileBusyScope.h"
#include "tests/models/modelfile/FakeModelFileReader.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/HeldUntilReport.h"

#include <gmock/gmock.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

using ::testing::ElementsAre;

namespace
{
Gr2FileInfo g_loadedInfo{"stage.max", 0, nullptr};

// The manager's loading pattern: take the scope, load only while the record is not loaded.
void LoadOnce(Gr2FileRecord& record, std::atomic<int>& loads)
{
    const Gr2FileBusyScope scope(&record);
    if (record.fileInfo == nullptr)
    {
        loads.fetch_add(1);
        record.fileInfo = &g_loadedInfo;
    }
}
} // namespace

TEST(Gr2FileBusyScope, MarksTheRecordBusyForItsLifetime)
{
    Gr2FileRecord record("Data\\Stage.gr2");
    {
        const Gr2FileBusyScope scope(&record);
        EXPECT_TRUE(record.busy);
    }
    EXPECT_FALSE(record.busy);
    const Gr2FileBusyScope again(&record);
    EXPECT_TRUE(record.busy);
}

// A load that takes longer than the wait limit is still waited for: the waiting thread reads the file
// info next, so it must not pass while the loading thread may still write it.
TEST(Gr2FileBusyScope, AWaitPastTheLimitReportsOnceAndTakesTheRecordOnlyOnceItIsFree)
{
    Gr2FileRecord record("Data\\Stage.gr2");
    std::atomic<int> loads{0};
    const ScopedWaitLimit limit(5);
    CapturedLog log;
    std::optional<Gr2FileBusyScope> loading;
    {
        const HeldUntilReport held(log, "Gr2FileBusyScope: a model file another thread loads",
                                   [&] { loading.emplace(&record); },
                                   [&] {
                                       record.fileInfo = &g_loadedInfo;
                                       loading.reset();
                                   });
        LoadOnce(record, loads);
        EXPECT_EQ(loads, 0) << "the scope passed before the other thread's load had ended";
    }
    EXPECT_EQ(record.fileInfo, &g_loadedInfo);
    EXPECT_FALSE(record.busy);
    EXPECT_THAT(log.Messages(),
                ElementsAre("Gr2FileBusyScope: a model file another thread loads: still waiting after 5 ms\n"));
}

TEST(Gr2FileBusyScope, AThreadThatWaitedFindsTheRecordLoaded)
{
    Gr2FileRecord record("Data\\Stage.gr2");
    std::atomic<int> loads{0};
    std::atomic<bool> waiterDone{false};
    std::thread waiter;
    {
        const Gr2FileBusyScope scope(&record);
        waiter = std::thread([&] {
            LoadOnce(record, loads);
            waiterDone = true;
        });
        // The waiter cannot pass its scope while this one holds the record.
        record.fileInfo = &g_loadedInfo;
        loads.fetch_add(1);
        EXPECT_FALSE(waiterDone);
    }
    waiter.join();
    EXPECT_TRUE(waiterDone);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(record.busy);
}

TEST(Gr2FileBusyScope, ManyThreadsAskingAtOnceLoadTheRecordOnce)
{
    Gr2FileRecord record("Data\\Stage.gr2");
    std::atomic<int> loads{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] { LoadOnce(record, loads); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(record.fileInfo, &g_loadedInfo);
    EXPECT_FALSE(record.busy);
}
