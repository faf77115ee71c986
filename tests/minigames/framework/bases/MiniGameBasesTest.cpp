// The action and quiz bases: the players' clips and their random idle phases, the quiz opponent's
// attachment, the countdown's sounds and events, and the quiz objects on the unscaled frame time.
#include "audio/effects/SoundManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "minigames/framework/bases/ActionMiniGame.h"
#include "minigames/framework/bases/QuizMiniGame.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/framework/quiz/QuizTimer.h"
#include "models/sampling/AnimationControl.h"
#include "tests/minigames/framework/minigame/MiniGameFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
// Adds a name and nothing else, so the clips and sounds the tests see come from the base class.
class BaseActionGame final : public ActionMiniGame
{
public:
    const char* GetName() const override { return "BaseActionGame"; }
};

// Writes the sounds asked for into a diary and posts nothing of its own.
class BaseQuizGame final : public QuizMiniGame
{
public:
    const char* GetName() const override { return "BaseQuizGame"; }
    // Notes the call first and then runs the base version, so the real sound path is exercised
    // along with the diary.
    void PlayCountdownSound() override
    {
        sounds.push_back("tick");
        QuizMiniGame::PlayCountdownSound();
    }
    void PlayCountdownEndSound() override
    {
        sounds.push_back("end");
        QuizMiniGame::PlayCountdownEndSound();
    }

    // Kept in call order, since the countdown test compares it as an exact sequence.
    std::vector<std::string> sounds;
};

class MiniGameBasesTest : public MiniGameFixture
{
protected:
    // A fixed seed makes the random idle phases the same on each run, so comparing two clocks
    // cannot fail now and then by chance.
    MiniGameBasesTest()
    {
        g_randomGenerator->SetSeed(31);
        m_firstCharacter.Load();
        m_secondCharacter.Load();
    }
    // The generator is global and outlives the fixture; a new seed keeps later tests independent
    // of how many numbers were drawn here.
    ~MiniGameBasesTest() override { g_randomGenerator->SetSeed(1); }

    // Asks for the clip by name and takes a null control as a missing clip. The call really plays
    // it, so it also changes what the character is doing.
    static bool Plays(Character& character, const char* clip)
    {
        return character.PlayAnimation(clip, false, true) != nullptr;
    }
};
} // namespace

TEST_F(MiniGameBasesTest, ActionPlayersGetTheGenericClipsAndIdleOutOfStep)
{
    BaseActionGame game;
    game.SetWorld(&m_moderator, nullptr, nullptr);
    m_log.Clear();
    game.LoadAnimations();
    for (Character* character : {&m_firstCharacter, &m_secondCharacter})
        for (const char* clip : {"stand01", "standLose", "standLoseIdle", "standWin", "standWinIdle"})
            EXPECT_TRUE(Plays(*character, clip)) << clip;

    game.PlayIdleOnPlayers(false);
    const AnimationControl* first = m_firstCharacter.GetCurrentControl();
    const AnimationControl* second = m_secondCharacter.GetCurrentControl();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(first->GetDuration(), 2.0f);
    // Both players idle on a clip started by the same call, so different clocks can come only from
    // the random phase.
    EXPECT_NE(first->GetClampedLocalClock(), second->GetClampedLocalClock());

    game.PlayWinAnimation(&m_first);
    game.PlayLoseAnimation(&m_second);
    EXPECT_FLOAT_EQ(m_firstCharacter.GetCurrentControl()->GetDuration(), 1.5f);
    // The hold clip waits behind the clip of 1.5 s.
    EXPECT_FLOAT_EQ(m_firstCharacter.GetAnimationQueueEnd(), m_secondCharacter.GetAnimationQueueEnd());
    // The clip playing now ends at 1.5 s, so a later queue end proves that another one is waiting
    // behind it.
    EXPECT_GT(m_secondCharacter.GetAnimationQueueEnd(), 1.5f);
    EXPECT_FALSE(m_log.Contains("not registered"));
}

