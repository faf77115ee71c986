// The photo quiz's own parts: the picture on the pixelation panel through a question (sharpening, frozen
// by a buzz, hidden behind the answers, sharp in REVEAL IMAGE), the next picture loading meanwhile, a
// missing picture, the reveal time from the settings and the answer-time statistics.
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/quiz/wasistdas/PixelPanel.h"
#include "minigames/quiz/wasistdas/WasIstDasMiniGame.h"
#include "minigames/quiz/wasistdas/WasIstDasMiniGameInfo.h"
#include "render/screen/ScreenLayout.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tests/minigames/quiz/common/buzzer/BuzzerQuizFixture.h"
#include "tests/minigames/quiz/TutorialCloseHotspots.h"
#include "tests/support/CapturedLog.h"
#include "ui/base/HotspotManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class WasIstDasMiniGameTest : public BuzzerQuizFixture
{
protected:
    WasIstDasMiniGame& Game() { return dynamic_cast<WasIstDasMiniGame&>(*m_game); }
    PixelPanel& Panel() { return *Game().GetPanel(); }
    WasIstDasMiniGameInfo& Settings() { return dynamic_cast<WasIstDasMiniGameInfo&>(*m_game->GetInfo()); }

    void StepFor(float seconds)
    {
        for (float waited = 0.0f; waited + FRAME / 2.0f < seconds; waited += FRAME)
            Step();
    }
};
} // namespace

TEST_F(WasIstDasMiniGameTest, ThePictureSharpensFreezesAtTheBuzzHidesBehindTheAnswersAndComesBackSharp)
{
    MakeSecondPlayerHuman();
    Start(WasIstDasMiniGame::NAME);
    ASSERT_EQ(State(), "NEXT IMAGE");
    EXPECT_TRUE(Panel().IsNextReady()) << "the first picture loaded with the content";
    EXPECT_FALSE(Game().IsPanelVisible());
    const PixelRect target{ScreenLayout::ScaleX(240.0f), ScreenLayout::ScaleY(160.0f), ScreenLayout::ScaleX(800.0f),
                           ScreenLayout::ScaleY(400.0f)};
    EXPECT_EQ(Panel().GetTargetRectangle(), target);
    EXPECT_FALSE(Panel().KeepsAspect());

    ASSERT_TRUE(RunUntil("SHOW QUESTION", 15.0f));
    EXPECT_TRUE(Game().IsPanelVisible());
    PixelPanel::Texture* first = Panel().GetCurrentTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Panel().GetDrawRectangle(), target);
    // The next question's picture is already loaded in the other slot.
    EXPECT_TRUE(Panel().IsNextReady());
    EXPECT_NE(Panel().GetNextTexture(), first);
    StepFor(3.0f);
    EXPECT_NEAR(Panel().GetProgress(), 0.3f, 0.01f) << "10 s from blocks to sharp";

    Buzz(0);
    const float frozen = Panel().GetProgress();
    StepFor(0.25f);
    EXPECT_EQ(State(), "SHOW QUESTION") << "the post-buzz delay";
    EXPECT_EQ(Panel().GetProgress(), frozen);
    ASSERT_TRUE(RunUntil("SHOW ANSWERS", 1.0f));
    EXPECT_FALSE(Game().IsPanelVisible());
    StepFor(1.0f);
    Answer(AnswerIndex(true));
    ASSERT_TRUE(RunUntil("REVEAL IMAGE", 10.0f));
    const float revealed = m_time;
    EXPECT_TRUE(Game().IsPanelVisible());
    EXPECT_FALSE(m_game->GetAnswersHud()->IsVisible());
    EXPECT_EQ(Panel().GetProgress(), 1.0f);
    EXPECT_EQ(Panel().GetCurrentTexture(), first);
    ASSERT_TRUE(RunUntil("NEXT IMAGE", 10.0f));
    EXPECT_NEAR(m_time - revealed, WasIstDasMiniGame::REVEAL_SECONDS, 2.0f * FRAME);
    EXPECT_FALSE(Game().IsPanelVisible());
    EXPECT_EQ(m_first.GetPoints(), 1);

    // The answer came 1 s after the answers showed; the next one after the delay, which counts 0.
    EXPECT_EQ(m_quizSave.ints[WasIstDasMiniGame::STATISTIC_BUZZ_TIME], 1);
    EXPECT_NEAR(m_quizSave.floats[WasIstDasMiniGame::STATISTIC_BUZZ_TIME], 1.0f, 2.0f * FRAME);
    ASSERT_TRUE(RunUntil("SHOW QUESTION", 15.0f));
    EXPECT_NE(Panel().GetCurrentTexture(), first);
    Buzz(0);
    ASSERT_TRUE(RunUntil("COUNT DOWN", 10.0f));
    Answer(AnswerIndex(false));
    EXPECT_EQ(m_quizSave.ints[WasIstDasMiniGame::STATISTIC_BUZZ_TIME], 2);
    EXPECT_NEAR(m_quizSave.floats[WasIstDasMiniGame::STATISTIC_BUZZ_TIME], 1.0f, 2.0f * FRAME);
    EXPECT_NEAR(m_quizSave.floats[WasIstDasMiniGame::STATISTIC_AVERAGE_BUZZ_TIME], 0.5f, FRAME);
    EXPECT_EQ(m_quizSave.ints["wrongAnswers"], 1);
}

