#pragma once

#include "foundation/text/String.h"
#include "platform/windows/MessageBox.h"

#include <span>

// The machine the program runs on without a screen or a player: the adapter's display modes, the
// launcher's user (see HeadlessLauncherUser.h), a fatal-error screen that waits for no key, the HUD
// movies' behaviours on the Flash player stand-in (SwfMovieBehaviours.h) and, with "--frames=N", a window
// that closes itself after N frames.
void SetUpHeadlessMachine(std::span<const String> arguments);
// The stand-ins' records of what the program asked of them (the Direct3D, Flash and sound calls, the
// draws, the movies' variables at each script call, the values written, the sounds played and read) are
// for tests: nothing in the program reads them. Kept, they would slow the run down and fill memory up to
// their bounds; this stops them. (The movie behaviours' script calls and events go on.)
void StopStandInRecords();
// The program's way to its game on this machine: sets the machine up, stops the stand-ins' records and
// runs the launcher. IDOK when the game is to start; otherwise the program's exit code: the launcher's
// own, or COMMAND_LINE_REFUSED after a line on standard error naming a "--display-mode=" it does not
// list.
int LaunchOnHeadlessMachine(std::span<const String> arguments);
