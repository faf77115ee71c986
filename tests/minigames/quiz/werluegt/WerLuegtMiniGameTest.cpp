// The statement quiz played over its sample folder: who scores on a buzz, a round nobody buzzes in,
// the buzz-time statistic, the tryout's end, the difficulty that arrives before the host exists and
// the clear lead.
#include "minigames/quiz/werluegt/WerLuegtMiniGame.h"

#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/werluegt/WerLuegtAi.h"
#include "tests/minigames/quiz/common/buzzer/BuzzerQuizFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace
{
// The game over a copy of its sample folder behind "[PP]" with the question seed preset; two humans unless a test
// keeps player two the computer.
class WerLuegtMiniGameTest : public SampleGameFixture
{
protected:
    // The statistics go to this test's own save data, which has to be in place before a game is
    // loaded.
    WerLuegtMiniGameTest()
    {
        MiniGameSaveData::SetInstance(&m_quizSave);
        m_clock.SetLocalTime({2026, 12, 2, 15, 13, 9, 5, 250});
    }
    // The game exits and is destroyed while its save data is still installed. Handing the instance
    // back to the fixture's m_save comes last, so that no global pointer to m_quizSave outlives
    // this object.
    ~WerLuegtMiniGameTest() override
    {
        if (m_game != nullptr && m_game->GetRunState() != MiniGame::RUN_STATE_EXITED)
            m_game->Exit();
        m_game.reset();
        MiniGameSaveData::SetInstance(&m_save);
    }

    // Everything the game is to find on loading is set first: the current name, the saved record,
    // the tryout flag and, if given, a difficulty. Without one, the game keeps what the manager
    // passes on. Without a question table, the sample folder's own is used.
    WerLuegtMiniGame& Load(bool tryout = false, std::optional<std::int32_t> difficultyBeforeLoad = std::nullopt,
                           const std::optional<std::string>& questions = std::nullopt)
    {
        const char* name = WerLuegtMiniGame::NAME;
        Manager().SetCurrentName(name);
        m_quizSave.records[name] = {4711, 0, false};
        std::unique_ptr<MiniGame> created = Create(name);
        m_game.reset(dynamic_cast<WerLuegtMiniGame*>(created.release()));
        m_game->SetTryout(tryout);
        if (difficultyBeforeLoad)
            m_game->SetDifficulty(*difficultyBeforeLoad);
        LoadAndInitialize(*m_game, name, m_folder.WriteGame(name, questions));
        return *m_game;
    }

    void Begin()
    {
        // Reseeding right before play makes the draws that follow the same on every run, whatever
        // loading has used up.
        g_randomGenerator->SetSeed(2024);
        PlayToReadyUp(*m_game);
        // A human player two has to confirm on controller 1 as well; the computer needs no
        // confirmation.
        if (!m_second.IsComputer())
            Frame(*m_game, Player::ACTION_CONFIRM, 1);
    }

    // Gives an empty string when the game has no state, so comparisons with a state name simply
    // fail.
    std::string State() const
    {
        return m_game->GetCurrentState() != nullptr ? m_game->GetCurrentState()->GetName().GetCString() : std::string();
    }

    // Presses last exactly one frame: they are set before the update and released after it.
    // Several controllers in one call buzz in the same frame.
    void Step(std::initializer_list<std::int32_t> buzzing = {})
    {
        for (std::int32_t controller : buzzing)
            m_input->Set(Player::ACTION_BUTTON, controller, 1.0f);
        m_game->Update(FRAME);
        m_input->ReleaseAll();
        m_time += FRAME;
    }

    // Checks the state before each step, so a state already reached takes no frame. To wait for
    // the next visit to the same state, the caller has to leave it first.
    testing::AssertionResult RunUntil(const std::string& state, float seconds)
    {
        for (float waited = 0.0f; waited < seconds && State() != state; waited += FRAME)
            Step();
        if (State() == state)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "still in " << State();
    }

    // Frames until an answer of the kind shows (true: correct) and the buzzers are open.
    testing::AssertionResult RunUntilAnswer(bool correct)
    {
        for (float waited = 0.0f; waited < 60.0f; waited += FRAME)
        {
            if (State() == "WAITING FOR BUZZ" && m_game->IsAnswerCorrect() == correct)
                return testing::AssertionSuccess();
            Step();
        }
        return testing::AssertionFailure() << "no such answer came, in " << State();
    }

    // The buzz times and wrong answers the game records. Tests read them with operator[], which
    // yields 0 for an entry never written.
    QuizGameSaveData m_quizSave;
    ManualClock m_clock;
    QuizDataFolder m_folder;
    std::unique_ptr<WerLuegtMiniGame> m_game;
    // Seconds stepped through Step() only. The frames Begin() plays are not counted, and a reload
    // does not reset it, so tests compare differences.
    float m_time = 0.0f;
};
} // namespace

