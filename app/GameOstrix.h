#pragma once

#include "foundation/core/Singleton.h"

#include <cstddef>
#include <vector>

class Object;

// The game-global object: the application's start-up thread creates it and publishes it with
// SetInstance, GameApplication keeps it, and the application's exit deletes it. It holds the game-wide
// objects, with room for four reserved at creation; nothing in this configuration adds one.
class GameOstrix : public Singleton<GameOstrix, 4, 1>
{
public:
    static constexpr std::size_t RESERVED_ENTRIES = 4;

    GameOstrix() { m_entries.reserve(RESERVED_ENTRIES); }
    GameOstrix(const GameOstrix&) = delete;
    GameOstrix& operator=(const GameOstrix&) = delete;

    const std::vector<Object*>& GetEntries() const { return m_entries; }

private:
    std::vector<Object*> m_entries;
};
