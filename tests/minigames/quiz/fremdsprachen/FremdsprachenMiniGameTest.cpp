// The foreign-words game over its sample data: the languages of a question, buzzes and answers in the
// shown order, the computer's numbers per language, short rows and the end of a game.
#include "data/xml/TextManager.h"
#include "foundation/diagnostics/Transcript.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/quiz/fremdsprachen/FremdsprachenMiniGame.h"
#include "minigames/quiz/fremdsprachen/FremdsprachenMiniGameInfo.h"
#include "tests/minigames/quiz/common/QuizGameFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/minigames/quiz/TutorialCloseHotspots.h"
#include "ui/base/HotspotManager.h"
#include "ui/hud/HudAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>
#include <string>
#include <vector>

namespace
{
// Plays whole questions by stepping the game and waiting for named states, each wait with a time
// limit. A question goes from NEXT LANGUAGE either through BUZZ TIMEOUT to the next language, or
// through a buzz to SHOW ANSWERS and an answer. A wrong or missing answer leads to COUNT DOWN, the
// other player's second chance. The helpers find right and wrong answers by their current button,
// because the order on the buttons is shuffled. What was spoken or shown is checked by counting
// transcript lines.
class FremdsprachenMiniGameTest : public QuizGameFixture<FremdsprachenMiniGame>
{
protected:
    // The cast to a reference throws std::bad_cast if the loaded settings are of another kind, so
    // a test cannot write into the wrong object.
    FremdsprachenMiniGameInfo& Settings() { return dynamic_cast<FremdsprachenMiniGameInfo&>(*m_game->GetInfo()); }

    void Buzz(std::int32_t player) { Step({{Player::ACTION_BUTTON, player}}); }
    void Answer(std::int32_t index)
    {
        // The callback names count from 1 while the tests count from 0: index 0 sends
        // triggerAnswer1. The answers must be showing, and an index of -1 from a failed search
        // would name no button.
        m_game->GetAnswersHud()->OnFlashCallback(String::Format("triggerAnswer%d", index + 1));
        Step();
    }
    // The place of the first right (or wrong) answer on the buttons.
    std::int32_t Shown(bool right) const
    {
        // The buttons are read afresh on each call, since a place found for one question says
        // nothing about the next.
        for (std::int32_t k = 0; k < 4; ++k)
            if (m_game->GetShownAnswers()[static_cast<std::size_t>(k)].correct == right)
                return k;
        return -1;
    }
    // A wrong answer on the buttons other than the given one.
    std::int32_t OtherWrong(std::int32_t taken) const
    {
        // The second chance needs this because the first player's wrong button is already taken.
        // With the right answer on button 2 and button 0 taken, it returns 1.
        for (std::int32_t k = 0; k < 4; ++k)
            if (k != taken && !m_game->GetShownAnswers()[static_cast<std::size_t>(k)].correct)
                return k;
        return -1;
    }
    std::size_t Count(const std::string& text) const
    {
        // Counts lines, not occurrences, over everything recorded so far in the test. A test that
        // plays two games gets the sum of both.
        std::size_t found = 0;
        for (const std::string& line : m_transcript.GetLines())
            found += line.find(text) != std::string::npos ? 1 : 0;
        return found;
    }
    // Buzz and answer in the first language.
    void BuzzAndAnswer(std::int32_t player, bool right)
    {
        // A failed ASSERT in a helper leaves only the helper; the calling test carries on and
        // fails at its own next wait.
        ASSERT_TRUE(RunUntil("NEXT LANGUAGE", 15.0f));
        Buzz(player);
        ASSERT_TRUE(RunUntil("SHOW ANSWERS", 1.0f));
        Answer(Shown(right));
    }

    TranscriptWriter m_transcript{""};
};
} // namespace

