/*
 * Raises the fast-forward flag with Flash drawing off, lowers it with drawing on.
 */
#include "gameflow/services/GameFastForward.h"

#include "ui/flash/FlashFile.h"

void GameFastForward::Begin()
{
    m_active = true;
    FlashFile::SetRenderingEnabled(false);
}

void GameFastForward::End()
{
    m_active = false;
    FlashFile::SetRenderingEnabled(true);
}
