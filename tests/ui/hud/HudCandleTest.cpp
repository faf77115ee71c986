// The candle HUD's flame state, held for a fixed time, and the flame's offset from its resting place,
// which the movie reports once its intro has finished.
#include "tests/ui/hud/HudFixture.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudCandle.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
constexpr float kFrame = 0.1f;

class HudCandleTest : public HudFixture
{
protected:
    // Plays the movie's part by writing the array that holds the flame's position, x in element 0
    // and y in element 1.
    static void MoveFlame(const HudCandle& candle, float x, float y)
    {
        FlashFile::SetFloatElement(candle.GetMovie(), "flameCoordinates", 0, x);
        FlashFile::SetFloatElement(candle.GetMovie(), "flameCoordinates", 1, y);
    }
};
} // namespace

TEST_F(HudCandleTest, AFlameStateReturnsToZeroOnTheFifthTenthOfASecondWithOneUpdateThatFrame)
{
    HudCandle candle;
    candle.SetFlameState(2);
    // Four frames make 0.4 s, still within the hold. Clearing the logs first also discards the
    // write made by SetFlameState.
    for (int frame = 1; frame <= 4; ++frame)
    {
        ClearLogs();
        candle.Update(kFrame);
        EXPECT_THAT(Writes(candle), IsEmpty()) << "frame " << frame;
        EXPECT_THAT(Calls(candle), IsEmpty()) << "frame " << frame;
    }
    EXPECT_EQ(Variable(candle, "flameState"), "2");
    ClearLogs();
    candle.Update(kFrame);
    EXPECT_THAT(Writes(candle), ElementsAre("flameState s32 0"));
    EXPECT_THAT(Calls(candle), ElementsAre("fn UpdateHudElement"));
    ClearLogs();
    // Five more frames would complete another hold, so silence here shows that the return to zero
    // does not repeat.
    for (int frame = 0; frame < 5; ++frame)
        candle.Update(kFrame);
    EXPECT_THAT(Writes(candle), IsEmpty());
}

TEST_F(HudCandleTest, TheFirstUpdatesAfterConstructionEndTheInitialHoldOnce)
{
    HudCandle candle;
    ClearLogs();
    // An update of exactly the hold time does not end the hold yet; the next one does, and the one
    // after it writes nothing more.
    candle.Update(HudCandle::STATE_HOLD_TIME);
    EXPECT_THAT(Writes(candle), IsEmpty());
    candle.Update(kFrame);
    candle.Update(kFrame);
    EXPECT_THAT(Writes(candle), ElementsAre("flameState s32 0"));
}

TEST_F(HudCandleTest, TheOffsetIsZeroUntilTheIntroHasFinishedThenFollowsTheFlameFromItsRestingPlace)
{
    HudCandle candle;
    MoveFlame(candle, 5.0f, 6.0f);
    candle.Update(kFrame);
    EXPECT_EQ(candle.GetFlameOffset(), Vector2(0.0f, 0.0f));
    // The flame still stands at (5, 6), which becomes the resting place. The offset is resting
    // place minus current position, so moving to (2, 4) gives (3, 2).
    Fire(candle, "introductionFinished");
    MoveFlame(candle, 2.0f, 4.0f);
    candle.Update(kFrame);
    EXPECT_EQ(candle.GetFlameOffset(), Vector2(3.0f, 2.0f));
    // Reset takes the flame's place as the new resting place.
    candle.Reset();
    EXPECT_EQ(candle.GetFlameOffset(), Vector2(0.0f, 0.0f));
    // With the intro started again, the move to (9, 9) must not show up in the offset.
    candle.StartIntro();
    MoveFlame(candle, 9.0f, 9.0f);
    EXPECT_EQ(candle.GetFlameOffset(), Vector2(0.0f, 0.0f));
}
