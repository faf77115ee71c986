#pragma once

class SampleFolder;

// The sounds and music the application registers and loads at start-up, as WAVE files of silence:
// the GUI sounds in "DvdPc/Common/Audio/Sfx/Gui/" (some as numbered variants "_01", "_02", ...), the map
// quiz's two pin sounds, and the music table "DvdPc/Common/Audio/Music/Music.csv" with its tracks.
bool WriteAudioData(const SampleFolder& folder);
