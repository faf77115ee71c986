#include "app/GameOstrix.h"

void GameOstrix::Create()
{
    SetInstance(new GameOstrix());
}

void GameOstrix::Delete()
{
    GameOstrix* ostrix = GetInstance();
    SetInstance(nullptr);
    delete ostrix;
}
