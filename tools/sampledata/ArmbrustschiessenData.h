#pragma once

class SampleFolder;

// The crossbow game's folder "[PP]/Common/MiniGames/ArmbrustschiessenMiniGame": its description, its
// settings (a disc at (30, 2.5, 0) facing the shooter along -x), its five scenes, its voice-over table
// "VoiceOvers/ArmbrustSchiessen.csv" with short silent recordings, an empty materials cast, the three
// bullet-hole textures and the close-up frame "[PP]/Common/Gui/Viewport/frame_diffa.tga".
bool WriteArmbrustschiessenData(const SampleFolder& folder);
