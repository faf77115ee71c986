#pragma once

class SampleFolder;

// The in-game screens' data: the tutorial panel's movies ("DvdPc/Pc/Gui/hud/HudTutorial.swf" and its
// motion-controller variant) with its page table ("DvdPc/Common/MiniGames/IngameTutorials.csv", with each
// minigame's own pages, SampleGames.h), the
// pre-game tutorial screen ("DvdPc/Common/Gui/menu/Pregame.swf") with the pictures of one minigame
// ("DvdPc/Pc/Tutorials/"), the score screen ("DvdPc/Common/Gui/menu/Score.swf") and the show intro's
// stage layout ("DvdPc/Common/Utils/IntroScreen.xml"; its camera flight is one of the model data's).
bool WriteScreenData(const SampleFolder& folder);
