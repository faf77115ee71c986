// The buzzer flow the buzzer quiz, the licence-plate quiz and the photo quiz share: buzzing, answering,
// second chances, the points of every outcome, the end of a game and the statistics, played through the
// games.
#include "foundation/core/Timer.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/quiz/common/quizopponent/QuizOpponentMiniGameInfos.h"
#include "minigames/quiz/autokennzeichen/AutokennzeichenMiniGame.h"
#include "minigames/quiz/tovesk/ToveskMiniGame.h"
#include "minigames/quiz/wasistdas/WasIstDasMiniGame.h"
#include "tests/minigames/quiz/common/buzzer/BuzzerQuizFixture.h"
#include "ui/base/HotspotManager.h"
#include "ui/hud/HudQuestion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The tests that cover every game loop over these names and tear the game down at the end of each
// pass, so each game starts from a fresh object.
constexpr const char* kBuzzerGames[] = {ToveskMiniGame::NAME, AutokennzeichenMiniGame::NAME, WasIstDasMiniGame::NAME};

// Compares the text rather than the pointer, so a name from another array matches too. The score
// that wins is 4 for the licence-plate quiz and 5 for the other two; the lead test and the length
// bound are both worked out from it.
std::int32_t BuzzerWinningPoints(const char* game)
{
    return std::string(game) == AutokennzeichenMiniGame::NAME ? 4 : 5;
}

// One side's move in a question: a buzz, an answer, or letting its countdown run out.
enum class BuzzerMove
{
    BuzzFirst,
    BuzzSecond,
    BuzzBoth,
    Right,
    Wrong,
    Silent,
};

// One script of moves with the state it must leave behind by the time the next question is due.
// Both sides are human in these rows, so the moves alone decide the result.
struct BuzzerOutcome
{
    const char* what;
    std::vector<BuzzerMove> moves;
    std::int32_t firstPoints;
    std::int32_t secondPoints;
    // Tested by whether HIGHLIGHT ANSWER was entered. In the table a right answer by either side
    // skips it, and a question nobody gets right goes through it.
    bool solutionShown;
    // Counts player one's mistakes and not player two's: "both wrong" expects 1, although two
    // wrong answers are given.
    std::int32_t firstWrongAnswers;
};

// A right answer by the side that buzzed pays 1, a right second chance pays 2. A second chance
// that runs out still pays its holder 1, so "both time out" ends 0:1, whereas a wrong second
// chance pays nothing, so "both wrong" ends 0:0. In the sixth row player two buzzes and stays
// silent, so the wrong answer is player one's and counts in the statistics.
const BuzzerOutcome kBuzzerOutcomes[] = {
    {"right at once", {BuzzerMove::BuzzFirst, BuzzerMove::Right}, 1, 0, false, 0},
    {"player two right at once", {BuzzerMove::BuzzSecond, BuzzerMove::Right}, 0, 1, false, 0},
    {"first wrong, second right", {BuzzerMove::BuzzFirst, BuzzerMove::Wrong, BuzzerMove::Right}, 0, 2, false, 1},
    {"both time out", {BuzzerMove::BuzzFirst, BuzzerMove::Silent, BuzzerMove::Silent}, 0, 1, true, 0},
    {"both wrong", {BuzzerMove::BuzzFirst, BuzzerMove::Wrong, BuzzerMove::Wrong}, 0, 0, true, 1},
    {"second wrong after the first timed out", {BuzzerMove::BuzzSecond, BuzzerMove::Silent, BuzzerMove::Wrong}, 0, 0,
     true, 1},
    {"same-frame buzz goes to player one", {BuzzerMove::BuzzBoth, BuzzerMove::Right}, 1, 0, false, 0},
    {"nobody buzzes", {}, 0, 0, true, 0},
};