TEST_F(FremdsprachenMiniGameTest, NobodyBuzzingLetsTheTwelveLanguagesPassInANewOrderEachQuestion)
{
    // With two humans and no button pressed, nobody can buzz, so each language runs into its
    // timeout.
    MakeSecondPlayerHuman();
    Start(FremdsprachenMiniGame::NAME);
    std::vector<std::vector<std::int32_t>> orders;
    for (int question = 0; question < 2; ++question)
    {
        ASSERT_TRUE(RunUntil("NEXT LANGUAGE", 15.0f));
        orders.push_back(m_game->GetLanguageOrder());
        // A copy is sorted, so the drawn order stays available for the comparison by position and
        // between the questions.
        std::vector<std::int32_t> sorted = orders.back();
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        const float begun = m_time;
        for (std::int32_t position = 0; position < 12; ++position)
        {
            ASSERT_EQ(State(), "NEXT LANGUAGE");
            const FremdsprachenMiniGame::Language& language = m_game->GetCurrentLanguage();
            // The position counts through the shuffled order, while the index names the language
            // itself and selects its name text.
            EXPECT_EQ(language.index, orders.back()[static_cast<std::size_t>(position)]);
            // "<question>\n<word> (<language name>)", the name being text 6700 + index.
            Text expected = TextManager::GetInstance()->GetText(FremdsprachenMiniGame::QUESTION_TEXT, 1);
            expected.Append(u"\n");
            expected.Append(language.word.GetWideCString());
            expected.Append(u" (");
            expected.Append(TextManager::GetInstance()->GetText(6700 + language.index, 1).GetWideCString());
            expected.Append(u")");
            EXPECT_EQ(m_game->GetLanguageText(), expected);
            EXPECT_FALSE(language.word.IsEmpty());
            const float entered = m_time;
            ASSERT_TRUE(RunUntil("BUZZ TIMEOUT", 31.0f));
            EXPECT_NEAR(m_time - entered, 30.0f, 2 * FRAME);
            // Eleven timeouts lead on to another language; the twelfth ends the question with its
            // solution.
            ASSERT_TRUE(RunUntil(position < 11 ? "NEXT LANGUAGE" : "SHOW SOLUTION", 10.0f));
        }
        EXPECT_GT(m_time - begun, 12 * 30.0f);
        ASSERT_TRUE(RunUntil("HIGHLIGHT ANSWER", 10.0f));
        ASSERT_TRUE(RunUntil("NEXT QUESTION", 10.0f));
    }
    // Two fair shuffles of twelve agree once in 479001600 cases, so equal orders mean the order
    // was not drawn again.
    EXPECT_NE(orders[0], orders[1]);
    EXPECT_EQ(Count("voice ID_TIMEOUT2 0"), 2u);
    // Eleven changes of language in each of two questions; the twelfth timeout of a question has
    // its own line, counted above.
    EXPECT_EQ(Count("voice ID_NEXT 0"), 22u);
    EXPECT_EQ(m_game->GetPlayer(0)->GetPoints() + m_game->GetPlayer(1)->GetPoints(), 0);
}

TEST_F(FremdsprachenMiniGameTest, ABuzzInTheThirdLanguageResolvesTheQuestion)
{
    MakeSecondPlayerHuman();
    Start(FremdsprachenMiniGame::NAME);
    ASSERT_TRUE(RunUntil("NEXT LANGUAGE", 15.0f));
    // Two languages go by unanswered, which puts the game at position 2, counted from 0.
    for (int language = 0; language < 2; ++language)
    {
        ASSERT_TRUE(RunUntil("BUZZ TIMEOUT", 31.0f));
        ASSERT_TRUE(RunUntil("NEXT LANGUAGE", 10.0f));
    }
    EXPECT_EQ(m_game->GetLanguagePosition(), 2);
    Buzz(1);
    ASSERT_TRUE(RunUntil("SHOW ANSWERS", 1.0f));
    // The last trace entry is SHOW ANSWERS itself, so the one before it holds the time at which
    // the wait after the buzz began.
    EXPECT_NEAR(EnteredAt("SHOW ANSWERS") - m_trace[m_trace.size() - 2].first, 0.5f, 2 * FRAME) << "the post-buzz delay";
    Answer(Shown(true));
    ASSERT_TRUE(RunUntil("ANSWER CORRECT", 1.0f));
    ASSERT_TRUE(RunUntil("NEXT QUESTION", 10.0f));
    EXPECT_EQ(m_game->GetPlayer(1)->GetPoints(), 1);
    // Two languages that passed and the one buzzed in; after the right answer no further language
    // is shown.
    EXPECT_EQ(Count("quiz language"), 3u);
    EXPECT_EQ(Count("voice ID_CORR1 1"), 1u);
}

