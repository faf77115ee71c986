#pragma once

class SampleFolder;

// The crossbow game's folder "[PP]/Common/MiniGames/ArmbrustschiessenMiniGame": its description, its
// settings (a disc at (30, 2.5, 0) facing the shooter along -x), its five scenes, its voice-over table
// "VoiceOvers/ArmbrustSchiessen.csv" with short silent recordings, an empty materials cast, the three
// bullet-hole textures, the close-up frame "[PP]/Common/Gui/Viewport/frame_diffa.tga", the bolt model
// "arrow.gr2", both crossbow props ("[CHARP]/Props/Crossbow1stPerson/crossbow1stPerson.gr2" and the
// third-person one) with the bolt's bone 1 and their clips, and the players' crossbow clips in
// "[CHARP]/Animation/Tamo/Crossbow/", and the game's three sound effects (silent) in
// "[PP]/Common/Audio/Sfx/Minigames/ArmbrustschiessenMiniGame/".
bool WriteArmbrustschiessenData(const SampleFolder& folder);
