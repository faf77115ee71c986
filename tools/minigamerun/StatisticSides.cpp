/*
 * Works out which side, 0 or 1, a statistic belongs to by asking the running game who is acting at
 * that moment. CountedSide is the entry point: it settles the counts without a side and the action
 * games, then hands everything else to QuizSide. Both find the concrete game by dynamic_cast, and
 * the first match decides. Games that report a Player pointer go through SideOf, those that report
 * a number through Checked. Nothing is stored here, so the answer holds for the moment of the
 * call.
 */
#include "tools/minigamerun/StatisticSides.h"

#include "minigames/action/airhockey/AirhockeyMiniGame.h"
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGame.h"
#include "minigames/action/autoreifen/AutoreifenMiniGame.h"
#include "minigames/action/eisenbahn/EisenbahnMiniGame.h"
#include "minigames/action/spaghetti/SpaghettiMiniGame.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatMiniGame.h"
#include "minigames/quiz/common/buzzer/BuzzerQuizMiniGame.h"
#include "minigames/quiz/fehlerbilder/FehlerbilderMiniGame.h"
#include "minigames/quiz/fremdsprachen/FremdsprachenMiniGame.h"
#include "minigames/quiz/kofferpacken/KofferPackenMiniGame.h"
#include "minigames/quiz/kopfrechnen/KopfrechnenMiniGame.h"
#include "minigames/quiz/schaetzen/SchaetzenMiniGame.h"
#include "minigames/quiz/sortieren/SortierenMiniGame.h"
#include "minigames/quiz/stimmts/StimmtsMiniGame.h"
#include "minigames/quiz/werluegt/WerLuegtMiniGame.h"
#include "minigames/quiz/werweissmehr/WerWeissMehrMiniGame.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasMiniGame.h"
#include "tools/sampleminigames/SampleQuizMiniGame.h"

namespace StatisticSides
{
namespace
{
std::int32_t SideOf(const MiniGame& game, const Player* player)
{
    // Has to come before the comparison below, which turns every player other than the first into
    // side 1.
    if (player == nullptr)
        return NO_SIDE;
    return game.IsFirstPlayer(player) ? 0 : 1;
}

// Keeps 0 and 1 and turns any other number into NO_SIDE, so a game's own marker such as 2 comes
// out as -1.
std::int32_t Checked(std::int32_t side)
{
    return side == 0 || side == 1 ? side : NO_SIDE;
}

// The side of the player the quiz has in hand; for another game the framework's active player.
std::int32_t QuizSide(const MiniGame& game, const std::string& statistic)
{
    if (dynamic_cast<const StimmtsMiniGame*>(&game) != nullptr || dynamic_cast<const SchaetzenMiniGame*>(&game) != nullptr)
        return 0;
    // Here the statistic's name matters too: "wrongAnswers" goes to side 0 even while the other
    // player is active, and other names follow the active player.
    if (const auto* map = dynamic_cast<const WoLiegtWasMiniGame*>(&game))
        return statistic == "wrongAnswers" ? 0 : SideOf(game, map->GetActivePlayer());
    if (const auto* buzzer = dynamic_cast<const BuzzerQuizMiniGame*>(&game))
        return SideOf(game, buzzer->GetAnsweringPlayer());
    if (const auto* sums = dynamic_cast<const KopfrechnenMiniGame*>(&game))
        return SideOf(game, sums->GetBuzzingPlayer());
    if (const auto* liar = dynamic_cast<const WerLuegtMiniGame*>(&game))
        return SideOf(game, liar->GetBuzzingPlayer());
    if (const auto* spot = dynamic_cast<const FehlerbilderMiniGame*>(&game))
        return SideOf(game, spot->GetActivePlayer());
    if (const auto* words = dynamic_cast<const FremdsprachenMiniGame*>(&game))
        return SideOf(game, words->GetActivePlayer());
    if (const auto* letters = dynamic_cast<const BuchstabensalatMiniGame*>(&game))
        return SideOf(game, letters->GetCurrentPlayer());
    if (const auto* packing = dynamic_cast<const KofferPackenMiniGame*>(&game))
        return SideOf(game, packing->GetCurrentPlayer());
    if (const auto* sorting = dynamic_cast<const SortierenMiniGame*>(&game))
        return SideOf(game, sorting->GetCurrentPlayer());
    if (const auto* knows = dynamic_cast<const WerWeissMehrMiniGame*>(&game))
        return SideOf(game, knows->GetCurrentPlayer());
    if (const auto* sample = dynamic_cast<const SampleQuizMiniGame*>(&game))
        return Checked(sample->GetAnsweringPlayer());
    // Asks the global manager, not the game passed in, so the result depends on the manager's
    // state; with no active player it is NO_SIDE.
    return SideOf(game, MiniGameManager::GetInstance()->GetActivePlayer());
}
} // namespace

std::int32_t CountedSide(const MiniGame& game, const std::string& statistic)
{
    // The name is tested before the kind of game, so a skip counted during side 1's crossbow
    // inning gives -1, not 1.
    if (statistic == "numOfIngameSkips" || dynamic_cast<const EisenbahnMiniGame*>(&game) != nullptr)
        return NO_SIDE;
    // GetCurrentPlayer yields a side number here, unlike the quizzes' method of the same name,
    // whose result goes through SideOf.
    if (const auto* crossbow = dynamic_cast<const ArmbrustschiessenMiniGame*>(&game))
        return Checked(crossbow->GetCurrentPlayer());
    if (const auto* tire = dynamic_cast<const AutoreifenMiniGame*>(&game))
        return SideOf(game, tire->GetRollingPlayer());
    if (const auto* hockey = dynamic_cast<const AirhockeyMiniGame*>(&game))
        return Checked(hockey->GetTable().GetLastHitter());
    if (const auto* spaghetti = dynamic_cast<const SpaghettiMiniGame*>(&game))
        return Checked(spaghetti->GetFirstPresser());
    return QuizSide(game, statistic);
}
} // namespace StatisticSides
