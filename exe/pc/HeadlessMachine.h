#pragma once

#include "foundation/text/String.h"

#include <vector>

// The machine the program runs on without a screen or a player: the adapter's display modes, the
// launcher's user (see HeadlessLauncherUser.h), a fatal-error screen that waits for no key, the HUD
// movies' behaviours on the Flash player stand-in (SwfMovieBehaviours.h) and, with "--frames=N", a window
// that closes itself after N frames.
void SetUpHeadlessMachine(const std::vector<String>& arguments);
