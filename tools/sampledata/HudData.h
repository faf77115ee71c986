#pragma once

class SampleFolder;

// The HUD widgets' Flash movies ("DvdPc/Common/Gui/hud/"), written with the movie tool's library: one
// strict movie per widget movie, declaring exactly the variables, arrays, objects, root functions and
// methods its widget uses, so that a name the widget misspells fails in the player.
bool WriteHudData(const SampleFolder& folder);
