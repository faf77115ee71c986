// The card duel in the driver: a scripted player one (clicking its cards on the game's own turn events)
// against the computer writes the same transcript twice for one seed; the autoplayer finishes against
// the computer, and against itself through both look-away steps of every round, within eleven rounds and
// a bounded number of tie-breaker rounds.
#include "tools/minigamerun/MiniGameRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
constexpr const char* kCardsGame = "KartenduellMiniGame";
// Eleven rounds and at most ten tie-breaker rounds (each ends level one time in eleven).
constexpr std::int32_t kCardsMaxRounds = 11 + 10;
// A round takes under 25 s (voice-overs, two choices with their look-away steps, the 3 s comparison,
// the 3 s reveal and the reaction); a minute for the intro and the end.
constexpr std::int64_t kCardsMaxFrames = (kCardsMaxRounds * 25 + 60) * 60;

std::int32_t CardsCount(const std::string& transcript, const std::string& line)
{
    std::int32_t count = 0;
    for (std::size_t at = transcript.find(line); at != std::string::npos; at = transcript.find(line, at + 1))
        ++count;
    return count;
}

class KartenduellRunTest : public testing::Test
{
protected:
    ~KartenduellRunTest() override { std::filesystem::remove(m_script); }

    // Player one clicks 11, 10, ... 1 on its turns, a second after each begins, then card 1 in any
    // tie-breaker round.
    std::string WriteScript()
    {
        std::string text;
        for (std::int32_t card = 11; card >= 1; --card)
            text += "on \"cards turn player 1\" after 60 callback HudKartenduell.swf selectedCard:" + std::to_string(card) + "\n";
        for (std::int32_t round = 0; round < 10; ++round)
            text += "on \"cards turn player 1\" after 60 callback HudKartenduell.swf selectedCard:1\n";
        m_script = std::filesystem::path(testing::TempDir()) / ("velmora_" + std::to_string(::getpid()) + "_cards.script");
        std::ofstream(m_script) << text;
        return m_script.string();
    }

    static std::string Play(const MiniGameRunOptions& options, MiniGameRunStatus& status)
    {
        MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
        std::string error;
        EXPECT_TRUE(run.Load(options, error)) << error;
        std::ostringstream transcript;
        status = run.Play(transcript);
        return transcript.str();
    }

    // Every round ended by a comparison; the game over within the bound with a winner.
    static void ExpectFinished(const std::string& transcript, MiniGameRunStatus status)
    {
        EXPECT_EQ(status, MiniGameRunStatus::GameOver);
        const std::int32_t rounds = CardsCount(transcript, " cards compared ");
        EXPECT_GE(rounds, 6);
        EXPECT_LE(rounds, kCardsMaxRounds);
        EXPECT_EQ(CardsCount(transcript, " cards laid player 1 "), rounds);
        EXPECT_EQ(CardsCount(transcript, " cards laid player 2 "), rounds);
        EXPECT_NE(transcript.find(" minigame over winner "), std::string::npos);
    }

    std::filesystem::path m_script;
};
} // namespace

TEST_F(KartenduellRunTest, AScriptedDuelAgainstTheComputerIsTheSameForOneSeed)
{
    MiniGameRunOptions options;
    options.game = kCardsGame;
    options.seed = 6;
    options.first = {MiniGameSide::Kind::Script, WriteScript()};
    options.renderEvery = 0;
    options.maxFrames = kCardsMaxFrames;
    MiniGameRunStatus first = MiniGameRunStatus::FrameBound;
    MiniGameRunStatus second = MiniGameRunStatus::FrameBound;
    const std::string once = Play(options, first);
    const std::string again = Play(options, second);
    ExpectFinished(once, first);
    EXPECT_EQ(once, again);
    // Each laid card is picked up and placed, each reveal placed once more; equal cards bring ID_KARTD.
    const std::int32_t rounds = CardsCount(once, " cards compared ");
    const std::string sounds = " sound [PP]/Common/Audio/Sfx/Minigames/KartenduellMiniGame/";
    EXPECT_EQ(CardsCount(once, sounds + "pickup_card.wav"), 2 * rounds);
    EXPECT_EQ(CardsCount(once, sounds + "place_card.wav"), 3 * rounds);
    std::int32_t draws = 0;
    for (std::int32_t card = 1; card <= 11; ++card)
        draws += CardsCount(once, " cards compared " + std::to_string(card) + " " + std::to_string(card) + " winner 0");
    EXPECT_EQ(CardsCount(once, " voice ID_KARTD "), draws);
    // Player one laid its cards from the top; no look-away step against the computer.
    EXPECT_NE(once.find(" cards laid player 1 card 11"), std::string::npos);
    EXPECT_EQ(CardsCount(once, " voice ID_TURN "), 0);
    EXPECT_EQ(CardsCount(once, " voice ID_FIRST "), 1);
}

TEST_F(KartenduellRunTest, TheAutoplayerFinishesAgainstTheComputerAndAgainstItself)
{
    MiniGameRunOptions options;
    options.game = kCardsGame;
    options.seed = 2;
    options.first.kind = MiniGameSide::Kind::Auto;
    options.renderEvery = 0;
    options.maxFrames = kCardsMaxFrames;
    MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
    const std::string computer = Play(options, status);
    ExpectFinished(computer, status);

    // Two people: each choice follows a look-away step with the chooser's ID_TURN.
    options.second.kind = MiniGameSide::Kind::Auto;
    const std::string people = Play(options, status);
    ExpectFinished(people, status);
    const std::int32_t rounds = CardsCount(people, " cards compared ");
    EXPECT_EQ(CardsCount(people, " voice ID_TURN "), 2 * rounds);
    EXPECT_EQ(CardsCount(people, " minigame enters LOOK AWAY TWO"), rounds);
}
