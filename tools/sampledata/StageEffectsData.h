#pragma once

class SampleFolder;

// The textures of the stage effects: the light-shaft, light-bundle, car-light and flare textures in
// "DvdPc/Common/Environments/Common/Textures" and the blob shadow of characters and props in
// "DvdPc/Common/Characters/Common/Textures".
bool WriteStageEffectsData(const SampleFolder& folder);
