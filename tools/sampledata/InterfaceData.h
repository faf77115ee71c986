#pragma once

class SampleFolder;

// The Flash movies of the interface, written with the movie tool's library (compressed): the shared
// fonts library the player loads at start-up, the message box and the mouse cursor (all in
// "DvdPc/Common/Gui/Misc/"), and the cursor's hot spots ("DvdPc/Common/MetaData/Cursor.xml").
bool WriteInterfaceData(const SampleFolder& folder);
