/*
 * Gives the menus the installed game flow, looked up afresh on each call, or a base that borrows
 * the application's state stack.
 */
#include "ui/game/UiGameFlow.h"

#include "app/GameApplication.h"

UiGameFlow& UiGameFlow::Current()
{
    static UiGameFlow defaults;
    UiGameFlow* installed = GetInstance();
    return installed != nullptr ? *installed : defaults;
}

GameStateStack* UiGameFlow::GetGameStateStack()
{
    GameApplication* application = GameApplication::GetInstance();
    return application != nullptr ? &application->GetGameStateStack() : nullptr;
}
