/*
 * Starts and stops the debug font and the immediate-draw state as a pair, font first.
 */
#include "render/immediate/ImmediateDrawingStartup.h"

#include "render/immediate/DebugFont.h"
#include "render/immediate/ImmediateDrawState.h"

void StartImmediateDrawing()
{
    DebugFont::Startup();
    ImmediateDrawState::Startup();
}

void StopImmediateDrawing()
{
    DebugFont::Shutdown();
    ImmediateDrawState::Shutdown();
}
