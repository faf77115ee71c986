#pragma once

class SampleFolder;

// The engine configuration ("DvdPc/Common/Config/Engine.xml"): the text the application hands the
// engine for the default display mode 1280 x 720 at 60 Hz. It is the program's only settings document;
// a run's own settings come with "--settings=FILE".
bool WriteConfigurationData(const SampleFolder& folder);
