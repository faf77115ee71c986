#pragma once

#include <string>

class SampleFolder;

// The title card's wording textures in "DvdPc/Common/Gui/Titlecard/Textures/Text/": a small picture of
// the given file name ("Game01.tga", "<Class>.tga").
bool WriteTitleCardWording(const SampleFolder& folder, const std::string& name);
// The title of every minigame the data describes (a folder of "DvdPc/Common/MiniGames" with an Info.xml),
// "<Class>.tga" beside the wordings (the air hockey's "AirHockeyMiniGame.tga"); written after the games'
// folders.
bool WriteMiniGameTitles(const SampleFolder& folder);