class BuzzerQuizFlowTest : public BuzzerQuizFixture
{
protected:
    // A question from its start.
    void Play(const std::vector<BuzzerMove>& moves)
    {
        // The moves assume a question that has just appeared, so a script can also follow an
        // earlier one in the same game, as the tryout tests do.
        ASSERT_TRUE(RunUntil("SHOW QUESTION", 15.0f));
        for (const BuzzerMove move : moves)
        {
            Move(move);
            // A failed ASSERT inside Move returns from Move alone. Without this check the
            // remaining moves would be played in a state they were not written for and bury the
            // first failure under later ones.
            if (testing::Test::HasFatalFailure())
                return;
        }
    }

    // Carries out one move and brings the game to where the next can follow. Right, Wrong and
    // Silent name no side: they act for whoever holds the question, so the same move is player
    // one's first answer in one script and player two's second chance in another.
    void Move(BuzzerMove move)
    {
        switch (move)
        {
        case BuzzerMove::BuzzFirst:
        case BuzzerMove::BuzzSecond:
        case BuzzerMove::BuzzBoth:
            // Both presses must go into a single Step. Two Buzz calls would land in different
            // frames, and the tie between the players would not be tested.
            if (move == BuzzerMove::BuzzBoth)
                Step({{Player::ACTION_BUTTON, 0}, {Player::ACTION_BUTTON, 1}});
            else
                Buzz(move == BuzzerMove::BuzzFirst ? 0 : 1);
            // The answers appear half a second after the buzz, so one second is enough, and a buzz
            // that was not accepted fails here.
            ASSERT_TRUE(RunUntil("SHOW ANSWERS", 1.0f));
            break;
        case BuzzerMove::Right:
        case BuzzerMove::Wrong:
            // The side that buzzed may answer as soon as the answers show. A second chance opens
            // with COUNT DOWN instead, after the game has dealt with the first side's failure, so
            // the move waits for that state.
            if (State() != "SHOW ANSWERS")
            {
                ASSERT_TRUE(RunUntil("COUNT DOWN", 20.0f));
            }
            Answer(AnswerIndex(move == BuzzerMove::Right));
            break;
        case BuzzerMove::Silent:
        {
            // Until the other side has the question, or the chance ran out for good.
            const Player* asked = m_game->GetAnsweringPlayer();
            // Two different events end the wait. When the first side runs out, the answering
            // player changes; when the second chance runs out there is nobody left to pass the
            // question to, and the state tells it. In "both time out" the first Silent ends by the
            // former and the second by the latter. The 20 seconds keep a stuck game from looping
            // forever.
            for (float waited = 0.0f;
                 waited < 20.0f && m_game->GetAnsweringPlayer() == asked && State() != "OTHER PLAYER TIMEOUT";
                 waited += FRAME)
                Step();
            break;
        }
        }
    }
};
} // namespace

TEST_F(BuzzerQuizFlowTest, EveryOutcomeScoresAsTheRulesSayInEveryGame)
{
    for (const char* name : kBuzzerGames)
    {
        for (const BuzzerOutcome& outcome : kBuzzerOutcomes)
        {
            SCOPED_TRACE(std::string(name) + ": " + outcome.what);
            MakeSecondPlayerHuman();
            // The save outlives the game object, so without clearing it the wrong answers of
            // earlier rows would add up in this one.
            m_quizSave.ints.clear();
            Start(name);
            Play(outcome.moves);
            // The nobody-buzzes row has no moves, so emptiness is tested before the first element
            // is read.
            if (!outcome.moves.empty() && outcome.moves[0] == BuzzerMove::BuzzBoth)
            {
                EXPECT_EQ(m_game->GetAnsweringPlayer(), &m_first);
            }
            // The state that leads to the next question has a different name depending on the
            // game. Waiting for it lets the points of a second chance and the solution sequence
            // finish before anything is compared.
            ASSERT_TRUE(RunUntil(NextQuestionState(name), 60.0f));
            EXPECT_EQ(m_first.GetPoints(), outcome.firstPoints);
            EXPECT_EQ(m_second.GetPoints(), outcome.secondPoints);
            // EnteredAt gives a negative time for a state that was not entered, which turns the
            // comparison into a yes or no.
            EXPECT_EQ(EnteredAt("HIGHLIGHT ANSWER") >= 0.0f, outcome.solutionShown);
            EXPECT_EQ(m_quizSave.ints["wrongAnswers"], outcome.firstWrongAnswers);
            m_game->Exit();
            m_game.reset();
        }
    }
}

