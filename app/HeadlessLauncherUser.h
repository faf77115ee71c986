#pragma once

#include "foundation/text/String.h"
#include "platform/windows/Dialog.h"

#include <string>
#include <span>

// The launcher's user in a run without a screen. With the argument "--display-mode=WIDTHxHEIGHTxRATE"
// (a rate of 0 takes the first rate listed for the size) it selects the listed mode of that size, as a
// player reading the list would; a mode that is not listed is refused: it presses "Beenden" and leaves in
// refusal the line that names the option and the listed modes (refusal stays empty otherwise; it must
// outlive the user). With nothing selected it takes the first listed mode. Then it presses OK, or
// "Beenden" when OK is still disabled (an empty list).
DialogUser MakeHeadlessLauncherUser(std::span<const String> arguments, std::string& refusal);
