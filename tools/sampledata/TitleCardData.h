#pragma once

class SampleFolder;

// The title card's pictures and voices: the wording textures "Game01.tga" … "Game15.tga", "NextGame.tga",
// "Matchball.tga", "GameTie.tga", "GameIntro.tga" and "GameLogo.tga" in
// "DvdPc/Common/Gui/Titlecard/Textures/Text/", the cards' default textures in "…/Titlecard/Textures/", and short silent voice-overs GAMENR_01–15,
// GEN_1STGAME_01–15, GEN_GAMINTRO_01–21, MATCHGAME_01–06, FINALDEC_01–06 and GEN_GAMENAME_01–25 in
// "DvdPc/Common/MiniGames/Common/VoiceOvers/".
bool WriteTitleCardData(const SampleFolder& folder);
