#pragma once

#include "foundation/core/Singleton.h"

// The game-global object. The application's start-up thread creates and publishes it right after the
// cast manager and the application keeps it; the application's exit deletes it just before the cast
// manager. Between the two, GetInstance answers it. It keeps no list: nothing in the game puts an entry
// into one or reads it, and no entry type is known, so room reserved for four entries would hold nothing.
class GameOstrix : public Singleton<GameOstrix, 4, 1>
{
public:
    GameOstrix() = default;
    GameOstrix(const GameOstrix&) = delete;
    GameOstrix& operator=(const GameOstrix&) = delete;

    // Publishes a new object and answers it; the one before must have been deleted.
    static GameOstrix* Create();
    // Withdraws the object (when it is the published one) and deletes it; null does nothing.
    static void Delete(GameOstrix* ostrix);
};
