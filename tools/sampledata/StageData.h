#pragma once

class SampleFolder;

// The studio stages and the audience: "MainStage" with its lights, reflections, effects, reverb,
// materials, audience settings, models (the five text walls among their materials), the three reflection
// variants and the side set "StageMinigame"; the small stage "Outdoor"; the audience definition with its
// locator, spectators, clips, crowd sounds and shared materials.
bool WriteStageData(const SampleFolder& folder);
