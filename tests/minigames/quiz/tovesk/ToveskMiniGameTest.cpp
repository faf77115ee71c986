// The buzzer quiz's own parts: the typewriter, the guest presenter and the solution id of a row.
#include "audio/voice/VoiceApparatus.h"
#include "minigames/quiz/tovesk/ToveskMiniGame.h"
#include "minigames/quiz/tovesk/ToveskRound.h"
#include "tests/minigames/quiz/common/buzzer/BuzzerQuizFixture.h"
#include "tests/support/CapturedLog.h"
#include "platform/swf/SwfStandIn.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudQuestion.h"
#include "world/characters/Character.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ToveskMiniGameTest : public BuzzerQuizFixture
{
protected:
    ToveskMiniGame& Game() { return dynamic_cast<ToveskMiniGame&>(*m_game); }
};

// Rows of the question, the voice-over name and answers (the first right).
std::string ToveskTable(const std::string& question, const std::string& voiceOver)
{
    std::string table;
    for (int row = 0; row < 3; ++row)
        table += question + ";" + voiceOver + ";;1;Richtig;Falsch 1;Falsch 2;Falsch 3\r\n";
    return table;
}
} // namespace

TEST_F(ToveskMiniGameTest, TheQuestionTypesAtFifteenCharactersASecond)
{
    const std::string question = "Wie viele Ecken hat ein Dreieck, wenn man...?";
    ASSERT_EQ(question.size(), 45u);
    Start(ToveskMiniGame::NAME, ToveskTable(question, "VO_TOVQ_00001"));
    ASSERT_TRUE(RunUntil("SHOW QUESTION", 15.0f));
    // The frame that entered the question typed already: 15/16 of a character.
    struct Typed
    {
        float seconds;
        std::int32_t shown;
    };
    float elapsed = FRAME;
    for (const Typed typed : {Typed{0.0625f, 0}, Typed{0.1875f, 2}, Typed{1.0f, 15}, Typed{2.9375f, 44}, Typed{3.0f, 45},
                              Typed{4.0f, 45}})
    {
        for (; elapsed < typed.seconds; elapsed += FRAME)
            Step();
        EXPECT_EQ(Game().GetCharactersShown(), typed.shown) << typed.seconds;
        EXPECT_EQ(Variable(*m_game->GetQuestionHud(), "characterCount"), std::to_string(typed.shown)) << typed.seconds;
    }
    EXPECT_EQ(m_game->GetQuestionHud()->GetLayout(), HudQuestion::TOP);

    // At 60 frames a second four frames type one character: the widget hears each whole count once.
    MakeSecondPlayerHuman();
    ASSERT_TRUE(RunUntil("NEXT QUESTION", 60.0f));
    SwfStandIn::ClearLogs();
    const std::uint32_t movie = SwfStandIn::GetPlayerNumber(m_game->GetQuestionHud()->GetMovie()->GetPlayer());
    for (std::int32_t frame = 0; frame < 60 * 12 && (State() != "SHOW QUESTION" || Game().GetCharactersShown() < 45);
         ++frame)
        m_game->Update(1.0f / 60.0f);
    std::vector<std::string> counts;
    for (const SwfValueWriteRecord& write : SwfStandIn::GetValueWrites())
        if (write.player == movie && write.path == "characterCount")
            counts.push_back(write.value);
    ASSERT_EQ(counts.size(), 46u);
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_EQ(counts[i], std::to_string(i));
}

TEST_F(ToveskMiniGameTest, TheGuestPresenterStandsInUntilTheGameIsLeftEvenInTheMiddle)
{
    Load(ToveskMiniGame::NAME);
    Character* guest = Game().GetGuest();
    ASSERT_NE(guest, nullptr);
    EXPECT_EQ(guest->GetId(), String("Dorel"));
    EXPECT_EQ(guest->GetModelPath(), String("[CHARP]/Dorel/Dorel.gr2"));
    EXPECT_EQ(Manager().GetModerator(), guest);
    EXPECT_TRUE(guest->IsStateGraphEnabled());
    // His own way of saying the players' names.
    const VoiceOverTables& tables = m_game->GetVoiceApparatus().GetTables();
    ASSERT_FALSE(tables.GetNames().empty());
    EXPECT_GE(tables.GetNames().front().file.Find("/TVK_NAME_1"), 0) << tables.GetNames().front().file.GetCString();
    ASSERT_FALSE(tables.GetShortNames().empty());
    EXPECT_GE(tables.GetShortNames().front().file.Find("/TVK_SNAME_1"), 0);

    Begin();
    ASSERT_TRUE(RunUntil("SHOW QUESTION", 15.0f));
    m_game->Exit();
    EXPECT_EQ(Game().GetGuest(), nullptr);
    EXPECT_EQ(Manager().GetModerator(), &m_moderator);
    EXPECT_FALSE(m_moderator.IsStateGraphEnabled());

    // A game deleted without leaving puts the moderator back as well.
    Load(ToveskMiniGame::NAME);
    EXPECT_NE(Manager().GetModerator(), &m_moderator);
    m_game.reset();
    EXPECT_EQ(Manager().GetModerator(), &m_moderator);
}

TEST_F(ToveskMiniGameTest, TheSolutionIdIsUpToFiveCharactersFromTheNinth)
{
    struct IdCase
    {
        const char* voiceOver;
        const char* id;
        const char* solution;
    };
    const IdCase cases[] = {
        {"VO_TOVQ_00001", "00001", "VO_TOVES_00001"},
        {"VO_TOVQ_00042_lang", "00042", "VO_TOVES_00042"},
        {"VO_TOVQ_0001", "0001", "VO_TOVES_0001"},
        {"VO_TOVQ", "", "VO_TOVES_"},
    };
    for (const IdCase& test : cases)
    {
        ToveskRound round;
        round.solutionId = ToveskSolutionId(test.voiceOver);
        EXPECT_EQ(round.solutionId, String(test.id)) << test.voiceOver;
        EXPECT_EQ(round.GetSolutionVoiceOver(), String(test.solution)) << test.voiceOver;
    }
}

TEST_F(ToveskMiniGameTest, AShortVoiceOverNameStillPlaysTheSolutionLineItNames)
{
    MakeSecondPlayerHuman();
    Start(ToveskMiniGame::NAME, ToveskTable("Kurz?", "VO_KURZ"));
    ASSERT_TRUE(RunUntil("HIGHLIGHT ANSWER", 60.0f));
    EXPECT_EQ(ReadToveskRound(m_game->GetQuizSystem()).GetSolutionVoiceOver(), String("VO_TOVES_"));
    // The line has no recording: its stand-in pause comes before the move on, 1 s after it.
    EXPECT_FALSE(RunUntil("NEXT QUESTION", VoiceApparatus::PLACEHOLDER_SECONDS));
    ASSERT_TRUE(RunUntil("NEXT QUESTION", 2.0f));
}

// Loaded under a name whose settings are of no known kind, the game gets the plain base settings: it
// plays on its defaults and says so in the log.
TEST_F(ToveskMiniGameTest, WithoutItsSettingsTheGamePlaysOnTheDefaultsAndLogsWhy)
{
    CapturedLog log;
    LoadWithoutItsSettings(ToveskMiniGame::NAME);
    EXPECT_TRUE(log.Contains("ToveskMiniGame: no guest-quiz settings; playing on the defaults"));
    Begin();
    ASSERT_TRUE(RunUntil("SHOW QUESTION", 15.0f));
    // The default 15 characters a second.
    for (std::int32_t frame = 0; frame < 16; ++frame)
        Step();
    EXPECT_EQ(Game().GetCharactersShown(), 15);
}
