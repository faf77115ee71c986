#include "platform/windows/ReplayClock.h"

#include "platform/windows/Window.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::int64_t Counter()
{
    std::int64_t counter = 0;
    QueryPerformanceCounter(&counter);
    return counter;
}

// One pass of a loop that renders when its queue is empty, sleeping as the frame's work would.
void RunFrame(std::uint32_t sleepMilliseconds)
{
    MSG message;
    ASSERT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    if (sleepMilliseconds > 0)
        Sleep(sleepMilliseconds);
    NotifyFramePresented();
    NotifyFramePresented(); // a second present in one frame ends nothing more
}
} // namespace

TEST(ReplayClockTest, EveryFrameLastsASixtiethUnlessItSleptLonger)
{
    ResetMessageQueue();
    ReplayClock clock;
    std::int64_t frequency = 0;
    QueryPerformanceFrequency(&frequency);
    EXPECT_EQ(frequency, ReplayClock::FREQUENCY);

    Sleep(3700); // a start-up that waited: the first frame still starts where its loop found it
    const std::int64_t start = Counter();
    EXPECT_EQ(start, 3700 * ReplayClock::FREQUENCY / 1000);
    RunFrame(0);
    EXPECT_EQ(Counter() - start, ReplayClock::FRAME_TICKS);
    RunFrame(5);
    RunFrame(15);
    EXPECT_EQ(Counter() - start, 3 * ReplayClock::FRAME_TICKS);
    RunFrame(17); // longer than a frame: it ends at the next whole sixtieth
    EXPECT_EQ(Counter() - start, 5 * ReplayClock::FRAME_TICKS);
    const float dt = static_cast<float>(ReplayClock::FRAME_TICKS) / static_cast<float>(frequency);
    EXPECT_EQ(dt, 1.0f / 60.0f);
    ResetMessageQueue();
}

TEST(ReplayClockTest, TheTimeOfDayMovesOnWithTheCounterAcrossDays)
{
    ReplayClock clock(SYSTEMTIME{2026, 12, 0, 31, 23, 59, 59, 0});
    SYSTEMTIME time{};
    GetLocalTime(&time);
    EXPECT_EQ(time.dayOfWeek, 4); // 2026-12-31 is a Thursday
    Sleep(1500);
    GetLocalTime(&time);
    EXPECT_EQ(time.year, 2027);
    EXPECT_EQ(time.month, 1);
    EXPECT_EQ(time.day, 1);
    EXPECT_EQ(time.dayOfWeek, 5);
    EXPECT_EQ(time.hour, 0);
    EXPECT_EQ(time.second, 0);
    EXPECT_EQ(time.milliseconds, 500);

    EXPECT_FALSE(ReplayClock::IsValidTime(SYSTEMTIME{2026, 2, 0, 29, 0, 0, 0, 0}));
    EXPECT_TRUE(ReplayClock::IsValidTime(SYSTEMTIME{2028, 2, 0, 29, 0, 0, 0, 0}));
    {
        ReplayClock invalid(SYSTEMTIME{2026, 13, 0, 1, 0, 0, 0, 0});
        GetLocalTime(&time);
        EXPECT_EQ(time.year, ReplayClock::DEFAULT_START.year);
        EXPECT_EQ(time.dayOfWeek, ReplayClock::DEFAULT_START.dayOfWeek);
    }
    GetLocalTime(&time);
    EXPECT_EQ(time.year, 2027) << "the outer clock is back";
}

TEST(ReplayClockTest, TheFrameStartHookCountsTheLoopsThatFindNothingWaiting)
{
    ResetMessageQueue();
    std::vector<std::int64_t> frames;
    SetFrameStartHook([&frames](std::int64_t frame) { frames.push_back(frame); });
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); // taking messages starts no frame
    PostMessageA(nullptr, WM_PAINT);
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE); // a message waits: no frame either
    PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
    ResetMessageQueue();
}
