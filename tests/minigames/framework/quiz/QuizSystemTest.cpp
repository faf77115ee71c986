// The question order kept across sessions (seed, index, aborted runs), the answers read from a row, and
// damaged tables.
#include "minigames/framework/quiz/QuizSystem.h"

#include "foundation/core/ShuffleIndices.h"
#include "tests/minigames/framework/quiz/NamedHost.h"
#include "tests/minigames/framework/quiz/QuizFixture.h"
#include "world/players/Player.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>
#include <thread>
#include <vector>

using testing::ElementsAre;

namespace
{
class QuizSystemTest : public QuizFixture
{
protected:
    // The question text of each table position after a shuffle from the seed.
    static std::vector<std::string> OrderFrom(std::int32_t seed)
    {
        std::vector<std::int32_t> rows(10);
        std::iota(rows.begin(), rows.end(), 0);
        // Reseeds the shared generator and leaves it inside that seed's sequence, so call this
        // only once the quiz under test has made its draws.
        g_randomGenerator->SetSeed(static_cast<std::uint32_t>(seed));
        ShuffleIndices(rows);
        std::vector<std::string> texts;
        for (const std::int32_t row : rows)
            texts.push_back("Q" + std::to_string(row));
        return texts;
    }

    // The defaults ask for every answer column (-1) with the first answer right. The caller has to
    // set the host beforehand, since the saved place is looked up under the name the host gives.
    bool Init(QuizSystem& quiz, std::int32_t answers = -1, std::int32_t lastCorrect = 1)
    {
        quiz.AddQuestionFile(m_questions);
        return quiz.InitQuestions(answers, lastCorrect);
    }

    // Creates an empty record when there is none, so it is of no use for checking that a record is
    // absent. The reference follows later changes by the quiz.
    const QuizSaveData::Entry& Saved() { return m_save.entries[GAME]; }

    // Written while the members are set up, which works because the base fixture with its folder
    // is complete by then.
    String m_questions = WriteQuestions(TenQuestions());
};

// The texts in the order the quiz presents them, so after any shuffle of the answers.
std::vector<std::string> AnswerTexts(const QuizSystem& quiz)
{
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < quiz.GetAnswerCount(); ++i)
        texts.emplace_back(quiz.GetAnswer(i).text);
    return texts;
}
} // namespace

TEST_F(QuizSystemTest, TheSavedEntryDecidesTheSeedAndThePlace)
{
    struct Case
    {
        const char* what;
        bool saved;
        QuizSaveData::Entry entry;
        const char* newSeedLine; // null: the saved seed stays
        std::int32_t seed;
        std::int32_t index;
    };
    // A new seed is made when the saved one is 0 or the last run was aborted; an aborted run still
    // keeps its place 3, now in the new order. An index outside the ten rows is wrapped into them:
    // 13 becomes 3 and -1 becomes 9.
    const Case cases[] = {
        {"first start", false, {}, "Creating new seed (old seed = 0, aborted = false)", CLOCK_SEED, 0},
        {"saved order", true, {1234, 3, false}, nullptr, 1234, 3},
        {"aborted run", true, {1234, 3, true}, "Creating new seed (old seed = 1234, aborted = true)", CLOCK_SEED, 3},
        {"table got shorter", true, {1234, 13, false}, nullptr, 1234, 3},
        {"damaged negative index", true, {1234, -1, false}, nullptr, 1234, 9},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        // Each set-up leaves a record marked as aborted, which would decide the next case if it
        // stayed.
        m_save.entries.clear();
        m_save.saves = 0;
        if (test.saved)
            m_save.entries[GAME] = test.entry;
        m_log.Clear();

        QuizSystem quiz;
        quiz.SetMiniGameHost(*MiniGameManager::GetInstance());
        ASSERT_TRUE(Init(quiz));
        EXPECT_EQ(m_log.Contains("Creating new seed"), test.newSeedLine != nullptr);
        if (test.newSeedLine != nullptr)
        {
            EXPECT_TRUE(m_log.Contains(test.newSeedLine));
        }
        EXPECT_TRUE(m_log.Contains("Seed " + std::to_string(test.seed)));
        EXPECT_EQ(Saved().seed, test.seed);
        EXPECT_EQ(quiz.GetIndex(), test.index);
        // Setting up marks the run as aborted and saves at once. A program that stops in the
        // middle of a quiz is thus found aborted at the next start; the mark has to be cleared
        // when the game ends properly.
        EXPECT_TRUE(Saved().aborted);
        EXPECT_EQ(m_save.saves, 1);
        // Checked last, because OrderFrom reseeds the generator.
        EXPECT_EQ(quiz.GetCurrentQuestion().text, OrderFrom(test.seed)[static_cast<std::size_t>(test.index)]);
    }
}

