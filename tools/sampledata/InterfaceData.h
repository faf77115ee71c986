#pragma once

class SampleFolder;

// The Flash movies of the interface, written with the movie tool's library: so far the shared fonts
// library the player loads at start-up ("DvdPc/Common/Gui/Misc/Fonts.swf", compressed).
bool WriteInterfaceData(const SampleFolder& folder);
