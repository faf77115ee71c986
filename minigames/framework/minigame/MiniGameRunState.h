#pragma once

#include <cstdint>

// How far the current minigame is, from created (0) to exited (7): the manager drives it, the minigame
// writes some values itself (the RUN_STATE_ constants of MiniGame and MiniGameManager).
//
//   if (game.GetRunState() == MiniGame::RUN_STATE_EXITED) ...
using MiniGameRunState = std::int32_t;
