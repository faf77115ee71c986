// Reads arbitrary bytes as the settings file of a quiz minigame (the first byte's low bits pick the
// class, bit 2 the statement quiz's instead, its top bits the platform section) and hands what it read
// to the game's opponent, which then rolls its times and answers (the statement quiz's host plans a
// round on a fixed board and draws his reaction delay, which stays between the two reaction times).
// With bit 3 the class is the answer-picking quiz's, whose think times are corrected as they are read
// and whose hit chance stays a percentage. The first byte's low six bits from 16 on pick a game of the
// table below instead (wrapping around): 16 the photo quiz, whose reveal time keeps the picture's progress between 0 and 1;
// 17 the estimation quiz, whose computer then estimates a fixed question at every difficulty and stays in
// its plausible range; 18 the packing list and 19 the word sorting, whose computers then click and place
// by what was read; 20 the map quiz, whose km/Pixel stays positive and whose host pins inside the map at
// any band; 21 the letter scramble, whose host plays a word of repeated letters to its end at each
// difficulty; 22 the spot-the-difference game, copied into the opponent per picture difficulty, whose
// mark then misses or hits; 23 the foreign-words game, copied per language. Reading must neither crash
// nor reach outside its buffers.
#include "foundation/core/RandomGenerator.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/minigames/SettingsFuzzRead.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatAi.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatMiniGameInfo.h"
#include "minigames/quiz/common/quizopponent/QuizOpponentMiniGameInfos.h"
#include "minigames/quiz/fehlerbilder/FehlerbilderMiniGameInfo.h"
#include "minigames/quiz/fehlerbilder/FehlerbilderRound.h"
#include "minigames/quiz/fremdsprachen/FremdsprachenMiniGameInfo.h"
#include "minigames/quiz/kofferpacken/KofferPackenMiniGameInfo.h"
#include "minigames/quiz/kofferpacken/KofferPackenRules.h"
#include "minigames/quiz/schaetzen/SchaetzenMiniGameInfo.h"
#include "minigames/quiz/schaetzen/SchaetzenRound.h"
#include "minigames/quiz/sortieren/SortierenMiniGameInfo.h"
#include "minigames/quiz/sortieren/SortierenRules.h"
#include "minigames/quiz/wasistdas/PixelPanel.h"
#include "minigames/quiz/wasistdas/WasIstDasMiniGameInfo.h"
#include "minigames/quiz/werluegt/WerLuegtAi.h"
#include "minigames/quiz/werluegt/WerLuegtMiniGameInfo.h"
#include "minigames/quiz/werluegt/WerLuegtRound.h"
#include "minigames/quiz/werweissmehr/WerWeissMehrMiniGameInfo.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasMiniGameInfo.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasPins.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasRegionMap.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace
{
// The first byte's bits that pick a game (the two above them pick the platform section), and the first
// value that picks one of the games given a value of their own.
constexpr std::uint8_t kQuizTableGameBits = 0x3F;
constexpr std::uint8_t kQuizTableGames = 16;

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
// The opponent rolls its times and answers one of answers 1 to 4.
void RollQuizFuzzAi(QuizAi& ai)
{
    ai.SetAnswerRange(1, 4);
    ai.SetRightAnswer(2);
    ai.StartBuzzTimer();
    ai.StartAnswerTimer();
    const std::int32_t answer = ai.ChooseAnswer();
    FuzzCheck(answer >= 1 && answer <= 4);
}

// The opponent with the values at every difficulty rolls its times and answers one of answers 1 to 4.
void PlayQuizOpponent(const QuizOpponentTunables& tunables)
{
    g_randomGenerator->SetSeed(1);
    for (std::int32_t difficulty = 0; difficulty < QuizOpponentTunables::DIFFICULTY_COUNT; ++difficulty)
    {
        QuizAi ai(difficulty);
        tunables.ApplyTo(ai, QuizOpponentTunables::Copy::All);
        RollQuizFuzzAi(ai);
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
// The computer's estimate of 1234 in 1000 to 2000 at each difficulty: the exact hit rates become its hit
// chances, and a miss, between any two percentages read, stays in the range.
void PlaySchaetzenComputer(const SchaetzenMiniGameInfo& settings)
{
    QuizAi ai(0);
    settings.ApplyTo(ai);
    for (std::int32_t d = 0; d < SchaetzenMiniGameInfo::DIFFICULTY_COUNT; ++d)
    {
        const auto index = static_cast<std::size_t>(d);
        FuzzCheck(ai.GetDifficultySettings(d).hitChance == settings.exactHitRate[index]);
        const double low = settings.estimationPercentMin[index];
        const double percent = low + g_randomGenerator->GetFloat() * (settings.estimationPercentMax[index] - low);
        const SchaetzenMiss miss = SchaetzenMissCandidates(1234, 1000, 2000, percent);
        for (const double value : {miss.up, miss.down})
        {
            const std::int32_t estimate = SchaetzenRoundEstimate(value, 1000, 2000);
            FuzzCheck(estimate >= 1000 && estimate <= 2000);
        }
    }
}
void FuzzPhotoSettings(const std::uint8_t* data, std::size_t size)
{
    WasIstDasMiniGameInfo photo;
    settingsfuzz::Read(data, size, photo);
    const float progress = AdvancePixelProgress(0.5f, 1.0f / 60.0f, photo.resolveTime);
    FuzzCheck(progress >= 0.0f && progress <= 1.0f);
    PlayQuizOpponent(photo.opponent);
}

void FuzzEstimationSettings(const std::uint8_t* data, std::size_t size)
{
    SchaetzenMiniGameInfo estimation;
    settingsfuzz::Read(data, size, estimation);
    g_randomGenerator->SetSeed(1);
    PlaySchaetzenComputer(estimation);
}

// The packing list's computer clicks the front of every list of up to 2 objects and an object of a
// longer one before its new object, whatever its hit rates are.
void FuzzPackingSettings(const std::uint8_t* data, std::size_t size)
{
    KofferPackenMiniGameInfo packing;
    settingsfuzz::Read(data, size, packing);
    g_randomGenerator->SetSeed(1);
    std::vector<std::int32_t> expected;
    for (std::int32_t count = 1; count <= 15; ++count)
    {
        expected.push_back(15 - count);
        for (std::int32_t difficulty = -1; difficulty <= KofferPackenMiniGameInfo::DIFFICULTY_COUNT; ++difficulty)
        {
            const std::int32_t click = ChooseKofferPackenClick(expected, packing.GetHitRate(difficulty, count, 15), *g_randomGenerator);
            FuzzCheck(count <= 2 ? click == expected.front()
                                 : std::find(expected.begin(), expected.end() - 1, click) != expected.end() - 1);
        }
    }
}

// The word sorting's computer puts a word on its right marker or on a wrong one, whatever its hit rates.
void FuzzSortingSettings(const std::uint8_t* data, std::size_t size)
{
    SortierenMiniGameInfo sorting;
    settingsfuzz::Read(data, size, sorting);
    g_randomGenerator->SetSeed(1);
    const SortierenSlots slots{4, 2, -1, -1, -1, -1, -1, -1, -1};
    const SortierenRanks ranks{0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (std::int32_t difficulty = 0; difficulty < SortierenMiniGameInfo::DIFFICULTY_COUNT; ++difficulty)
    {
        const SortierenMarkers markers = FindSortierenMarkers(slots, ranks, 6);
        const std::int32_t marker = ChooseSortierenMarker(markers, sorting.GetHitRate(difficulty));
        FuzzCheck(marker == markers.right || std::find(markers.wrong.begin(), markers.wrong.end(), marker) != markers.wrong.end());
    }
}

// The host's pins for a target in the map's one pixel of Germany (so every try misses) and for one in
// the sea, at each difficulty and out of range.
void FuzzWoLiegtWasSettings(const std::uint8_t* data, std::size_t size)
{
    WoLiegtWasMiniGameInfo tunables;
    settingsfuzz::Read(data, size, tunables);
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
        for (std::int32_t difficulty = 0; difficulty < WoLiegtWasMiniGameInfo::DIFFICULTY_COUNT; ++difficulty)
        {
            const bool germany = map.GetCode(target) == WoLiegtWasRegionMap::GERMANY;
            const Vector2i pin =
                ChooseWoLiegtWasAiPin(map, target, tunables.GetBand(difficulty, germany), tunables.kmPerPixel, *g_randomGenerator);
            FuzzCheck(pin.x >= 0 && pin.x < WoLiegtWasRegionMap::WIDTH && pin.y >= 0 && pin.y < WoLiegtWasRegionMap::HEIGHT);
        }
}

void FuzzBuchstabensalatSettings(const std::uint8_t* data, std::size_t size)
{
    BuchstabensalatMiniGameInfo tunables;
    settingsfuzz::Read(data, size, tunables);
    g_randomGenerator->SetSeed(1);
    QuizSystem questions;
    for (std::int32_t difficulty = -1; difficulty <= BuchstabensalatMiniGameInfo::DIFFICULTY_COUNT; ++difficulty)
    {
        BuchstabensalatAi host(questions, tunables);
        host.SetDifficulty(difficulty);
        host.SetSolution("ananas");
        host.SetLetters("nasana");
        std::int32_t drops = 0;
        while (host.ChooseLetter() && host.ChoosePosition())
            FuzzCheck(++drops <= 6);
        FuzzCheck(drops == 6);
    }
}

void FuzzFehlerbilderSettings(const std::uint8_t* data, std::size_t size)
{
    FehlerbilderMiniGameInfo pictures;
    settingsfuzz::Read(data, size, pictures);
    g_randomGenerator->SetSeed(1);
    for (std::int32_t picture = 0; picture < FehlerbilderMiniGameInfo::DIFFICULTY_COUNT; ++picture)
        for (std::int32_t difficulty = 0; difficulty < FehlerbilderMiniGameInfo::DIFFICULTY_COUNT; ++difficulty)
        {
            QuizAi ai(difficulty);
            pictures.ApplyTo(ai, picture);
            RollQuizFuzzAi(ai);
            const Vector2i solution(100, 100);
            const Vector2i mark = ChooseFehlerbilderAiMark(solution, ai.GetCurrentSettings().hitChance, *g_randomGenerator);
            FuzzCheck(mark == solution || !IsFehlerbilderMarkCorrect(solution, mark));
        }
}

void FuzzFremdsprachenSettings(const std::uint8_t* data, std::size_t size)
{
    FremdsprachenMiniGameInfo languages;
    settingsfuzz::Read(data, size, languages);
    g_randomGenerator->SetSeed(1);
    for (std::int32_t language = -1; language <= FremdsprachenMiniGameInfo::LANGUAGE_COUNT; ++language)
        for (std::int32_t difficulty = 0; difficulty < FremdsprachenMiniGameInfo::DIFFICULTY_COUNT; ++difficulty)
        {
            QuizAi ai(difficulty);
            languages.ApplyTo(ai, language);
            RollQuizFuzzAi(ai);
        }
}

// The games picked by the values from kQuizTableGames on, in this order (further values wrap around).
constexpr void (*kQuizTableGamePlays[])(const std::uint8_t* data, std::size_t size) = {
    &FuzzPhotoSettings,
    &FuzzEstimationSettings,
    &FuzzPackingSettings,
    &FuzzSortingSettings,
    &FuzzWoLiegtWasSettings,
    &FuzzBuchstabensalatSettings,
    &FuzzFehlerbilderSettings,
    &FuzzFremdsprachenSettings,
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > kFuzzInputLimit)
        return 0;
    const std::uint8_t pick = data[0] & kQuizTableGameBits;
    if (pick >= kQuizTableGames)
    {
        kQuizTableGamePlays[(pick - kQuizTableGames) % std::size(kQuizTableGamePlays)](data, size);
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
    PlayQuizOpponent(tunables);
    return 0;
}