TEST_F(FremdsprachenMiniGameTest, OutcomesOfTwoHumans)
{
    struct Case
    {
        const char* name;
        std::optional<bool> first;   // right, wrong, or no answer
        std::optional<bool> second;  // in the chance
        std::int32_t firstPoints;
        std::int32_t secondPoints;
        std::int32_t wrongAnswers;
    };
    // A right answer at once earns 1 point and a right answer in the chance 2. If the first player
    // gives no answer at all, the other gets 1 point even without answering. Two wrong answers in
    // a row add only one to the saved count.
    const Case cases[] = {
        {"right at once", true, std::nullopt, 1, 0, 0},
        {"wrong, then right in the chance", false, true, 0, 2, 1},
        {"wrong twice", false, false, 0, 0, 1},
        {"no answer, then none in the chance", std::nullopt, std::nullopt, 0, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The saved count would otherwise carry over from one case to the next.
        m_quizSave.ints.clear();
        MakeSecondPlayerHuman();
        Start(FremdsprachenMiniGame::NAME);
        ASSERT_TRUE(RunUntil("NEXT LANGUAGE", 15.0f));
        Buzz(0);
        ASSERT_TRUE(RunUntil("SHOW ANSWERS", 1.0f));
        if (c.first)
            Answer(Shown(*c.first));
        // True for a wrong answer and for none, the two ways into the second chance. Only the
        // missing answer has to wait for the player's time to run out first.
        if (!c.first.value_or(false))
        {
            if (!c.first)
            {
                ASSERT_TRUE(RunUntil("PLAYER TIMEOUT", 13.0f));
            }
            ASSERT_TRUE(RunUntil("COUNT DOWN", 20.0f));
            EXPECT_TRUE(m_game->IsSecondChance());
            EXPECT_EQ(m_game->GetActivePlayer(), m_game->GetPlayer(1));
            // Without a second answer nothing is pressed, and the wait for NEXT QUESTION lets the
            // chance run out.
            if (c.second)
                Answer(*c.second ? Shown(true) : OtherWrong(m_game->GetChosenAnswer()));
        }
        ASSERT_TRUE(RunUntil("NEXT QUESTION", 30.0f));
        EXPECT_EQ(m_game->GetPlayer(0)->GetPoints(), c.firstPoints);
        EXPECT_EQ(m_game->GetPlayer(1)->GetPoints(), c.secondPoints);
        EXPECT_EQ(m_quizSave.ints["wrongAnswers"], c.wrongAnswers);
        // Each case plays a new game, so the old one is left and destroyed before the next Start.
        m_game->Exit();
        m_game.reset();
    }
}

TEST_F(FremdsprachenMiniGameTest, TheComputerAnswersOnTheShownButtonsWithTheCurrentLanguagesNumbers)
{
    // Loading and beginning are separate here so that the settings can be changed before the first
    // question uses them.
    Load(FremdsprachenMiniGame::NAME);
    for (std::int32_t language = 0; language < 12; ++language)
        for (std::int32_t d = 0; d < 3; ++d)
        {
            // A hit rate of 100 makes the computer always right. Equal shortest and longest times
            // fix its buzz at 1 + language seconds, 5 for language 4, so the time alone shows
            // whose numbers are in use.
            Settings().hitRate[FremdsprachenMiniGameInfo::Index(language, d)] = 100;
            Settings().minReactionTime[FremdsprachenMiniGameInfo::Index(language, d)] = 1 + language;
            Settings().maxReactionTime[FremdsprachenMiniGameInfo::Index(language, d)] = 1 + language;
        }
    Begin();
    std::set<std::int32_t> rightPlaces;
    for (int question = 0; question < 3; ++question)
    {
        ASSERT_TRUE(RunUntil("NEXT LANGUAGE", 15.0f));
        const std::int32_t language = m_game->GetCurrentLanguage().index;
        EXPECT_EQ(m_game->GetAi().GetCurrentSettings().minBuzzTime, 1 + language);
        const float entered = m_time;
        ASSERT_TRUE(RunUntil("SHOW ANSWERS", 1.0f + language + 1.0f));
        EXPECT_NEAR(m_time - entered, 1.0f + language + 0.5f, 3 * FRAME) << "its buzz time, then the post-buzz delay";
        // The right answer (column 4) sits on a random button; the computer finds it there.
        const std::int32_t right = Shown(true);
        // The quiz system keeps the answers in table order with the right one first. Comparing the
        // texts shows that the shuffle moved text and correct mark together.
        EXPECT_EQ(std::string(m_game->GetShownAnswers()[static_cast<std::size_t>(right)].text),
                  std::string(m_game->GetQuizSystem().GetAnswer(0).text));
        rightPlaces.insert(right);
        ASSERT_TRUE(RunUntil("ANSWER CORRECT", 5.0f));
        EXPECT_EQ(m_game->GetChosenAnswer(), right);
        // The score goes back to 0 so that three right answers in a row do not add up towards the
        // end of the game.
        m_game->GetPlayer(1)->SetPoints(0);
    }
    // An unshuffled order would put all three right answers on the same button.
    EXPECT_GT(rightPlaces.size(), 1u);
    EXPECT_EQ(m_quizSave.ints["wrongAnswers"], 0);
}

// Loaded under a name whose settings are of no known kind, the game plays on its own defaults, the
// computer's numbers per language among them, and says so in the log.
TEST_F(FremdsprachenMiniGameTest, WithoutItsSettingsTheGamePlaysOnTheDefaultsAndLogsWhy)
{
    // The capture has to exist before loading, since the message is written during it.
    CapturedLog log;
    LoadWithoutItsSettings(FremdsprachenMiniGame::NAME);
    EXPECT_TRUE(log.Contains("FremdsprachenMiniGame: no foreign-words settings; playing on the defaults"));
    // Stand-out numbers go in first. They must be replaced when a language begins, or the
    // comparisons with the defaults below would meet them instead.
    for (std::int32_t d = 0; d < 3; ++d)
        m_game->GetAi().GetDifficultySettings(d) = {d, 20, 21, 5, 50, 50};
    Begin();
    ASSERT_TRUE(RunUntil("NEXT LANGUAGE", 15.0f));
    // A freshly made settings object supplies the expected values, so the test follows the
    // defaults if they are changed.
    const FremdsprachenMiniGameInfo defaults;
    const QuizAiSettings& current = m_game->GetAi().GetCurrentSettings();
    const std::size_t i = FremdsprachenMiniGameInfo::Index(m_game->GetCurrentLanguage().index, current.difficulty);
    EXPECT_EQ(current.minBuzzTime, defaults.minReactionTime[i]);
    EXPECT_EQ(current.maxBuzzTime, defaults.maxReactionTime[i]);
    EXPECT_EQ(current.hitChance, defaults.hitRate[i]);
    EXPECT_EQ(current.noBuzzChance, defaults.noBuzzChance[i]);
}

TEST_F(FremdsprachenMiniGameTest, AShortRowLeavesItsLastLanguagesEmptyAndSilent)
{
    MakeSecondPlayerHuman();
    // Columns 0 to 19: the words of languages 0 to 5.
    std::string row = "Frage;VO_SOL;;;Hund;Katze;Pferd;Vogel";
    // Each language takes two columns after the first eight: its voice-over in 8 + 2 x language
    // and its word in the next. Language 5 therefore ends the row at column 19.
    for (int language = 0; language < 6; ++language)
        row += ";VO_" + std::to_string(language) + ";wort" + std::to_string(language);
    CapturedLog log;
    Start(FremdsprachenMiniGame::NAME, row + "\r\n");
    ASSERT_TRUE(RunUntil("NEXT LANGUAGE", 15.0f));
    EXPECT_TRUE(log.Contains("language 6 of the question 'Hund' has no word; it is shown empty"));
    EXPECT_TRUE(log.Contains("language 11 of the question 'Hund' has no voice-over; it stays silent"));
    // Language 5 is the last one with cells, so a report about it would mean the columns are read
    // one pair too far.
    EXPECT_FALSE(log.Contains("language 5 of the question"));
    // Empty languages are not skipped: all twelve still take their turn and time out. The check
    // goes by index because they come in shuffled order.
    for (std::int32_t position = 0; position < 12; ++position)
    {
        const FremdsprachenMiniGame::Language& language = m_game->GetCurrentLanguage();
        EXPECT_EQ(language.word.IsEmpty(), language.index >= 6) << language.index;
        ASSERT_TRUE(RunUntil("BUZZ TIMEOUT", 31.0f));
        ASSERT_TRUE(RunUntil(position < 11 ? "NEXT LANGUAGE" : "SHOW SOLUTION", 10.0f));
    }
}

TEST_F(FremdsprachenMiniGameTest, ARowWithoutASolutionVoiceOverIsReported)
{
    // The second cell is the solution's voice-over and is left empty, while all twelve languages
    // are complete.
    std::string row = "Frage;;;;Hund;Katze;Pferd;Vogel";
    for (int language = 0; language < 12; ++language)
        row += ";VO_" + std::to_string(language) + ";wort" + std::to_string(language);
    CapturedLog log;
    Start(FremdsprachenMiniGame::NAME, row + "\r\n");
    ASSERT_TRUE(RunUntil("NEXT LANGUAGE", 15.0f));
    EXPECT_TRUE(log.Contains("the question 'Hund' has no solution voice-over; its solution stays silent"));
    // The reports about single languages say "of the question", the one about the solution does
    // not, so this rules out the former without matching the latter.
    EXPECT_FALSE(log.Contains("of the question 'Hund'"));
}

TEST_F(FremdsprachenMiniGameTest, ATryoutEndsAfterThreeQuestionsAndAChanceCanJumpFromThreeToFive)
{
    MakeSecondPlayerHuman();
    Start(FremdsprachenMiniGame::NAME, std::nullopt, true);
    // The score is only 3:0 at the end, so it is the number of questions that ends a tryout.
    for (int question = 0; question < 3; ++question)
    {
        BuzzAndAnswer(0, true);
        ASSERT_TRUE(RunUntil(question < 2 ? "NEXT QUESTION" : "FINAL WIDESHOT", 15.0f));
    }
    EXPECT_EQ(m_game->GetQuestionsStarted(), 3);
    m_game->Exit();
    m_game.reset();

    Start(FremdsprachenMiniGame::NAME);
    // The chance is worth 2 points, taking the score from 3 straight to 5. The game must end there
    // although 4 was never reached.
    m_game->GetPlayer(1)->SetPoints(3);
    BuzzAndAnswer(0, false);
    ASSERT_TRUE(RunUntil("COUNT DOWN", 15.0f));
    Answer(Shown(true));
    ASSERT_TRUE(RunUntil("FINAL WIDESHOT", 15.0f));
    EXPECT_EQ(m_game->GetPlayer(1)->GetPoints(), 5);
    EXPECT_EQ(Count("voice ID_CORR2 1"), 1u);
}

TEST_F(FremdsprachenMiniGameTest, AClearLeadIsFourToNothing)
{
    Load(FremdsprachenMiniGame::NAME);
    // The lead is seen from the first player's side: 0:4 is not clear, and a single point for the
    // opponent spoils 4:1.
    const std::tuple<std::int32_t, std::int32_t, bool> cases[] = {{4, 0, true}, {5, 0, true}, {4, 1, false}, {3, 0, false}, {0, 4, false}};
    for (const auto& [first, second, clear] : cases)
    {
        m_game->GetPlayer(0)->SetPoints(first);
        m_game->GetPlayer(1)->SetPoints(second);
        EXPECT_EQ(m_game->IsClearLead(), clear) << first << ":" << second;
    }
}

// Hotspot handling starts afresh when the tutorial closes: a point left over from before is not navigated.
TEST_F(FremdsprachenMiniGameTest, AfterTheTutorialOnlyTheWidgetsHotspotsAreNavigated)
{
    Load(FremdsprachenMiniGame::NAME);
    ExpectOnlyTheWidgetsHotspotsAfterTheTutorial(*m_game, m_game->GetAnswersHud());
}
