#pragma once

#include "foundation/text/String.h"

#include <deque>

class SoundSampleData;
class UiCharacter;

// One voice-over the main menu asks to be spoken: the file, its sample once asked of the asset loader
// (with one reference, released by whoever drops the request), whether a later request must wait for it
// to end, and the character whose jaw moves while it plays (none for an off-stage voice).
struct MenuVoiceOver
{
    String path;
    SoundSampleData* sample = nullptr;
    bool playToEnd = false;
    UiCharacter* speaker = nullptr;
};

// The main-menu state's list of voice-overs ready to play, which the menu fills in order.
using MenuPlayQueue = std::deque<MenuVoiceOver>;