TEST_F(QuizSystemTest, ASecondSessionContinuesTheSameOrderAtTheSavedPlace)
{
    std::vector<std::string> firstSession;
    {
        QuizSystem quiz;
        quiz.SetMiniGameHost(*MiniGameManager::GetInstance());
        ASSERT_TRUE(Init(quiz));
        // NextQuestion also runs after the fourth question, so the place saved is the first
        // question not yet shown.
        for (int i = 0; i < 4; ++i, quiz.NextQuestion())
            firstSession.emplace_back(quiz.GetCurrentQuestion().text);
        EXPECT_EQ(Saved().index, 4);
    }
    // The minigame ended properly.
    m_save.entries[GAME].aborted = false;
    // The first session logged a new seed; without clearing, the check below would find that line.
    m_log.Clear();

    QuizSystem quiz;
    quiz.SetMiniGameHost(*MiniGameManager::GetInstance());
    ASSERT_TRUE(Init(quiz));
    // The clock has not been moved, so a newly made seed would equal the saved one. Only the log
    // tells the two apart.
    EXPECT_FALSE(m_log.Contains("Creating new seed"));
    EXPECT_EQ(quiz.GetIndex(), 4);
    const std::vector<std::string> order = OrderFrom(CLOCK_SEED);
    EXPECT_EQ(firstSession, std::vector<std::string>(order.begin(), order.begin() + 4));
    EXPECT_EQ(quiz.GetCurrentQuestion().text, order[4]);
    // The five questions from the place on are logged.
    for (std::size_t k = 4; k < 9; ++k)
        EXPECT_TRUE(m_log.Contains("Question " + order[k]));
}

TEST_F(QuizSystemTest, TheEndOfTheTableShufflesAgainSavesANewSeedAndStartsAtTheFirstRow)
{
    // Place 9 is the last of the ten rows, so a single NextQuestion runs off the end.
    m_save.entries[GAME] = {1234, 9, false};
    QuizSystem quiz;
    quiz.SetMiniGameHost(*MiniGameManager::GetInstance());
    ASSERT_TRUE(Init(quiz));
    EXPECT_EQ(quiz.GetCurrentQuestion().text, OrderFrom(1234)[9]);
    // Moves the clock to 14:00:00.001, so the seed made at the end of the table is 50400001 and
    // cannot be mistaken for the saved 1234 or for CLOCK_SEED.
    m_clock.SetLocalTime({2026, 12, 2, 15, 14, 0, 0, 1});

    quiz.NextQuestion();
    EXPECT_EQ(quiz.GetIndex(), 0);
    EXPECT_EQ(Saved().index, 0);
    EXPECT_EQ(Saved().seed, 14 * 3600000 + 1);
    // Every question once more before any repeats.
    std::vector<std::string> round;
    // The loop's tenth NextQuestion runs off the end again, so the save count checked below covers
    // two reshuffles.
    for (int i = 0; i < 10; ++i, quiz.NextQuestion())
        round.emplace_back(quiz.GetCurrentQuestion().text);
    // Sorted because only completeness matters here, not the order the new seed gives.
    std::sort(round.begin(), round.end());
    EXPECT_THAT(round, ElementsAre("Q0", "Q1", "Q2", "Q3", "Q4", "Q5", "Q6", "Q7", "Q8", "Q9"));
    // The index reaches the disk with the next save only.
    EXPECT_EQ(m_save.saves, 1);
}

