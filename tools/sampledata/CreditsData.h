#pragma once

#include <string>

class SampleFolder;

// The credits table "Credits_PC.csv": ten entries, headlines in row 0 and bodies in row 1.
std::string CreditsTable();
// The end screen's placements "GameEndInfo.xml" as a cast file.
std::string GameEndInfoXml();

// The end-of-show screen's data: the credits table, the placements and the confetti's scrap and noise
// pictures in "DvdPc/Common/Credits", the credits movie in "DvdPc/Common/Gui/menu" and the confetti's
// flare star in "DvdPc/Common/Effects/Textures".
bool WriteCreditsData(const SampleFolder& folder);