TEST_F(BuzzerQuizFlowTest, NobodyBuzzesCountdownAtTwentyFiveTimeoutAtThirtyThenTheSolution)
{
    for (const char* name : kBuzzerGames)
    {
        SCOPED_TRACE(name);
        MakeSecondPlayerHuman();
        Start(name);
        ASSERT_TRUE(RunUntil("SHOW QUESTION", 15.0f));
        // Null for the two other games, which switches off the comment checks below for them.
        auto* plates = dynamic_cast<AutokennzeichenMiniGame*>(m_game.get());
        const float shown = m_time;
        float commentAt = -1.0f;
        // Stepped by hand instead of with RunUntil because the comment flag has to be sampled in
        // every frame to catch the first one in which it is set.
        while (State() != NextQuestionState(name) && m_time < shown + 60.0f)
        {
            Step();
            if (plates != nullptr && commentAt < 0.0f && plates->IsCommentGiven())
                commentAt = m_time - shown;
        }
        // States change on whole frames, so a measured time can lie a little off the exact one.
        constexpr float kFrames = 2.0f * FRAME;
        // The countdown fills the last 5 seconds of the 30-second no-buzz timeout, hence 30 - 5 =
        // 25.
        EXPECT_NEAR(EnteredAt("BUZZ COUNTDOWN") - shown, 25.0f, kFrames);
        EXPECT_NEAR(EnteredAt("BUZZ TIMEOUT") - shown, 30.0f, kFrames);
        // Also proves that the solution was reached at all, since a state not entered has a
        // negative time and would fail the comparison.
        EXPECT_GT(EnteredAt("SHOW SOLUTION"), EnteredAt("BUZZ TIMEOUT"));
        EXPECT_GT(EnteredAt("HIGHLIGHT ANSWER"), EnteredAt("SHOW SOLUTION"));
        if (plates != nullptr)
        {
            // Half of the 25 seconds that pass before the countdown. Had no comment been given,
            // commentAt would still be -1 and fail here.
            EXPECT_NEAR(commentAt, 12.5f, kFrames);
        }
        EXPECT_EQ(m_first.GetPoints() + m_second.GetPoints(), 0);
        m_game->Exit();
        m_game.reset();
    }
}

TEST_F(BuzzerQuizFlowTest, TheAnswersWaitForTheDelayThenCountDownOnTheActivePanelOnly)
{
    Start(ToveskMiniGame::NAME);
    ASSERT_TRUE(RunUntil("SHOW QUESTION", 15.0f));
    Buzz(0);
    // A second buzz in the post-buzz delay changes nothing.
    Buzz(1);
    // The second buzz used up a frame of its own, so one frame is taken back to get the time of
    // the first, from which the delay must run.
    const float buzzed = m_time - FRAME;
    ASSERT_TRUE(RunUntil("SHOW ANSWERS", 1.0f));
    EXPECT_NEAR(m_time - buzzed, 0.5f, 2.0f * FRAME);
    EXPECT_EQ(m_game->GetAnsweringPlayer(), &m_first);
    EXPECT_TRUE(m_game->GetAnswersHud()->IsVisible());
    EXPECT_EQ(m_game->GetAnswersHud()->GetFileName(), String("[CP]/Gui/hud/HudAnswers.swf"));
    EXPECT_TRUE(FlashFile::IsInputEnabled());
    const float answersAt = m_time;
    ASSERT_TRUE(RunUntil("COUNT DOWN", 10.0f));
    // The default player timer delay: the side that buzzed has 7 seconds without a visible counter
    // before the countdown starts.
    EXPECT_NEAR(m_time - answersAt, 7.0f, 2.0f * FRAME);
    EXPECT_EQ(Variable(*m_game->GetHudPlayer(0), "counterVisible"), "true");
    // Compared with "not true" rather than "false", so a panel whose counter was not touched
    // passes as well.
    EXPECT_NE(Variable(*m_game->GetHudPlayer(1), "counterVisible"), "true");
    // Answering after the delay adds nothing to the time from buzzing to answering.
    Answer(AnswerIndex(true));
    EXPECT_FALSE(FlashFile::IsInputEnabled());
    EXPECT_EQ(m_quizSave.floats["totalSecondsFromBuzzingToAnswer"], 0.0f);
    ASSERT_TRUE(RunUntil("NEXT QUESTION", 20.0f));
    EXPECT_EQ(m_first.GetPoints(), 1);

    // Within the delay the elapsed time counts.
    ASSERT_TRUE(RunUntil("SHOW QUESTION", 15.0f));
    Buzz(0);
    ASSERT_TRUE(RunUntil("SHOW ANSWERS", 1.0f));
    // Sixteen frames are about one second, well inside the 7-second delay. The first question
    // added 0 to the total, so the sum checked below is this answer's time alone.
    for (std::int32_t frame = 0; frame < 16; ++frame)
        Step();
    Answer(AnswerIndex(false));
    EXPECT_NEAR(m_quizSave.floats["totalSecondsFromBuzzingToAnswer"], 1.0f, 2.0f * FRAME);
    EXPECT_EQ(m_quizSave.ints["wrongAnswers"], 1);
}

