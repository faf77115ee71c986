#pragma once

#include "foundation/core/Singleton.h"

#include <cstddef>
#include <vector>

// The game-global object. The application's start-up thread creates and publishes it right after the
// cast manager and the application keeps it; the application's exit deletes it just before the cast
// manager. Between the two, GetInstance answers it. It holds a list of entries with room for four
// reserved at creation.
class GameOstrix : public Singleton<GameOstrix, 4, 1>
{
public:
    GameOstrix() { m_entries.reserve(INITIAL_ENTRIES); }
    GameOstrix(const GameOstrix&) = delete;
    GameOstrix& operator=(const GameOstrix&) = delete;

    // Publishes a new object and answers it; the one before must have been deleted.
    static GameOstrix* Create();
    // Withdraws the object (when it is the published one) and deletes it; null does nothing.
    static void Delete(GameOstrix* ostrix);

    // The game-global list; what its entries point to is up to whoever puts them in.
    std::vector<void*>& GetEntries() { return m_entries; }

private:
    static constexpr std::size_t INITIAL_ENTRIES = 4;

    std::vector<void*> m_entries;
};
