#pragma once

class TextScreen;

// The fatal-error screen: once the engine has started, fatal errors are shown in the game window
// as a blue text screen with the message and the call stack of the failing thread. Hold left
// Ctrl+Alt+Shift and press B to end, O to see the message box as well, the cursor keys to turn pages
// and scroll.

// Called at the end of the engine's start-up: takes the screen and makes FatalErrorScreenCallback the
// fatal-error callback, remembering the previous one. A second call does nothing. False when the
// screen was already taken.
bool InstallFatalErrorScreen();

// Shows the screen until a key ends it, then exits with 226. A run without a window or one without a
// keyboard cannot wait for keys: the message and call stack go to standard error and the process exits
// with 226 without showing the screen.
[[noreturn]] void FatalErrorScreenCallback(const char* text);

// Whether anyone can press the screen's keys; a program that runs without a keyboard says no.
void SetFatalErrorKeyboardPresent(bool present);

TextScreen& GetFatalErrorScreen();
