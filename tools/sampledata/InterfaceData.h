#pragma once

class SampleFolder;

// The Flash movies of the interface, written with the movie tool's library (compressed): the shared
// fonts library the player loads at start-up, the message box and the mouse cursor (all in
// "DvdPc/Common/Gui/Misc/"), the cursor's hot spots ("DvdPc/Common/MetaData/Cursor.xml") and the eight
// main-menu screens ("DvdPc/Common/Gui/menu/Profile.swf" to "Options.swf") with the main-menu state's
// cast file ("Menus/MainMenuState.xml" beside the data folder, a cast without members).
bool WriteInterfaceData(const SampleFolder& folder);