// A correct buzz scores for the buzzing side, a wrong one for the other side. The wrong-answer
// statistic counts player one's misses only, hence 1 in the second case and 0 in the fourth.
TEST_F(WerLuegtMiniGameTest, ABuzzStakesThePointOnTheAnswerOnScreen)
{
    struct Case
    {
        const char* what;
        bool onCorrect;
        std::initializer_list<std::int32_t> buzzing;
        const Player* buzzer;
        std::int32_t firstPoints;
        std::int32_t secondPoints;
        std::int32_t firstWrongAnswers;
    };
    const Case cases[] = {
        {"player one on a correct answer", true, {0}, &m_first, 1, 0, 0},
        {"player one on a wrong answer", false, {0}, &m_first, 0, 1, 1},
        {"player two on a correct answer", true, {1}, &m_second, 0, 1, 0},
        {"player two on a wrong answer", false, {1}, &m_second, 1, 0, 0},
        {"both in one frame: player one", true, {0, 1}, &m_first, 1, 0, 0},
    };
    m_second.SetComputer(false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The counter would otherwise carry player one's miss from the second case into the later
        // ones.
        m_quizSave.ints.clear();
        Load();
        Begin();
        ASSERT_TRUE(RunUntilAnswer(c.onCorrect));
        Step(c.buzzing);
        EXPECT_EQ(State(), "PLAYER BUZZED");
        EXPECT_EQ(m_game->GetBuzzingPlayer(), c.buzzer);
        EXPECT_FALSE(m_game->AreBuzzersOpen());
        ASSERT_TRUE(RunUntil("NEXT ROUND", 15.0f));
        EXPECT_EQ(m_first.GetPoints(), c.firstPoints);
        EXPECT_EQ(m_second.GetPoints(), c.secondPoints);
        EXPECT_EQ(m_quizSave.ints["wrongAnswers"], c.firstWrongAnswers);
        m_game->Exit();
        m_game.reset();
        // The players outlive the game, so their points have to be cleared by hand before the next
        // case.
        m_first.SetPoints(0);
        m_second.SetPoints(0);
    }
}

TEST_F(WerLuegtMiniGameTest, ARoundNobodyBuzzesInEndsAfterTheTenthAnswerWithoutPoints)
{
    m_second.SetComputer(false);
    Load();
    Begin();
    ASSERT_TRUE(RunUntil("WAITING FOR BUZZ", 15.0f));
    ASSERT_EQ(m_game->GetAnswerIndex(), 0);
    const float shown = m_time;
    // The limit of 60 seconds leaves room for the full 50 the ten answers take.
    ASSERT_TRUE(RunUntil("TIMEOUT LAST ANSWER", 60.0f));
    EXPECT_EQ(m_game->GetAnswerIndex(), WerLuegtMiniGame::ANSWER_COUNT - 1);
    // Ten answers of five seconds each (a timer runs out on the frame after its time).
    EXPECT_NEAR(m_time - shown, 10 * 5.0f, 10 * FRAME);
    // Reaching the next round proves that the game goes on after a round without a buzz.
    ASSERT_TRUE(RunUntil("START ROUND", 15.0f));
    EXPECT_EQ(m_first.GetPoints(), 0);
    EXPECT_EQ(m_second.GetPoints(), 0);
}

TEST_F(WerLuegtMiniGameTest, TheBuzzTimeCountsFromTheBuzzedAnswersAppearance)
{
    m_second.SetComputer(false);
    Load();
    Begin();
    ASSERT_TRUE(RunUntil("WAITING FOR BUZZ", 15.0f));
    // The third answer, then 1.5 seconds.
    while (m_game->GetAnswerIndex() < 2)
        Step();
    const float shown = m_time;
    while (m_time - shown < 1.5f)
        Step();
    // Taken before the buzzing step, whose own frame is added in the expectation.
    const float waited = m_time - shown;
    Step({0});
    ASSERT_EQ(State(), "PLAYER BUZZED");
    EXPECT_NEAR(m_quizSave.floats["totalSecondsFromBuzzingToAnswer"], waited + FRAME, 2 * FRAME);
}

TEST_F(WerLuegtMiniGameTest, ATryoutEndsAfterTheThirdPointWhoeverHoldsIt)
{
    m_second.SetComputer(false);
    Load(true);
    Begin();
    // Every round gives player one the point: his own correct buzz, player two's wrong one, then
    // his correct one again. The score runs 1:0, 2:0, 3:0, and the third point ends the tryout.
    const std::int32_t buzzing[] = {0, 1, 0};
    for (std::int32_t round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        ASSERT_TRUE(RunUntilAnswer(round != 1));
        Step({buzzing[round]});
        ASSERT_TRUE(RunUntil(round < 2 ? "NEXT ROUND" : "FINAL WIDESHOT", 15.0f));
    }
    EXPECT_EQ(m_first.GetPoints(), 3);
    EXPECT_EQ(m_second.GetPoints(), 0);
}

