// Reads arbitrary bytes as the settings file of a quiz minigame (the first byte's low bits pick the
// class, bit 2 the statement quiz's instead, its top bits the platform section) and hands what it read
// to the game's opponent, which then rolls its times and answers (the statement quiz's host plans a
// round on a fixed board and draws his reaction delay, which stays between the two reaction times).
// With bit 3 the class is the answer-picking quiz's, whose think times are corrected as they are read
// and whose hit chance stays a percentage. With bit 4 it is the map quiz's, whose km/Pixel stays
// positive and whose host pins inside the map at any band; with bit 5 the letter scramble's, whose host
// plays a word of repeated letters to its end at each difficulty. Reading must neither crash nor reach outside
// its buffers.
#include "foundation/core/RandomGenerator.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/minigames/SettingsFuzzRead.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatAi.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatMiniGameInfo.h"
#include "minigames/quiz/quizopponent/QuizOpponentMiniGameInfos.h"
#include "minigames/quiz/werluegt/WerLuegtAi.h"
#include "minigames/quiz/werluegt/WerLuegtMiniGameInfo.h"
#include "minigames/quiz/werluegt/WerLuegtRound.h"
#include "minigames/quiz/werweissmehr/WerWeissMehrMiniGameInfo.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasMiniGameInfo.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasPins.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasRegionMap.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
std::unique_ptr<MiniGameInfo> QuizFuzzSettings(std::uint8_t pick)
{
    switch (pick & 3)
    {
    case 0:
        return std::make_unique<ToveskMiniGameInfo>();
    case 1:
        return std::make_unique<StimmtsMiniGameInfo>();
    case 2:
        return std::make_unique<KopfrechnenMiniGameInfo>();
    default:
        return std::make_unique<AutokennzeichenMiniGameInfo>();
    }
}
void PlayWerLuegtHost(WerLuegtMiniGameInfo& tunables)
{
    std::vector<WerLuegtAnswer> board;
    for (std::int32_t number = 1; number <= 10; ++number)
        board.push_back(WerLuegtAnswer{number, String(), String(), number <= 3});
    QuizSystem questions;
    const WerLuegtReactionRange range = GetWerLuegtReactionRange(tunables);
    for (std::int32_t difficulty = 0; difficulty < WerLuegtMiniGameInfo::DIFFICULTY_COUNT; ++difficulty)
    {
        WerLuegtAi host(questions, tunables);
        host.SetDifficulty(difficulty);
        host.PlanRound(board);
        FuzzCheck(host.GetPlannedAnswer() >= -1 && host.GetPlannedAnswer() <= 10);
        host.OnAnswerShown(std::max(host.GetPlannedAnswer(), 1));
        FuzzCheck(host.GetReactionDelay() >= range.minimum && host.GetReactionDelay() <= range.maximum);
        host.Update(range.maximum + 1.0f);
        FuzzCheck(host.ShouldBuzz() == (host.GetPlannedAnswer() != -1));
    }
}
// The host's pins for a target in the map's one pixel of Germany (so every try misses) and for one in
// the sea, at each difficulty and out of range.
void PlaceWoLiegtWasPins(const WoLiegtWasMiniGameInfo& tunables)
{
    static const WoLiegtWasRegionMap map = [] {
        std::vector<std::uint8_t> codes(WoLiegtWasRegionMap::SIZE, WoLiegtWasRegionMap::SEA);
        codes[210 * WoLiegtWasRegionMap::WIDTH + 400] = WoLiegtWasRegionMap::GERMANY;
        WoLiegtWasRegionMap filled;
        filled.Assign(codes.data(), codes.size());
        return filled;
    }();
    FuzzCheck(tunables.kmPerPixel > 0.0f);
    g_randomGenerator->SetSeed(1);
    for (const Vector2i target : {Vector2i{400, 210}, Vector2i{0, 419}})
        for (std::int32_t difficulty = -1; difficulty <= WoLiegtWasMiniGameInfo::DIFFICULTY_COUNT; ++difficulty)
        {
            const bool germany = map.GetCode(target) == WoLiegtWasRegionMap::GERMANY;
            const Vector2i pin =
                ChooseWoLiegtWasAiPin(map, target, tunables.GetBand(difficulty, germany), tunables.kmPerPixel, *g_randomGenerator);
            FuzzCheck(pin.x >= 0 && pin.x < WoLiegtWasRegionMap::WIDTH && pin.y >= 0 && pin.y < WoLiegtWasRegionMap::HEIGHT);
        }
}
void PlayBuchstabensalatHost(const BuchstabensalatMiniGameInfo& tunables)
{
    g_randomGenerator->SetSeed(1);
    for (std::int32_t difficulty = -1; difficulty <= BuchstabensalatMiniGameInfo::DIFFICULTY_COUNT; ++difficulty)
    {
        BuchstabensalatAi host(tunables, *g_randomGenerator);
        host.SetDifficulty(difficulty);
        host.SetSolution("ananas");
        host.SetLetters("nasana");
        std::int32_t drops = 0;
        while (host.ChooseLetter() && host.ChoosePosition())
            FuzzCheck(++drops <= 6);
        FuzzCheck(drops == 6);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > kFuzzInputLimit)
        return 0;
    if ((data[0] & 0x20) != 0)
    {
        BuchstabensalatMiniGameInfo letters;
        settingsfuzz::Read(data, size, letters);
        PlayBuchstabensalatHost(letters);
        return 0;
    }
    if ((data[0] & 0x10) != 0)
    {
        WoLiegtWasMiniGameInfo map;
        settingsfuzz::Read(data, size, map);
        PlaceWoLiegtWasPins(map);
        return 0;
    }
    if ((data[0] & 8) != 0)
    {
        WerWeissMehrMiniGameInfo picking;
        settingsfuzz::Read(data, size, picking);
        FuzzCheck(picking.minThinkTime >= WerWeissMehrMiniGameInfo::SMALLEST_THINK_TIME &&
                  picking.maxThinkTime >= picking.minThinkTime);
        g_randomGenerator->SetSeed(1);
        const float think = picking.GetThinkTime();
        FuzzCheck(think >= picking.minThinkTime && think <= picking.maxThinkTime);
        for (std::int32_t difficulty = -1; difficulty <= WerWeissMehrMiniGameInfo::DIFFICULTY_COUNT; ++difficulty)
            for (std::int32_t answered = 0; answered < WerWeissMehrMiniGameInfo::RIGHT_ANSWERS; ++answered)
            {
                const std::int32_t chance = picking.GetHitRate(difficulty, answered);
                FuzzCheck(chance >= 0 && chance <= 100);
            }
        return 0;
    }
    g_randomGenerator->SetSeed(1);
    if ((data[0] & 4) != 0)
    {
        WerLuegtMiniGameInfo tunables;
        settingsfuzz::Read(data, size, tunables);
        PlayWerLuegtHost(tunables);
        return 0;
    }
    std::unique_ptr<MiniGameInfo> info = QuizFuzzSettings(data[0]);
    settingsfuzz::Read(data, size, *info);
    const QuizOpponentTunables& tunables = (data[0] & 3) == 3 ? static_cast<AutokennzeichenMiniGameInfo&>(*info).opponent
                                                              : static_cast<ToveskMiniGameInfo&>(*info).opponent;
    g_randomGenerator->SetSeed(1);
    for (std::int32_t difficulty = 0; difficulty < QuizOpponentTunables::DIFFICULTY_COUNT; ++difficulty)
    {
        QuizAi ai(difficulty);
        tunables.ApplyTo(ai, QuizOpponentTunables::Copy::All);
        ai.SetAnswerRange(1, 4);
        ai.SetRightAnswer(2);
        ai.StartBuzzTimer();
        ai.StartAnswerTimer();
        const std::int32_t answer = ai.ChooseAnswer();
        FuzzCheck(answer >= 1 && answer <= 4);
    }
    return 0;
}
