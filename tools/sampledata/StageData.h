#pragma once

#include <string>
#include <vector>

class SampleFolder;

// The studio stages and the audience: "MainStage" with its lights, reflections, effects, reverb,
// materials, audience settings, models (the five text walls among their materials), the three reflection
// variants and the side set "StageMinigame"; the small stage "Outdoor"; the audience definition with its
// locator, spectators, clips, crowd sounds and shared materials; the main stage's and the audience's
// default textures.
bool WriteStageData(const SampleFolder& folder);

// A locator model of the audience: seatsPerRow seats in each of the rows in each section ("NE", "NW",
// "S"), and the bone "Camera_Target", which is no seat.
std::string WriteAudienceLocatorModel(const std::vector<int>& rows, int seatsPerRow);
