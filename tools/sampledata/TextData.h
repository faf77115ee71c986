#pragma once

class SampleFolder;

// The German text sheet the application loads during start-up ("DvdPc/Common/Text/german.csv"): the
// controller messages of the game-state popups (ids 0, 20220, 20230, 20310) and the alternative cancel
// label (61010), the menus' and the minigames' shared texts, then each minigame's own rows
// (SampleGames.h).
bool WriteTextData(const SampleFolder& folder);