// The saved place belongs to the minigame the quiz's host plays now, not to the manager's current one.
TEST_F(QuizSystemTest, ThePlaceIsKeptUnderTheNameOfTheGameTheHostPlays)
{
    Player first(nullptr, nullptr, 0);
    Player second(nullptr, nullptr, 1);
    // The host keeps plain pointers to the players and the quiz works with the host, so they are
    // declared in this order and destroyed in the reverse one.
    NamedHost host(first, second);
    host.name = "HostedQuizMiniGame";
    QuizSystem quiz;
    quiz.SetMiniGameHost(host);
    ASSERT_TRUE(Init(quiz));
    quiz.NextQuestion();
    // Counts instead of calling Saved(), which would create the very record that must not exist.
    EXPECT_EQ(m_save.entries.count(GAME), 0u);
    ASSERT_EQ(m_save.entries.count("HostedQuizMiniGame"), 1u);
    EXPECT_EQ(m_save.entries["HostedQuizMiniGame"].seed, CLOCK_SEED);
    EXPECT_EQ(m_save.entries["HostedQuizMiniGame"].index, 1);
    EXPECT_TRUE(m_save.entries["HostedQuizMiniGame"].aborted);
}

TEST_F(QuizSystemTest, TheProgramsRandomNumbersGoOnFromADrawNotFromTheQuestionSeed)
{
    // At seed 1 the first number is 41: 41 / 32768 x 2147483647 (in single precision, 41 x 65536) is
    // 2686976, whose sequence starts with 25515. The question seed's own sequence stays hidden.
    g_randomGenerator->SetSeed(1);
    QuizSystem quiz;
    quiz.SetMiniGameHost(*MiniGameManager::GetInstance());
    // Keeps the answers in row order, so no draw for them comes between the set-up and the number
    // checked below.
    quiz.SetShuffleAnswers(false);
    ASSERT_TRUE(Init(quiz));
    EXPECT_EQ(g_randomGenerator->GetInt(0, 32768), 25515);
}

