/*
 * Keeps the host's active player, the HUD panels and the players' points in step for a quiz with
 * two sides, where panel 0 belongs to player one and panel 1 to player two. Ask wraps the tutorial
 * handling around OpenAnswer, which chooses between the AI's timer and the Flash input. Nothing is
 * stored here: the state lives in the game, host, players and panels.
 */
#include "minigames/quiz/common/buzzer/QuizSides.h"

#include "foundation/text/String.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/bases/QuizMiniGame.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudPlayer.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

void QuizSides::MakeActive(const MiniGame& game, MiniGameHost& host, Player* player)
{
    host.SetActivePlayer(player);
    // The null check keeps a null player from matching an index that has no player, so clearing
    // the active player turns both panels inactive.
    for (std::int32_t index = 0; index < 2; ++index)
        if (HudPlayer* panel = game.GetHudPlayer(index))
            panel->SetActive(player != nullptr && game.GetPlayer(index) == player);
}

void QuizSides::SetBothActive(const MiniGame& game, MiniGameHost& host)
{
    host.ClearActivePlayer();
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (HudPlayer* panel = game.GetHudPlayer(index))
        {
            panel->SetVisible(true);
            panel->SetActive(true);
        }
    }
}

void QuizSides::OpenAnswer(QuizMiniGame& game, Player& player)
{
    if (player.IsComputer())
        game.GetAi().StartAnswerTimer();
    else
        FlashFile::SetInputEnabled(true);
}

void QuizSides::Ask(QuizMiniGame& game, MiniGameHost& host, Player& player)
{
    if (player.IsComputer())
    {
        host.HideTutorial();
        OpenAnswer(game, player);
        return;
    }
    OpenAnswer(game, player);
    host.ShowTutorialText(ANSWER_TUTORIAL, false);
}

void QuizSides::AddPoints(const MiniGame& game, Player& player, std::int32_t points)
{
    // The total is stored on the player first and read back for the panel, so both agree: 2 points
    // plus 1 shows 3.
    player.SetPoints(player.GetPoints() + points);
    if (HudPlayer* panel = game.GetHudPlayer(game.IsFirstPlayer(&player) ? 0 : 1))
        panel->SetPoints(player.GetPoints());
}

void QuizSides::CountWrongAnswer(const MiniGame& game, const Player& player)
{
    if (!game.IsFirstPlayer(&player) || !player.IsHuman())
        return;
    AddToStatistic(QuizMiniGame::STATISTIC_WRONG_ANSWERS, 1);
}

void QuizSides::AddSecondsToAnswer(const MiniGame& game, const Player& player, float seconds)
{
    if (!game.IsFirstPlayer(&player) || !player.IsHuman())
        return;
    AddToStatisticFloat(QuizMiniGame::STATISTIC_SECONDS_TO_ANSWER, seconds);
}

std::int32_t QuizSides::Speaker(const MiniGame& game, const Player* player)
{
    // Null is tested first, so IsSecondPlayer is not asked about nobody.
    return player != nullptr && game.IsSecondPlayer(player) ? 1 : 0;
}

void QuizSides::React(Audience* audience, const char* sound, float cheerChance, float cheerSeconds)
{
    if (audience == nullptr)
        return;
    // With zero seconds the cheer is skipped and cheerChance has no effect; only the sound plays.
    if (cheerSeconds > 0.0f)
        audience->StartCheering(cheerChance, cheerSeconds);
    audience->PlaySound(sound, 0.0f);
}