// Which panel shows "active" while the answers show, and whether the camera follows the question to the
// side that has the second chance.
TEST_F(BuzzerQuizFlowTest, PanelsAndCameraFollowTheAnsweringSideAsEachGameShowsThem)
{
    struct Case
    {
        const char* name;
        bool answeringPanelLit;
        const char* chanceScene;
    };
    // The photo quiz is the exception in both columns: it leaves the answering panel unlit and
    // moves the camera to player two for the second chance, while the other two keep the camera on
    // player one.
    const Case cases[] = {
        {ToveskMiniGame::NAME, true, "SCENE_PLAYER_1"},
        {AutokennzeichenMiniGame::NAME, true, "SCENE_PLAYER_1"},
        {WasIstDasMiniGame::NAME, false, "SCENE_PLAYER_2"},
    };
    for (const Case& game : cases)
    {
        SCOPED_TRACE(game.name);
        MakeSecondPlayerHuman();
        Start(game.name);
        ASSERT_TRUE(RunUntil("SHOW QUESTION", 15.0f));
        Buzz(0);
        ASSERT_TRUE(RunUntil("SHOW ANSWERS", 1.0f));
        EXPECT_EQ(Variable(*m_game->GetHudPlayer(0), "active") == "true", game.answeringPanelLit);
        EXPECT_NE(Variable(*m_game->GetHudPlayer(1), "active"), "true");
        EXPECT_STREQ(m_game->GetCurrentSceneName().GetCString(), "SCENE_PLAYER_1");
        Answer(AnswerIndex(false));
        // The question has changed hands by the time the second chance counts down, so both the
        // answering player and the scene can be read here.
        ASSERT_TRUE(RunUntil("COUNT DOWN", 20.0f));
        EXPECT_EQ(m_game->GetAnsweringPlayer(), &m_second);
        EXPECT_STREQ(m_game->GetCurrentSceneName().GetCString(), game.chanceScene);
        m_game->Exit();
        m_game.reset();
    }
}

