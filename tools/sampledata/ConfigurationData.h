#pragma once

class SampleFolder;

// The configuration the start-up reads: the engine configuration ("DvdPc/Common/Config/Engine.xml",
// the text the application hands the engine for the default display mode 1280 x 720 at 60 Hz) and
// the game settings ("DvdPc/Common/Config/Settings.xml", which the program reads: no seed, so the time of
// day or an input script's seed draws; tablet off; the title cards and tutorial screens shown; two cheat
// entries).
bool WriteConfigurationData(const SampleFolder& folder);
