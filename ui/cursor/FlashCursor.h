#pragma once

#include <cstdint>

class CursorSettings;
class FlashFile;

// The game's own mouse cursor, the Flash movie "[CP]/Gui/Misc/Cursor.swf", drawn after every other
// movie. Screens push the cursor type they need and pop it when they leave, so the type stack mirrors
// the screens; the movie shows the type on top (its root variable "cursorType": 0 the arrow, 1 and 2 the
// players' pointers, 3 the cross-hair, -1 nothing) and redraws at "UpdateHudElement". Each type has a
// hot spot (CursorSettings) that SetPosition puts on the mouse position. This is not the system cursor
// of the input subsystem (MouseCursor), with which it shares no state; its operations live under their
// own name, FlashCursor, since that class already holds the name MouseCursor and one program linked from
// many libraries must never hold two things of one name.
//
// The type stack, the shown flag and the hide count are guarded by the cursor's own lock, the movie and
// its placement by the Flash lock, which is always taken first: pushes and pops may come from Flash
// callbacks (the Flash lock held) and from loader threads at the same time.
//
//   FlashCursor::InitFlashCursor();           // at start-up, after FlashFile::Initialize
//   FlashCursor::PushCursorType(FlashCursor::DEFAULT);
//   FlashCursor::SetPosition(640, 360);
//   FlashCursor::PopCursorType();
//   FlashCursor::ShutdownFlashCursor();       // at exit, before FlashFile::Shutdown
namespace FlashCursor
{
constexpr const char* MOVIE_PATH = "[CP]/Gui/Misc/Cursor.swf";
constexpr const char* SETTINGS_PATH = "[CP]/MetaData/Cursor.xml";
constexpr const char* SETTINGS_CAST = "MetaData/Cursor";
constexpr const char* TYPE_VARIABLE = "cursorType";
// The movie's size in the 1280 x 720 layout.
constexpr std::uint32_t MOVIE_SIZE = 64;
constexpr std::int32_t NONE = -1;
constexpr std::int32_t DEFAULT = 0;
constexpr std::int32_t PLAYER1 = 1;
constexpr std::int32_t PLAYER2 = 2;
constexpr std::int32_t CROSS_HAIR = 3;

// Loads the movie and the offsets and makes the movie FlashFile's cursor file. True; a movie that fails
// to load is logged and the cursor stays without one (every operation then only keeps its state).
bool InitFlashCursor();
// Unloads the movie; nothing ticks or draws a cursor afterwards.
void ShutdownFlashCursor();

// Edit the type stack and show the new top type. A pop on an empty stack only shows it again.
void PushCursorType(std::int32_t type);
void PopCursorType();
void ClearCursorTypes();
// The type on top, or NONE.
std::int32_t GetCursorTypeUnlocked();

// Nested: as many shows as hides bring the cursor back.
void HideFlashCursor();
void ShowFlashCursor();
bool IsShown();

// The mouse position in the 1280 x 720 layout: places the movie so that the hot spot of the current
// type lies on it, kept on screen. Nothing happens without a type, while hidden, or when the position
// equals the last placement.
void SetPosition(std::int32_t x, std::int32_t y);

FlashFile* GetMovie();
CursorSettings& GetSettings();
} // namespace FlashCursor
