#pragma once

class SampleFolder;

// The configuration the start-up reads: the engine configuration ("DvdPc/Common/Config/Engine.xml",
// the text the application hands the engine for the default display mode 1280 x 720 at 60 Hz) and
// the game settings ("DvdPc/Common/Config/Settings.xml": fixed random seed, tablet off, title cards
// skipped, two cheat entries).
bool WriteConfigurationData(const SampleFolder& folder);