TEST_F(QuizSystemTest, AnswersComeFromTheRowByTheColumnCount)
{
    struct Case
    {
        const char* what;
        std::string row;
        std::int32_t answers;
        std::int32_t lastCorrect;
        std::vector<std::string> texts;
        std::vector<std::string> secondTexts; // empty: none
        const char* extraText;                // null: none
        std::int32_t value;
    };
    // Answers start at the fifth cell, and -1 takes all cells from there: 12 columns give 8
    // answers. In that row the ninth cell, "5", is also the extra text. With 2 answers asked for,
    // 2 x 2 + 4 = 8 columns match, so the last two cells become second texts; the quoted row has 8
    // columns too, but with 4 answers 12 would be needed. A value that is no number, such as "x",
    // reads as 0.
    const Case cases[] = {
        {"12 columns, every answer column", "Q;a;b;12;1;2;3;4;5;6;7;8", -1, 1,
         {"1", "2", "3", "4", "5", "6", "7", "8"}, {}, "5", 12},
        {"2N + 4 columns give second texts", "Q;a;b;x;A1;A2;S1;S2", 2, 1, {"A1", "A2"}, {"S1", "S2"}, nullptr, 0},
        {"quoted cell", "Q;a;b;-3;\"x;y\";B;C;D", 4, 2, {"x;y", "B", "C", "D"}, {}, nullptr, -3},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        QuizSystem quiz;
        quiz.SetMiniGameHost(*MiniGameManager::GetInstance());
        // The checks below expect answer i + 1 at position i, which holds only without the
        // shuffle.
        quiz.SetShuffleAnswers(false);
        quiz.AddQuestionFile(WriteQuestions(test.row + "\r\n", "one.csv"));
        ASSERT_TRUE(quiz.InitQuestions(test.answers, test.lastCorrect));

        const QuizQuestion& question = quiz.GetCurrentQuestion();
        EXPECT_STREQ(question.text, "Q");
        EXPECT_STREQ(question.text1, "a");
        EXPECT_STREQ(question.text2, "b");
        EXPECT_EQ(question.value, test.value);
        if (test.extraText != nullptr)
        {
            EXPECT_STREQ(question.extraText, test.extraText);
        }
        else
        {
            // Without an extra text the pointer is null, not an empty string, so code that shows
            // it has to check first. The second texts below behave the same way.
            EXPECT_EQ(question.extraText, nullptr);
        }
        EXPECT_EQ(question.firstCorrect, 1);
        EXPECT_EQ(question.lastCorrect, test.lastCorrect);

        ASSERT_EQ(quiz.GetAnswerCount(), static_cast<std::int32_t>(test.texts.size()));
        EXPECT_EQ(AnswerTexts(quiz), test.texts);
        for (std::int32_t i = 0; i < quiz.GetAnswerCount(); ++i)
        {
            const QuizAnswer answer = quiz.GetAnswer(i);
            EXPECT_EQ(answer.number, i + 1);
            // The right answers are the numbers from 1 to lastCorrect: in the quoted row, "x;y"
            // and B.
            EXPECT_EQ(answer.correct, i + 1 <= test.lastCorrect);
            if (test.secondTexts.empty())
            {
                EXPECT_EQ(answer.secondText, nullptr);
            }
            else
            {
                EXPECT_EQ(answer.secondText, test.secondTexts[static_cast<std::size_t>(i)]);
            }
        }
    }
}