// The reveal time comes from the settings; when nobody buzzes, the picture still shows during the
// buzz countdown and is revealed sharp with the solution.
TEST_F(WasIstDasMiniGameTest, NobodyBuzzesThePictureIsRevealedSharpWithTheSolution)
{
    MakeSecondPlayerHuman();
    Load(WasIstDasMiniGame::NAME);
    Settings().resolveTime = 100.0f;
    Settings().opponent.hitRate[1] = 33;
    Begin();
    EXPECT_EQ(Panel().GetDuration(), 100.0f);
    EXPECT_EQ(m_game->GetAi().GetDifficultySettings(1).hitChance, 33);
    ASSERT_TRUE(RunUntil("BUZZ COUNTDOWN", 40.0f));
    EXPECT_TRUE(Game().IsPanelVisible());
    EXPECT_NEAR(Panel().GetProgress(), 0.25f, 0.01f);
    ASSERT_TRUE(RunUntil("BUZZ TIMEOUT", 6.0f));
    EXPECT_FALSE(Game().IsPanelVisible());
    EXPECT_EQ(Panel().GetProgress(), 1.0f);
    ASSERT_TRUE(RunUntil("HIGHLIGHT ANSWER", 15.0f));
    const float highlighted = m_time;
    ASSERT_TRUE(RunUntil("REVEAL IMAGE", 5.0f));
    EXPECT_NEAR(m_time - highlighted, WasIstDasMiniGame::HIGHLIGHT_SECONDS, 2.0f * FRAME);
    EXPECT_TRUE(Game().IsPanelVisible());
    EXPECT_EQ(Panel().GetProgress(), 1.0f);
    ASSERT_TRUE(RunUntil("NEXT IMAGE", 6.0f));
    EXPECT_EQ(m_first.GetPoints() + m_second.GetPoints(), 0);
}

// One picture among rows naming a picture that does not exist: once it has been shown, it stays on the
// panel for the next question.
TEST_F(WasIstDasMiniGameTest, AMissingPictureLeavesTheLastOneOnThePanel)
{
    std::string table = "Bild 1;;Sonne;;Die Sonne;Ein Ball;Eine Orange;Der Mond\r\n";
    for (int row = 2; row <= 4; ++row)
        table += "Bild " + std::to_string(row) + ";;Eule;;Eine Eule;Ein Uhu;Ein Adler;Ein Papagei\r\n";
    MakeSecondPlayerHuman();
    Start(WasIstDasMiniGame::NAME, table);
    PixelPanel::Texture* sun = nullptr;
    for (std::int32_t question = 0; question < 4 && sun == nullptr; ++question)
    {
        ASSERT_TRUE(RunUntil("SHOW QUESTION", 15.0f));
        sun = Panel().GetCurrentTexture();
        if (sun == nullptr)
        {
            EXPECT_EQ(Panel().GetCurrentSlot(), -1) << "no picture has loaded yet";
            ASSERT_TRUE(RunUntil("NEXT IMAGE", 60.0f));
        }
    }
    ASSERT_NE(sun, nullptr);
    const std::int32_t slot = Panel().GetCurrentSlot();
    ASSERT_TRUE(RunUntil("NEXT IMAGE", 60.0f));
    ASSERT_TRUE(RunUntil("SHOW QUESTION", 15.0f));
    EXPECT_EQ(Panel().GetCurrentTexture(), sun);
    EXPECT_EQ(Panel().GetCurrentSlot(), slot);
    EXPECT_TRUE(Game().IsPanelVisible());
}

TEST(WasIstDasMiniGameInfoTest, TheRevealTimeComesLastWithItsTip)
{
    WasIstDasMiniGameInfo info;
    RecordingSerializer recording;
    info.Serialize(recording);
    const std::vector<std::string> declared = recording.Declarations();
    const std::vector<std::string> tail(declared.end() - 2, declared.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"hint Tooltip=The delay in seconds before the player timer starts.",
                                              "F32 Resolve Time=10.000000"}));
}

// Hotspot handling starts afresh when the tutorial closes: a point left over from before is not navigated.
TEST_F(WasIstDasMiniGameTest, AfterTheTutorialOnlyTheWidgetsHotspotsAreNavigated)
{
    Load(WasIstDasMiniGame::NAME);
    ExpectOnlyTheWidgetsHotspotsAfterTheTutorial(*m_game, m_game->GetAnswersHud());
}

// Loaded under a name whose settings are of no known kind, the game plays on its own defaults, the
// picture's resolve time among them, and says so in the log.
TEST_F(WasIstDasMiniGameTest, WithoutItsSettingsTheGamePlaysOnTheDefaultsAndLogsWhy)
{
    CapturedLog log;
    LoadWithoutItsSettings(WasIstDasMiniGame::NAME);
    EXPECT_TRUE(log.Contains("WasIstDasMiniGame: no photo-quiz settings; playing on the defaults"));
    Begin();
    EXPECT_EQ(Panel().GetDuration(), WasIstDasMiniGameInfo().resolveTime);
}
