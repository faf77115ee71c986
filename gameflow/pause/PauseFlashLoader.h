#pragma once

#include "foundation/core/Singleton.h"

class HudGeneric;

// Keeps the pause menu's movie "[CP]/Gui/menu/PauseMenu.swf" loaded (hidden, draw order 2000) from the
// application's start-up to its exit, so that pausing never waits for a movie.
//
//   PauseFlashLoader::GetInstance()->Load();      // start-up
//   HudGeneric* movie = PauseFlashLoader::GetInstance()->GetMovie();
//   PauseFlashLoader::GetInstance()->Unload();    // exit
class PauseFlashLoader : public Singleton<PauseFlashLoader>
{
public:
    static constexpr const char* MOVIE_PATH = "[CP]/Gui/menu/PauseMenu.swf";
    static constexpr std::int32_t DRAW_ORDER = 2000;

    PauseFlashLoader() = default;
    // The application unloads the movie before the Flash layer shuts down; the singleton outlives it.
    ~PauseFlashLoader() override = default;

    // Loads the movie unless it is held.
    void Load();
    // Deletes the movie.
    void Unload();
    // Null before Load and after Unload.
    HudGeneric* GetMovie() const { return m_movie; }

private:
    HudGeneric* m_movie = nullptr;
};
