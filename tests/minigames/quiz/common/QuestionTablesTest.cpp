// Where the quiz games find their questions: each names the table of its own folder when it is made, and
// the table is read from where "[PP]" leads when the game loads, whatever folder its data comes from.
#include "minigames/framework/bases/QuizMiniGame.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/stimmts/StimmtsMiniGame.h"
#include "tests/minigames/quiz/common/QuizGameFixture.h"
#include "tests/support/SampleData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
class QuestionTablesTest : public QuizGameFixture<StimmtsMiniGame>
{
};
} // namespace

TEST_F(QuestionTablesTest, EachQuizGameNamesItsOwnTableWhenItIsMade)
{
    const char* const games[] = {
        "AutokennzeichenMiniGame", "BuchstabensalatMiniGame", "FehlerbilderMiniGame", "FremdsprachenMiniGame",
        "KofferPackenMiniGame",    "KopfrechnenMiniGame",     "SchaetzenMiniGame",    "SortierenMiniGame",
        "StimmtsMiniGame",         "ToveskMiniGame",          "WasIstDasMiniGame",    "WerLuegtMiniGame",
        "WerWeissMehrMiniGame",    "WoLiegtWasMiniGame",
    };
    for (const char* name : games)
    {
        SCOPED_TRACE(name);
        const std::unique_ptr<MiniGame> game = Create(name);
        const auto* quiz = dynamic_cast<const QuizMiniGame*>(game.get());
        ASSERT_NE(quiz, nullptr);
        EXPECT_EQ(std::string(quiz->GetQuizSystem().GetQuestionFile().GetCString()),
                  std::string("[PP]/Common/MiniGames/") + name + "/Questions.csv");
    }
}

TEST_F(QuestionTablesTest, TheTableBehindPPIsReadWhateverFolderTheDataComesFrom)
{
    m_folder.WriteGame(StimmtsMiniGame::NAME, std::string("Only behind PP;VO_ONLY;;0;Ja;Nein\r\n"));
    const String sampleFolder(SampleDataPath("/DvdPc/Common/MiniGames/StimmtsMiniGame").c_str());
    const QuizSystem& questions = LoadFrom(StimmtsMiniGame::NAME, sampleFolder).GetQuizSystem();
    ASSERT_EQ(questions.GetQuestionCount(), 1);
    EXPECT_STREQ(questions.GetCell(0, 0), "Only behind PP");
}
