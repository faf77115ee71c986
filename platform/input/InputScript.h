#pragma once

#include "platform/windows/Clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An input script: what a player does during a scripted run of the game, frame by frame. The script is
// text, one entry per line; "#" starts a comment that runs to the line's end, blank lines are ignored,
// words are separated by spaces or tabs. A line is one of
//
//   seed N                      the random generator's seed (0 to 4294967295) instead of the settings'
//   start YYYY-MM-DD HH:MM:SS   the time of day at the run's start (default 2026-01-01 12:00:00)
//   at FRAME ACTION             the action just before frame FRAME (from 1) reads its input
//   on "EVENT" [every] [after N] ACTION
//                               the action N frames (default 1, at least 1) after the frame in which
//                               a transcript event (Transcript.h) starting with the words EVENT
//                               happened; once, or after every such event with "every"
//
// and an ACTION is one of
//
//   key NAME down|up|press      a key of the keyboard: the scan code's name without "DIK_" (RETURN,
//                               ESCAPE, SPACE, UP, A, F1, NUMPAD0, ...) or its number (0x1C)
//   pad N BUTTON down|up|press  a button of gamepad N (0 to 3): A B X Y START BACK UP DOWN LEFT RIGHT
//                               LB RB LTHUMB RTHUMB
//   mouse BUTTON down|up|press  a mouse button at the pointer's position: left right middle
//
// ("press": down, and up again 2 frames later, long enough for the game to see the press)
//   pointer X Y                 the pointer moves to (X, Y), in pixels of the game window
//   callback MOVIE NAME         the newest loaded Flash movie named MOVIE (e.g. MainMenu.swf) calls
//                               the game with NAME, as when its button is clicked
//   quit                        the game's window is closed
//   action ID CONTROLLER VALUE [for FRAMES]
//                               the game action ID (0x40574015, as the game reads it) answers VALUE
//                               (a decimal number) on controller CONTROLLER (0 to 3) in this frame and
//                               the FRAMES - 1 frames after it (default 1 frame, at most 1000000),
//                               through whoever answers game actions directly (the scripted run's
//                               held-actions mapper, the minigame driver)
//   motion CONTROLLER DX DY [for FRAMES]
//                               raw mouse motion of DX and DY per frame on the controller, the game
//                               actions 0x40014005 and 0x40014006, held likewise
//
// Several "on" entries of one EVENT text (without "every") take its occurrences in turn: the first
// entry the first occurrence, the next entry the next one, and so on. Entries for one frame run in the
// order of their lines; those an event triggers run after the
// frame's "at" entries. Keys and buttons stay down until an entry releases them. Names and words are
// case-insensitive, except MOVIE, NAME and EVENT. A malformed script is refused whole with the number
// of the first bad line.
//
//   # Confirm the start-up screens, then quit once the main menu is up.
//   at 30 key RETURN press
//   on "state loaded MainMenuState" after 60 quit

enum class InputScriptActionKind
{
    Key,
    PadButton,
    MouseButton,
    Pointer,
    Callback,
    Quit,
    GameAction,
    Motion,
};

// How long a "press" holds its key or button down.
inline constexpr std::int64_t INPUT_SCRIPT_PRESS_FRAMES = 2;

struct InputScriptAction
{
    InputScriptActionKind kind = InputScriptActionKind::Quit;
    bool down = false;         // Key, PadButton, MouseButton
    bool press = false;        // down now and up PRESS_FRAMES later
    std::uint32_t code = 0;    // Key: scan code; PadButton: button mask; MouseButton: 0 left, 1 right, 2 middle
    std::uint32_t device = 0;  // PadButton: the pad
    std::int32_t x = 0;        // Pointer
    std::int32_t y = 0;        // Pointer
    std::string movie;         // Callback
    std::string name;          // Callback
    float value = 0.0f;        // GameAction: the value; Motion: the motion along x
    float valueY = 0.0f;       // Motion: the motion along y
    std::int64_t frames = 1;   // GameAction, Motion: the frames the value is held
    std::string text;          // the action as written, for reports
};

enum class InputScriptTrigger
{
    Frame,
    Event,
};

struct InputScriptEntry
{
    std::int32_t line = 0;
    InputScriptTrigger trigger = InputScriptTrigger::Frame;
    std::int64_t frame = 0;    // Frame
    std::string event;         // Event: the words the event starts with
    bool every = false;        // Event
    std::int64_t after = 1;    // Event: frames after the event's frame
    InputScriptAction action;
};

struct InputScript
{
    std::optional<std::uint32_t> seed;
    std::optional<SYSTEMTIME> start;
    std::vector<InputScriptEntry> entries;
};

struct InputScriptError
{
    std::int32_t line = 0; // 0: the file itself
    std::string message;
};

// False (with the first error) when the text is not a well-formed script.
bool ReadInputScript(std::string_view text, InputScript& script, InputScriptError& error);
// The same for a file; a file that cannot be read is an error of line 0.
bool ReadInputScriptFile(const std::string& path, InputScript& script, InputScriptError& error);
// The script as text that ReadInputScript reads back to the same script (comments are not kept; the
// entries' line numbers become the written ones).
std::string FormatInputScript(const InputScript& script);
// "FILE:LINE: MESSAGE" (or "FILE: MESSAGE" for line 0).
std::string DescribeInputScriptError(const std::string& path, const InputScriptError& error);
// Whether the event starts with the words of the pattern (and ends or goes on with a space after them).
bool InputScriptEventMatches(std::string_view event, std::string_view pattern);
