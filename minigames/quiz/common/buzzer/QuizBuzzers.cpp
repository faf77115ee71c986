/*
 * Polls both players' buttons in index order and uses the game's state timer as the lock: the
 * Start that schedules the event also makes further calls return null while the timer runs.
 */
#include "minigames/quiz/common/buzzer/QuizBuzzers.h"

#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Transcript.h"
#include "foundation/text/String.h"
#include "minigames/framework/bases/QuizMiniGame.h"
#include "world/players/Player.h"

#include <cstdint>

Player* QuizBuzzers::TakeBuzz(QuizMiniGame& game, float delay, const String& event)
{
    Timer& buzzDelay = *game.GetStateTimer();
    if (buzzDelay.IsRunning())
        return nullptr;
    for (std::int32_t index = 0; index < 2; ++index)
    {
        Player* player = game.GetPlayer(index);
        if (player == nullptr || !player->IsButtonPressed())
            continue;
        // The buzz the screen shows, for the headless run's transcript (Transcript.h).
        Transcript::Record("quiz buzz %d", index);
        game.PlayBuzzerSound(index == 0);
        game.PlayBuzzerHitAnimation(player);
        // Only a buzz starts the timer; a call that finds no button pressed leaves it untouched.
        buzzDelay.Start(delay, event);
        return player;
    }
    return nullptr;
}