TEST_F(QuizSystemTest, OnlyTheFilledAnswersAreShuffled)
{
    // The semicolon at the end of each row gives an eighth, empty cell, so the four answers asked
    // for are three filled ones and an empty one.
    std::string table;
    for (int k = 0; k < 10; ++k)
        table += "Q" + std::to_string(k) + ";a;b;0;R;W1;W2;\r\n";
    QuizSystem quiz;
    quiz.SetMiniGameHost(*MiniGameManager::GetInstance());
    quiz.AddQuestionFile(WriteQuestions(table, "three.csv"));
    ASSERT_TRUE(quiz.InitQuestions(4, 1));
    bool reordered = false;
    for (int question = 0; question < 10; ++question, quiz.NextQuestion())
    {
        std::vector<std::string> firstThree = AnswerTexts(quiz);
        // The empty answer keeps the last place and its number 4, whatever happens to the other
        // three.
        EXPECT_EQ(firstThree.back(), "");
        EXPECT_EQ(quiz.GetAnswer(3).number, 4);
        firstThree.pop_back();
        // One question may well come out in row order by chance, so it is enough that one of the
        // ten differs.
        reordered = reordered || firstThree != std::vector<std::string>{"R", "W1", "W2"};
        std::sort(firstThree.begin(), firstThree.end());
        EXPECT_THAT(firstThree, ElementsAre("R", "W1", "W2"));
        // The number is the answer's place in the row and moves with it through the shuffle, so
        // the right answer is still number 1 wherever it is shown.
        for (std::int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(quiz.GetAnswer(i).correct, quiz.GetAnswer(i).number == 1);
    }
    EXPECT_TRUE(reordered);
}

TEST_F(QuizSystemTest, UnusableTablesAreRefusedAndShortRowsReadAsEmpty)
{
    struct Case
    {
        const char* what;
        const char* bytes; // null: no file
        std::int32_t answers;
    };
    // The last table has rows, and its first even has eight cells, but no row holds a filled
    // answer. That is enough to refuse it.
    const Case refused[] = {
        {"missing file", nullptr, -1},
        {"empty table", "", -1},
        {"no answer columns", "Q;a;b;1\r\n", -1},
        {"no answers asked for", "Q;a;b;1;A\r\n", 0},
        {"every row too short for its answers", "Q;a;b;1;;;;\r\nR;x\r\nS\r\n", 4},
    };
    for (const Case& test : refused)
    {
        SCOPED_TRACE(test.what);
        QuizSystem quiz;
        quiz.SetMiniGameHost(*MiniGameManager::GetInstance());
        quiz.AddQuestionFile(test.bytes != nullptr ? WriteQuestions(test.bytes, "bad.csv") : String("missing.csv"));
        EXPECT_FALSE(quiz.InitQuestions(test.answers, 3));
        // A refused table leaves the question text null rather than empty, and nothing is saved,
        // so the record of an earlier run stays as it was.
        EXPECT_EQ(quiz.GetCurrentQuestion().text, nullptr);
        // The correct numbers are set before the table is read, so a refused table leaves them set.
        EXPECT_EQ(quiz.GetCurrentQuestion().firstCorrect, 1);
        EXPECT_EQ(quiz.GetCurrentQuestion().lastCorrect, 3);
        EXPECT_EQ(quiz.GetAnswerCount(), 0);
        EXPECT_EQ(m_save.saves, 0);
        // Moving on without a usable table has to be harmless, because a game may do so after a
        // failed set-up.
        quiz.NextQuestion();
    }
    EXPECT_TRUE(m_log.Contains("QuizSystem::InitQuestions: '"));

    m_save.entries[GAME] = {1234, 0, false};
    QuizSystem quiz;
    quiz.SetMiniGameHost(*MiniGameManager::GetInstance());
    quiz.SetShuffleAnswers(false);
    quiz.AddQuestionFile(WriteQuestions("Q;a;b;1;A;B;C;D\r\nShort;x\r\n", "short.csv"));
    ASSERT_TRUE(quiz.InitQuestions(-1, 1));
    // The shuffle may put either of the two rows first; one step at most reaches the short one.
    if (std::string(quiz.GetCurrentQuestion().text) != "Short")
        quiz.NextQuestion();
    EXPECT_STREQ(quiz.GetCurrentQuestion().text2, "");
    EXPECT_EQ(quiz.GetCurrentQuestion().value, 0);
    EXPECT_THAT(AnswerTexts(quiz), ElementsAre("", "", "", ""));
    // Lines are counted from 1 and cells from 0: cell 2 is the third one, the second extra text,
    // which the short row lacks. The table as a whole is still accepted, since its other row has
    // answers.
    EXPECT_TRUE(m_log.Contains("short.csv' line 2 has 2 cells, cell 2 asked for"));
}

TEST_F(QuizSystemTest, QuestionsSetUpOnALoadingThreadWhileTheMainThreadDraws)
{
    QuizSystem quiz;
    quiz.SetMiniGameHost(*MiniGameManager::GetInstance());
    quiz.AddQuestionFile(m_questions);
    // A plain bool is enough: the loader writes it, and the main thread reads it only after join,
    // which orders the two.
    bool loaded = false;
    std::thread loader([&quiz, &loaded] { loaded = quiz.InitQuestions(-1, 1); });
    std::int32_t draws = 0;
    for (int i = 0; i < 20000; ++i)
        draws += g_randomGenerator->GetInt(0, 2) >= 0 ? 1 : 0;
    // Joined before the first ASSERT, because an early return would destroy a running thread
    // object and end the program. The loader also uses the quiz by reference.
    loader.join();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(draws, 20000);
    // The order comes from the seed alone, whatever the other thread drew meanwhile.
    EXPECT_EQ(Saved().seed, CLOCK_SEED);
    // Reseeds the shared generator, which is fine now that the loader has finished.
    EXPECT_EQ(quiz.GetCurrentQuestion().text, OrderFrom(CLOCK_SEED)[0]);
}
