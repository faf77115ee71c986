/*
 * Feeds Timer fixed time steps and checks its state, its queries and the order of its hooks.
 * RecordingTimer overrides the hooks and registers its own callback, so both kinds of call land in
 * one list that a test can compare as a whole. No real time passes: a timer advances only through
 * Update.
 */
#include "foundation/core/Timer.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Records its hooks and every callback it receives, in order.
class RecordingTimer : public Timer
{
public:
    std::vector<std::string> calls;

    RecordingTimer() { SetCallback(Callback(this, &RecordingTimer::OnExpired)); }

private:
    void OnExpired(const String& name) { calls.push_back(std::string("expired ") + name.GetCString()); }
    void OnReset() override { calls.push_back("reset"); }
    void OnStart(float duration, const String& name) override
    {
        // std::to_string prints six decimals, hence texts such as "start 2.000000 quiz".
        calls.push_back("start " + std::to_string(duration) + " " + name.GetCString());
    }
    void OnStop() override { calls.push_back("stop"); }
    void OnUpdate(float dt) override { calls.push_back("update " + std::to_string(dt)); }
};
}

TEST(Timer, ExpiresOnlyOnceTheElapsedTimePassesTheDuration)
{
    RecordingTimer timer;
    timer.Start(2.0f, "quiz");
    timer.Update(1.0f);
    // Elapsed time now equals the duration exactly, and the timer still runs; expiry needs 2.25 >
    // 2.0, which the next update brings.
    timer.Update(1.0f);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_FALSE(timer.IsExpired());
    EXPECT_EQ(timer.GetElapsed(), 2.0f);
    EXPECT_EQ(timer.GetRemaining(), 0.0f);

    timer.Update(0.25f);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_TRUE(timer.IsExpired());
    EXPECT_EQ(timer.GetDuration(), 2.0f);
    // The update hook comes first, then the stop hook, and the expiry callback last.
    EXPECT_THAT(timer.calls, ElementsAre("start 2.000000 quiz", "update 1.000000", "update 1.000000",
                                         "update 0.250000", "stop", "expired quiz"));

    // Stopped: further updates change nothing and call no hook.
    timer.calls.clear();
    timer.Update(5.0f);
    EXPECT_THAT(timer.calls, IsEmpty());
    EXPECT_TRUE(timer.IsExpired());
}

TEST(Timer, AnUndefinedDurationNeverExpires)
{
    RecordingTimer timer;
    // Comparisons with NaN are false, so no elapsed time ever counts as past this duration.
    timer.Start(std::nanf(""), "");
    timer.Update(100.0f);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_FALSE(timer.IsExpired());
    EXPECT_EQ(timer.GetRemaining(), 0.0f);
}

TEST(Timer, StopKeepsTheExpiredFlagAndResetClearsEverything)
{
    RecordingTimer timer;
    timer.Start(0.5f, "a");
    timer.Update(1.0f);
    timer.Start(3.0f, "b");
    EXPECT_FALSE(timer.IsExpired()); // a new start clears it

    timer.Update(4.0f);
    timer.calls.clear();
    // The timer has already stopped by expiring, yet Stop calls its hook again; Reset adds only
    // its own.
    timer.Stop();
    EXPECT_TRUE(timer.IsExpired());
    EXPECT_FALSE(timer.IsRunning());

    timer.Reset();
    EXPECT_FALSE(timer.IsExpired());
    EXPECT_EQ(timer.GetDuration(), 0.0f);
    EXPECT_THAT(timer.calls, ElementsAre("stop", "reset"));
}

TEST(Timer, QueriesReadZeroOrHundredPercentWhenNotRunning)
{
    Timer timer;
    EXPECT_EQ(timer.GetRemainingPercent(), 100.0f);

    timer.Start(4.0f, "");
    timer.Update(1.0f);
    EXPECT_EQ(timer.GetElapsed(), 1.0f);
    EXPECT_EQ(timer.GetRemaining(), 3.0f);
    EXPECT_EQ(timer.GetProgressPercent(), 25.0f);
    EXPECT_EQ(timer.GetRemainingPercent(), 75.0f);

    // Elapsed time reads 1 before this call and 0 after it, while the duration of 4 is kept.
    timer.Stop();
    EXPECT_EQ(timer.GetElapsed(), 0.0f);
    EXPECT_EQ(timer.GetRemaining(), 0.0f);
    EXPECT_EQ(timer.GetProgressPercent(), 0.0f);
    EXPECT_EQ(timer.GetRemainingPercent(), 100.0f);
    EXPECT_EQ(timer.GetDuration(), 4.0f);

    // A negative duration leaves no negative remaining time; a zero duration no progress.
    timer.Start(-1.0f, "");
    EXPECT_EQ(timer.GetRemaining(), 0.0f);
    // Elapsed over duration would be 0 / 0 here; the query must give 0 percent, not NaN.
    timer.Start(0.0f, "");
    EXPECT_EQ(timer.GetProgressPercent(), 0.0f);
    EXPECT_EQ(timer.GetRemainingPercent(), 100.0f);
}
