#pragma once

// The game's title: the launcher's caption, the name of the user folder and the application's title.
constexpr const char* GAME_TITLE = "Velmora";