TEST_F(MiniGameBasesTest, QuizPlayersGetTheSixteenQuizClipsAndTheirMoodVariants)
{
    BaseQuizGame game;
    game.SetWorld(&m_moderator, nullptr, nullptr);
    game.LoadAnimations();
    game.LoadSounds();
    for (const char* clip : {"standNormal", "standRelaxed", "standStressed", "buzzerNormal", "buzzerRelaxed",
                             "buzzerStressed", "buzzerNormalHit", "buzzerRelaxedHit", "buzzerStressedHit", "thinkNormal",
                             "thinkRelaxed", "thinkStressed", "quizLose", "quizLoseHold", "quizWin", "quizWinHold"})
        EXPECT_TRUE(Plays(m_secondCharacter, clip)) << clip;
    BaseActionGame action;
    action.LoadSounds();
    // Compared with the action base instead of a fixed total, so the check covers just the seven
    // sounds the quiz base has on top.
    EXPECT_EQ(game.GetSoundManager().GetRegisteredCount(), action.GetSoundManager().GetRegisteredCount() + 7);

    m_firstCharacter.SetMood(MiniGame::MOOD_STRESSED);
    game.PlayBuzzerHitAnimation(&m_first);
    // The hit lasts 0.5 s and the thinking clip 2 s. Neither alone would bring the queue end past
    // 2 s, so the check below needs both in a row.
    EXPECT_FLOAT_EQ(m_firstCharacter.GetCurrentControl()->GetDuration(), 0.5f);
    // "thinkStressed" (2 s) waits behind the hit.
    EXPECT_GT(m_firstCharacter.GetAnimationQueueEnd(), 2.0f);
    m_firstCharacter.SetMood(MiniGame::MOOD_RELAXED);
    game.PlayIdleAnimation(&m_first, true);
    EXPECT_FLOAT_EQ(m_firstCharacter.GetCurrentControl()->GetDuration(), 2.0f);
    EXPECT_FALSE(m_log.Contains("not registered"));
}

TEST_F(MiniGameBasesTest, TheOpponentJoinsOnlyAComputerPlayerAndDifficultiesOutsideTheSetsAreIgnored)
{
    for (const bool computer : {true, false})
    {
        m_second.SetComputer(computer);
        {
            // The inner scope destroys the game before the check after it, which needs the player
            // to have outlived the game.
            BaseQuizGame game;
            Prepare(game);
            game.Start();
            game.PrepareFirstFrame();
            game.StartIntro();
            EXPECT_EQ(m_second.GetQuizAi(), computer ? &game.GetAi() : nullptr) << computer;
            EXPECT_EQ(m_first.GetQuizAi(), nullptr);
            // The opponent runs in a two-player game too.
            game.GetAi().StartBuzzTimer();
            // Read before the update, so that exactly one frame's time must be missing afterwards,
            // whether or not the second player is a computer.
            const float buzz = game.GetAi().GetBuzzTimer();
            game.Update(FRAME);
            EXPECT_FLOAT_EQ(game.GetAi().GetBuzzTimer(), buzz - FRAME);
        }
        // A game that is gone leaves the player no opponent.
        EXPECT_EQ(m_second.GetQuizAi(), nullptr);
    }

    BaseQuizGame game;
    EXPECT_EQ(game.GetAi().GetCurrentSettings().difficulty, game.GetDifficulty());
    game.OnDifficultyChanged(0);
    EXPECT_EQ(game.GetAi().GetCurrentSettings().difficulty, 0);
    // Both neighbours of the valid range 0 to 2 are tried; the setting of 0 made before must
    // survive them.
    game.OnDifficultyChanged(3);
    game.OnDifficultyChanged(-1);
    EXPECT_EQ(game.GetAi().GetCurrentSettings().difficulty, 0);
    game.SetDifficulty(2);
    EXPECT_EQ(game.GetAi().GetCurrentSettings().difficulty, 2);
}

TEST_F(MiniGameBasesTest, TheCountdownSoundsItsSecondsPostsItsEndAndIgnoresFastForward)
{
    BaseQuizGame game;
    Prepare(game);
    game.Start();
    game.PrepareFirstFrame();
    game.StartIntro();
    game.ShowSkipHint(true);
    m_input->Set(MiniGame::ACTION_SKIP, 0, 1.0f);
    // A step of zero length lets the game see the skip input without moving its clock.
    // Fast-forward then stays on after the input is released.
    game.Update(0.0f);
    m_input->ReleaseAll();
    ASSERT_TRUE(game.IsFastForward());

    // Cleared here so that the event found at the end must come from this countdown.
    m_log.Clear();
    game.GetQuizTimer().Start(3.0f, "ANSWER_TIME_UP");
    for (int frame = 0; frame < 20; ++frame)
        game.Update(FRAME);
    // 1.25 s of real time, 5 s fast-forwarded.
    EXPECT_TRUE(game.IsFastForward());
    EXPECT_THAT(game.sounds, testing::ElementsAre("tick"));
    // Twenty frames at fourfold speed would make 5 s and finish a countdown of 3 s. Still running
    // after one tick, it must be counting the 1.25 s of real time.
    EXPECT_TRUE(game.GetQuizTimer().IsRunning());
    for (int frame = 20; frame < 49; ++frame)
        game.Update(FRAME);
    // 3.0625 s of real time: the seconds on the frame's own time, not four times faster.
    EXPECT_THAT(game.sounds, testing::ElementsAre("tick", "tick", "end"));
    // Frame 48 completes the 3 s, and the 49th leaves a margin of one frame for the end to be
    // noticed.
    EXPECT_TRUE(game.GetQuizTimer().IsExpired());
    EXPECT_TRUE(m_log.Contains("Handling event: ANSWER_TIME_UP"));
}
