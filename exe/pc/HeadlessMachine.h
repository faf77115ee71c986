#pragma once

#include "foundation/text/String.h"

#include <string>
#include <vector>

// The machine the program runs on without a screen or a player: the adapter's display modes, the
// launcher's user (see HeadlessLauncherUser.h), a fatal-error screen that waits for no key, the HUD
// movies' behaviours on the Flash player stand-in (SwfMovieBehaviours.h) and, with "--frames=N", a window
// that closes itself after N frames.
void SetUpHeadlessMachine(const std::vector<String>& arguments);
// Once the launcher has run: the line naming a "--display-mode=" it does not list, which it refused;
// empty when it took the mode or none was asked for.
const std::string& GetLauncherRefusal();