TEST_F(BuzzerQuizFlowTest, TheComputerBuzzesAtItsDrawnTimeAndAnswersThroughItsOpponent)
{
    Start(ToveskMiniGame::NAME);
    ASSERT_TRUE(RunUntil("SHOW QUESTION", 15.0f));
    // Switched off beforehand so that the check further down shows the computer's turn does not
    // switch it on, as a human's turn does.
    FlashFile::SetInputEnabled(false);
    const float shown = m_time;
    const float buzzTime = m_game->GetAi().GetBuzzTimer();
    // Medium: 3 to 5 seconds.
    EXPECT_GE(buzzTime, 3.0f);
    EXPECT_LE(buzzTime, 5.0f);
    ASSERT_TRUE(RunUntil("SHOW ANSWERS", 10.0f));
    EXPECT_EQ(m_game->GetAnsweringPlayer(), &m_second);
    // The drawn time plus the half-second delay after a buzz: a draw of 4 seconds shows the
    // answers at 4.5. One more frame of tolerance is allowed because two waits are added together.
    EXPECT_NEAR(m_time - shown, buzzTime + 0.5f, 3.0f * FRAME);
    EXPECT_FALSE(FlashFile::IsInputEnabled());
    const float answerTime = m_game->GetAi().GetAnswerTimer();
    EXPECT_GE(answerTime, 1.0f);
    EXPECT_LE(answerTime, 4.0f);
    const float asked = m_time;
    // Either verdict will do, because the test is about when the computer answers and not what.
    // The limit of 6 seconds lies above the longest answer time of 4.
    while (State() != "ANSWER CORRECT" && State() != "PLAYER WRONG" && m_time < asked + 6.0f)
        Step();
    EXPECT_NEAR(m_time - asked, answerTime, 3.0f * FRAME);
    EXPECT_EQ(m_quizSave.ints["wrongAnswers"], 0) << "the computer's answers are not counted";
    EXPECT_TRUE(m_quizSave.floats.empty());
}

TEST_F(BuzzerQuizFlowTest, AWinningSecondChanceEndsTheGameBeforeTheNextQuestion)
{
    struct WinCase
    {
        const char* name;
        std::int32_t before;
        std::int32_t after;
    };
    for (const WinCase& game : {WinCase{ToveskMiniGame::NAME, 4, 6}, WinCase{AutokennzeichenMiniGame::NAME, 3, 5},
                                WinCase{WasIstDasMiniGame::NAME, 4, 6}})
    {
        SCOPED_TRACE(game.name);
        MakeSecondPlayerHuman();
        Start(game.name);
        Play({BuzzerMove::BuzzFirst, BuzzerMove::Wrong});
        // Set between the two answers so that the second chance, worth 2, is what crosses the
        // line. The licence-plate quiz goes from 3 to 5 and the others from 4 to 6, one past the
        // winning score each time, so the end must not depend on hitting it exactly.
        m_second.SetPoints(game.before);
        Move(BuzzerMove::Right);
        ASSERT_TRUE(RunUntil("FINAL WIDESHOT", 20.0f));
        const std::string next = NextQuestionState(game.name);
        // A second entry of this state in the trace would mean that the game had gone on to
        // another question.
        EXPECT_EQ(std::count_if(m_trace.begin(), m_trace.end(), [&next](const auto& entry) { return entry.second == next; }), 1);
        EXPECT_EQ(m_second.GetPoints(), game.after);
        EXPECT_FALSE(m_game->GetAnswersHud()->IsVisible());
        EXPECT_FALSE(m_game->GetQuestionHud()->IsVisible());
        ASSERT_TRUE(RunUntil("GAME OVER", 30.0f));
        // The winner is given as a player index, so 1 is player two.
        EXPECT_EQ(m_game->GetWinner(), 1);
        m_game->Exit();
        m_game.reset();
    }
}

TEST_F(BuzzerQuizFlowTest, ATryoutEndsAfterThreeQuestionsWhateverTheScore)
{
    // The last argument makes the game a tryout. Three right answers give 3 points, one short of
    // the 4 that win, so the number of questions and not the score ends it.
    Start(AutokennzeichenMiniGame::NAME, std::nullopt, true);
    for (std::int32_t question = 0; question < 3; ++question)
    {
        Play({BuzzerMove::BuzzFirst, BuzzerMove::Right});
        ASSERT_TRUE(RunUntil(question < 2 ? "NEXT QUESTION" : "FINAL WIDESHOT", 20.0f));
    }
    EXPECT_EQ(m_game->GetQuestionCount(), 3);
    EXPECT_EQ(m_first.GetPoints(), 3);
}

