/*
 * Publishes the game-global object after construction and withdraws it before the delete.
 */
#include "app/GameOstrix.h"

GameOstrix* GameOstrix::Create()
{
    SetInstance(new GameOstrix());
    return GetInstance();
}

void GameOstrix::Delete(GameOstrix* ostrix)
{
    if (GetInstance() == ostrix)
        SetInstance(nullptr);
    delete ostrix;
}
