#pragma once

#include "foundation/core/Singleton.h"

// The game-global object. The application's start-up thread creates and publishes it right after the
// cast manager, and the application's exit deletes it just before the cast manager; between the two,
// GetInstance answers it.
class GameOstrix : public Singleton<GameOstrix, 4, 1>
{
public:
    GameOstrix() = default;
    GameOstrix(const GameOstrix&) = delete;
    GameOstrix& operator=(const GameOstrix&) = delete;

    // Publishes a new object; the one before must have been deleted.
    static void Create();
    // Withdraws and deletes the published object, if any.
    static void Delete();
};