// Two second chances bring the licence-plate quiz's 4 winning points within two questions.
TEST_F(BuzzerQuizFlowTest, ATryoutEndsAtTheWinningPointsBeforeItsThirdQuestion)
{
    MakeSecondPlayerHuman();
    Start(AutokennzeichenMiniGame::NAME, std::nullopt, true);
    for (std::int32_t question = 0; question < 2; ++question)
    {
        // The second chance pays 2, so player two stands at 2 after the first question and at 4
        // after the next.
        Play({BuzzerMove::BuzzFirst, BuzzerMove::Wrong, BuzzerMove::Right});
        ASSERT_TRUE(RunUntil(question == 0 ? "NEXT QUESTION" : "FINAL WIDESHOT", 20.0f));
    }
    EXPECT_EQ(m_game->GetQuestionCount(), 2);
    EXPECT_EQ(m_second.GetPoints(), 4);
}

TEST_F(BuzzerQuizFlowTest, ClearLeadIsTheWinningPointsAgainstNone)
{
    for (const char* name : kBuzzerGames)
    {
        Load(name);
        const std::int32_t points = BuzzerWinningPoints(name);
        struct LeadCase
        {
            std::int32_t first;
            std::int32_t second;
            bool clear;
        };
        // For the licence-plate quiz these are 4:0 and 5:0 as clear leads, 3:0 and 4:1 as none:
        // the lead needs at least the winning points, and a single point of the other side spoils
        // it.
        for (const LeadCase& lead : {LeadCase{points, 0, true}, LeadCase{points + 1, 0, true},
                                     LeadCase{points - 1, 0, false}, LeadCase{points, 1, false}})
        {
            m_first.SetPoints(lead.first);
            m_second.SetPoints(lead.second);
            EXPECT_EQ(m_game->IsClearLead(), lead.clear) << name << " " << lead.first << ":" << lead.second;
        }
        m_game->Exit();
        m_game.reset();
    }
}

TEST_F(BuzzerQuizFlowTest, ATableWithoutUsableRowsEndsTheGameWithoutPoints)
{
    const std::pair<const char*, std::optional<std::string>> tables[] = {
        {"empty", std::string()},
        {"every row too short", std::string("Nur eine Frage;VO_TOVQ_00001\r\nNoch eine\r\n")},
    };
    for (const char* name : kBuzzerGames)
    {
        for (const auto& [what, table] : tables)
        {
            SCOPED_TRACE(std::string(name) + ": " + what);
            // The log is shared by all passes, so an earlier pass could otherwise supply the
            // message looked for below.
            m_log.Clear();
            Load(name, table);
            EXPECT_FALSE(m_game->HasQuestions());
            Begin();
            // Must stop the test here, since front() on an empty trace is undefined.
            ASSERT_FALSE(m_trace.empty());
            // The closing sequence is the very first state, so no question state came before it.
            EXPECT_EQ(m_trace.front().second, "FINAL WIDESHOT");
            EXPECT_TRUE(m_log.Contains("holds no usable question"));
            ASSERT_TRUE(RunUntil("GAME OVER", 30.0f));
            EXPECT_EQ(m_first.GetPoints() + m_second.GetPoints(), 0);
            m_game->Exit();
            m_game.reset();
        }
    }
}

// Before the first question the guest and licence-plate quizzes hold answer 0, the photo quiz none.
TEST_F(BuzzerQuizFlowTest, NoQuestionYetHoldsEachGamesFirstChoice)
{
    const std::pair<const char*, std::int32_t> cases[] = {
        {ToveskMiniGame::NAME, 0}, {AutokennzeichenMiniGame::NAME, 0}, {WasIstDasMiniGame::NAME, -1}};
    for (const auto& [name, chosen] : cases)
    {
        Load(name);
        EXPECT_EQ(m_game->GetChosenAnswer(), chosen) << name;
        m_game->Exit();
        m_game.reset();
    }
}

TEST_F(BuzzerQuizFlowTest, AnAnswerWhileNoStateAsksChangesOnlyTheChoice)
{
    Start(ToveskMiniGame::NAME);
    ASSERT_TRUE(RunUntil("SHOW QUESTION", 15.0f));
    // Nobody has buzzed yet, so the choice is stored but the question neither ends nor scores.
    Answer(2);
    EXPECT_EQ(State(), "SHOW QUESTION");
    EXPECT_EQ(m_game->GetChosenAnswer(), 2);
    // An index beyond the answers is ignored and leaves the earlier choice of 2 in place.
    m_game->OnAnswerSelected(7);
    EXPECT_EQ(m_game->GetChosenAnswer(), 2);
}