TEST_F(WerLuegtMiniGameTest, TheShowsDifficultyReachesTheHost)
{
    // Set on the manager, not on the game: loading has to carry the value through to the host.
    Manager().SetDifficulty(2);
    Load();
    ASSERT_NE(m_game->GetHost(), nullptr);
    EXPECT_EQ(m_game->GetHost()->GetDifficulty(), 2);
}

TEST_F(WerLuegtMiniGameTest, ADifficultyBeforeLoadingReachesTheHostOnceHeExists)
{
    Load(false, 2);
    ASSERT_NE(m_game->GetHost(), nullptr);
    EXPECT_EQ(m_game->GetHost()->GetDifficulty(), 2);
    // With the host in place, a change reaches him at once.
    m_game->SetDifficulty(0);
    EXPECT_EQ(m_game->GetHost()->GetDifficulty(), 0);
    // While the game runs, making a side active moves no pointer; afterwards it does again.
    EXPECT_FALSE(m_first.MovesPointer());
    EXPECT_FALSE(m_second.MovesPointer());
    m_game->Exit();
    EXPECT_TRUE(m_first.MovesPointer());
    // The host is gone after Exit(), so his pointer must not be kept beyond it.
    EXPECT_EQ(m_game->GetHost(), nullptr);
}

TEST_F(WerLuegtMiniGameTest, GameOverAndClearLeadFollowThePoints)
{
    struct Case
    {
        std::int32_t first;
        std::int32_t second;
        bool tryout;
        bool over;
        bool clearLead;
    };
    // A full game ends at five points for one side, so 4:4 goes on despite eight points in all. A
    // tryout ends once both sides together have three: 2:0 goes on, 2:1 is over. Only 5:0 is a
    // clear lead here; 5:1 is not, nor is 0:5, which player two wins.
    const Case cases[] = {
        {4, 4, false, false, false}, {5, 0, false, true, true}, {5, 1, false, true, false},
        {0, 5, false, true, false},  {2, 0, true, false, false}, {2, 1, true, true, false},
    };
    Load();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.first << ":" << c.second << (c.tryout ? " tryout" : ""));
        m_first.SetPoints(c.first);
        m_second.SetPoints(c.second);
        m_game->SetTryout(c.tryout);
        EXPECT_EQ(m_game->IsGameOver(), c.over);
        EXPECT_EQ(m_game->IsClearLead(), c.clearLead);
    }
}

TEST_F(WerLuegtMiniGameTest, ATableWithoutUsableRowsEndsTheGameWithoutPoints)
{
    // An empty table, and a row that stops after its second field and so has no answers.
    for (const char* table : {"", "Nur eine Frage;VO\r\n"})
    {
        SCOPED_TRACE(table);
        Load(false, std::nullopt, std::string(table));
        Begin();
        // The game has to go to its end by itself instead of waiting for a question that cannot
        // come.
        ASSERT_TRUE(RunUntil("FINAL WIDESHOT", 5.0f));
        EXPECT_EQ(m_first.GetPoints(), 0);
        EXPECT_EQ(m_second.GetPoints(), 0);
        m_game->Exit();
        m_game.reset();
    }
}

// A row without voice-over names still has its question and each answer played: the file without a name
// is asked for like any other, so a missing recording shows in the log instead of passing unheard.
TEST_F(WerLuegtMiniGameTest, ARowWithoutVoiceOverNamesStillPlaysTheQuestionAndEachAnswer)
{
    CapturedLog log;
    // The three empty fields between the question and the answer A are what leaves the voice-overs
    // without names.
    Load(false, std::nullopt, std::string("Frage ohne Ton;;;;A;B;C;D;E;F;G;H;I;J\r\n"));
    Begin();
    ASSERT_TRUE(RunUntil("WAITING FOR BUZZ", 15.0f));
    const std::vector<std::string> messages = log.Messages();
    // An empty name leaves only the extension after the folder, so the path ends in "/.wav". At
    // the first WAITING FOR BUZZ only one answer has been presented, which makes two such lines
    // with the question's.
    const auto nameless = std::count_if(messages.begin(), messages.end(), [](const std::string& line)
                                        {
        return line.starts_with("Queueing VoiceOver") && line.find("WerLuegtMiniGame/VoiceOvers/.wav)") != std::string::npos;
    });
    EXPECT_EQ(nameless, 2) << "the question's and the first answer's";
}
