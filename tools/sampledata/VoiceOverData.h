#pragma once

class SampleFolder;

// The voice-overs: the settings "DvdPc/Common/MetaData/VoiceApparatus.xml", the minigames' voice-over
// table "DvdPc/Common/MiniGames/Common/General.csv" (which the menus read for the player names too) and
// its recordings as WAVE files of silence in "DvdPc/Common/MiniGames/Common/VoiceOvers/", the player
// lines in one folder per player character, and the main menu's lines: 24 greetings ("GEN_STARTUP_01.wav"
// on) and the team and character selection's numbered lines.
bool WriteVoiceOverData(const SampleFolder& folder);
