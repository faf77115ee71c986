#pragma once

class SampleFolder;

// The end-of-show screen's data: the credits table, the placements and the confetti's scrap and noise
// pictures in "DvdPc/Common/Credits", the credits movie in "DvdPc/Common/Gui/menu" and the confetti's
// flare star in "DvdPc/Common/Effects/Textures".
bool WriteCreditsData(const SampleFolder& folder);
