#pragma once

#include "foundation/text/String.h"
#include "platform/windows/Dialog.h"

#include <vector>

// The launcher's user in a run without a screen. With the argument "--display-mode=WIDTHxHEIGHTxRATE"
// (a rate of 0 takes the first rate listed for the size) it selects the listed mode of that size, as a
// player reading the list would; a mode that is not listed is refused: it names the option and the
// listed modes on standard error and presses "Beenden", so that the program ends with IDCANCEL, the
// command line's refusal status. With nothing selected it takes the first listed mode. Then it presses
// OK, or "Beenden" when OK is still disabled (an empty list).
DialogUser MakeHeadlessLauncherUser(const std::vector<String>& arguments);
