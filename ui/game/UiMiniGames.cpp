/*
 * Hands out the installed minigame manager, or one shared base object.
 */
#include "ui/game/UiMiniGames.h"

UiMiniGames& UiMiniGames::Current()
{
    static UiMiniGames defaults;
    UiMiniGames* installed = GetInstance();
    return installed != nullptr ? *installed : defaults;
}
