#pragma once

class SampleFolder;

// The pictures of the loading screen and the menu background, and the main menu's stage layout: the
// logo ("DvdPc/Common/Gui/LoadingScreen/ZMK3Logo.tga") and the ring ("LoadingRing.png", written with
// libpng), the background's layers and streak textures in "DvdPc/Common/Gui/Background/", and
// "DvdPc/Common/Utils/MainMenuInfo.xml" with the seven character places and the selection light.
bool WriteLoadingScreenData(const SampleFolder& folder);
