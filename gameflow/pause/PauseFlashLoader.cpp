/*
 * Creates one movie, hidden at first, and owns it until Unload.
 */
#include "gameflow/pause/PauseFlashLoader.h"

#include "ui/hud/HudGeneric.h"

void PauseFlashLoader::Load()
{
    if (m_movie != nullptr)
        return;
    m_movie = new HudGeneric(MOVIE_PATH, true, false);
    m_movie->SetDrawOrder(DRAW_ORDER);
    m_movie->SetVisible(false);
}

void PauseFlashLoader::Unload()
{
    delete m_movie;
    // Null lets a later Load create it anew.
    m_movie = nullptr;
}