// Against the computer every question scores: it buzzes and answers, and when it is wrong the idle
// player one is given the point for the second chance that runs out. So a game takes at most
// 2 x (winning points - 1) + 1 questions, each at most the no-buzz timeout plus the voice-overs and
// countdowns of the longest path (46 s with the 3-second lines of a voice-over without recording).
TEST_F(BuzzerQuizFlowTest, AGameAgainstTheComputerEndsWithinItsBoundAndRepeatsForOneSeed)
{
    constexpr float kLongestQuestion = 46.0f;
    for (const char* name : kBuzzerGames)
    {
        SCOPED_TRACE(name);
        const std::int32_t points = BuzzerWinningPoints(name);
        // With 5 winning points this allows 2 x 4 + 1 = 9 questions, or 414 seconds; the
        // licence-plate quiz with 4 gets 7 questions and 322 seconds.
        const float bound = static_cast<float>(2 * (points - 1) + 1) * kLongestQuestion;
        std::string transcripts[2];
        for (std::string& transcript : transcripts)
        {
            // Set again for each run, because a clock that had moved on could make the second run
            // differ from the first.
            m_clock.SetLocalTime({2026, 12, 2, 15, 13, 9, 5, 250});
            Start(name);
            std::string question;
            while (State() != "GAME OVER" && m_time < bound)
            {
                // A longer trace after the step means that a new state was entered, so the
                // transcript gets a line per change and not per frame.
                const std::size_t traced = m_trace.size();
                Step();
                if (m_trace.size() == traced)
                    continue;
                transcript += std::to_string(m_time) + " " + State();
                if (State() == "SHOW QUESTION")
                    transcript += String::Format(" '%s'", m_game->GetQuizSystem().GetCurrentQuestion().text).GetCString();
                transcript += " " + std::to_string(m_first.GetPoints()) + ":" + std::to_string(m_second.GetPoints()) + "\n";
            }
            ASSERT_EQ(State(), "GAME OVER") << transcript;
            EXPECT_GE(m_second.GetPoints(), points);
            // An equal score is expected to go to player two.
            EXPECT_EQ(m_game->GetWinner(), m_second.GetPoints() >= m_first.GetPoints() ? 1 : 0);
            m_game->Exit();
            m_game.reset();
            // The next run meets a new stage and audience, as the first did.
            Stage::DestroyGlobal();
        }
        // The lines hold times, states, question texts and scores, so a difference in any random
        // draw that affects play shows up here.
        EXPECT_EQ(transcripts[0], transcripts[1]);
    }
}

TEST_F(BuzzerQuizFlowTest, AfterTheTutorialPadAndKeysMoveThroughTheAnswers)
{
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    // The hotspot manager is a singleton that outlives the test, so the active element is
    // remembered and put back at the end, when the answer widgets set here are gone.
    UiBase* const before = hotspots.GetActiveElement();
    for (const char* name : kBuzzerGames)
    {
        Load(name);
        m_game->OnTutorialClosed();
        EXPECT_EQ(hotspots.GetActiveElement(), m_game->GetAnswersHud()) << name;
        m_game->Exit();
        m_game.reset();
    }
    hotspots.SetActiveElement(before);
}

TEST_F(BuzzerQuizFlowTest, SettingsChangedDuringPlayReachTheComputerInTheNextFrame)
{
    Start(ToveskMiniGame::NAME);
    // The cast to a reference throws if the game holds settings of another class, so the test
    // cannot go on with the wrong ones.
    auto& settings = dynamic_cast<ToveskMiniGameInfo&>(*m_game->GetInfo());
    const std::int32_t before = m_game->GetAi().GetDifficultySettings(1).hitChance;
    // Written to all three difficulties one above the old value, so the check can succeed only if
    // the number was copied again after the start.
    settings.opponent.hitRate = {before + 1, before + 1, before + 1};
    Step();
    EXPECT_EQ(m_game->GetAi().GetDifficultySettings(1).hitChance, before + 1);
}
