#pragma once

class SampleFolder;

// The end-of-show screen's data: the confetti's scrap and noise pictures in "DvdPc/Common/Credits" and
// its flare star in "DvdPc/Common/Effects/Textures".
bool WriteCreditsData(const SampleFolder& folder);
