#pragma once

class SampleFolder;

// The air-hockey game's folder "[PP]/Common/MiniGames/AirhockeyMiniGame": its description, settings (the
// pc's section with "Instant Braking"), camera shots, puck material, mallet and puck models, the pointer
// arrow's texture and the voice-over table "AirHockey.csv"; and its sounds.
bool WriteAirhockeyData(const SampleFolder& folder);
