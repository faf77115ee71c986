#pragma once

#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "ui/cursor/CursorSettings.h"
#include "ui/cursor/FlashCursor.h"

// The Flash cursor's state lives for the whole process, while a test's cast manager and Flash player do
// not. A test that started the cursor ends with this, before it drops its cast manager: the settings
// leave the test's cast (which must not keep a member it does not own), the placement, the type stack,
// the hide count and the offsets go back to their first values, and the cursor is shut down, so the
// next test starts the cursor as the game starts it.
inline void ShutDownFlashCursorToRest()
{
    FlashCursor::ClearCursorTypes();
    while (!FlashCursor::IsShown())
        FlashCursor::ShowFlashCursor();
    CursorSettings& settings = FlashCursor::GetSettings();
    if (CastManager* casts = CastManager::GetInstance())
    {
        if (Cast* cast = casts->FindCastOfObject(&settings))
            cast->RemoveMember(&settings);
    }
    settings = CursorSettings();
    // With zero offsets, the cursor placed at (0, 0) leaves its last placement there.
    FlashCursor::PushCursorType(FlashCursor::DEFAULT);
    FlashCursor::SetPosition(0, 0);
    FlashCursor::ClearCursorTypes();
    FlashCursor::ShutdownFlashCursor();
}
