// The answer countdown's seconds on both panels, its tick and final callbacks and its expiry.
#include "minigames/framework/quiz/QuizTimer.h"

#include "tests/ui/hud/HudFixture.h"
#include "ui/hud/HudPlayer.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using testing::ElementsAre;

namespace
{
// The callbacks note the elapsed time they see while the timer calls them, and RunFrames adds the
// number of the frame. A test can so check in one list what was called, in which frame and at
// which second.
class QuizTimerTest : public HudFixture
{
public:
    void OnTick() { m_calls.push_back("tick " + std::to_string(m_timer.GetElapsed())); }
    void OnFinal() { m_calls.push_back("final " + std::to_string(m_timer.GetElapsed())); }
    void OnExpired(const String& name) { m_calls.push_back(std::string("expired ") + name.GetCString()); }

protected:
    QuizTimerTest() { m_timer.SetCallback(Timer::Callback(this, &QuizTimerTest::OnExpired)); }

    // Runs frames of 0.25 s; the calls of each frame are put after its number.
    void RunFrames(int count)
    {
        for (int frame = 1; frame <= count; ++frame)
        {
            const std::size_t before = m_calls.size();
            // Quarters of a second are exact in a float, so whole seconds fall exactly on every
            // fourth frame and the texts read "1.000000" without rounding.
            m_timer.Update(0.25f);
            for (std::size_t i = before; i < m_calls.size(); ++i)
                m_frames.push_back(std::to_string(frame) + ": " + m_calls[i]);
        }
    }

    // The panel's counter writes and fades, in order.
    static std::vector<std::string> CounterWrites(const HudPlayer& panel)
    {
        std::vector<std::string> writes;
        for (const std::string& write : Writes(panel))
            if (write.starts_with("counter") || write.starts_with("maxCounter"))
                writes.push_back(write);
        // The function calls are put after all the property writes, so the list does not show how
        // the two were interleaved.
        for (const std::string& call : Calls(panel))
            writes.push_back(call);
        return writes;
    }

    QuizTimer m_timer;
    std::vector<std::string> m_calls;
    std::vector<std::string> m_frames;
};
} // namespace

TEST_F(QuizTimerTest, FiveSecondsShowZeroToFiveTickFourTimesThenTheFinalSecondAndExpire)
{
    HudPlayer left(true);
    HudPlayer right(false);
    m_timer.SetTargets(&left, &right);
    m_timer.SetTickCallback(QuizTimer::Callback(this, &QuizTimerTest::OnTick));
    m_timer.SetFinalCallback(QuizTimer::Callback(this, &QuizTimerTest::OnFinal));
    // Drops what making the panels and attaching them has written, so the lists hold the countdown
    // alone.
    ClearLogs();
    m_timer.Start(5.0f, "COUNTDOWN");
    // 24 frames are 6 s, a second more than the countdown, so a call too many after the expiry
    // would show up.
    RunFrames(24);
    // The fifth second is reached in frame 20, but the expiry comes one frame later, when the time
    // has gone past the duration.
    EXPECT_THAT(m_frames, ElementsAre("4: tick 1.000000", "8: tick 2.000000", "12: tick 3.000000",
                                      "16: tick 4.000000", "20: final 5.000000", "21: expired COUNTDOWN"));
    const std::vector<std::string> expected = {"maxCounter s32 5", "counterVisible bool true", "counter s32 0",
                                               "counter s32 1", "counter s32 2", "counter s32 3",
                                               "counter s32 4", "counter s32 5", "fn FadeOutBlip"};
    for (const HudPlayer* panel : {&left, &right})
        EXPECT_EQ(CounterWrites(*panel), expected);
}

TEST_F(QuizTimerTest, WithoutAFinalCallbackTheLastSecondTicksAndAHalfSecondMoreDelaysTheExpiry)
{
    struct Case
    {
        float duration;
        bool final;
        std::vector<std::string> lastFrames;
    };
    // Without a final callback the fifth second is an ordinary tick. With 5.5 s the final call
    // still comes at the whole second, frame 20, while the end is reached in frame 22 (22 x 0.25 =
    // 5.5) and reported in frame 23.
    const Case cases[] = {
        {5.0f, false, {"20: tick 5.000000", "21: expired COUNTDOWN"}},
        {5.5f, true, {"20: final 5.000000", "23: expired COUNTDOWN"}},
    };
    for (const Case& test : cases)
    {
        m_calls.clear();
        m_frames.clear();
        m_timer.SetTickCallback(QuizTimer::Callback(this, &QuizTimerTest::OnTick));
        // The timer is reused from case to case; a default-made callback stands for none.
        m_timer.SetFinalCallback(test.final ? QuizTimer::Callback(this, &QuizTimerTest::OnFinal) : QuizTimer::Callback());
        // No panels: the callbacks run all the same.
        m_timer.Start(test.duration, "COUNTDOWN");
        RunFrames(30);
        // Four ticks, the call of the fifth second and the expiry. It has to be an ASSERT, since
        // the next line skips the first four entries.
        ASSERT_EQ(m_frames.size(), 6u) << test.duration;
        EXPECT_EQ(std::vector<std::string>(m_frames.begin() + 4, m_frames.end()), test.lastFrames) << test.duration;
        EXPECT_TRUE(m_timer.IsExpired());
    }
}
