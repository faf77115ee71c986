#include "tools/sampledata/StageEffectsData.h"

#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleImages.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
constexpr const char* kEnvironmentTextures = "DvdPc/Common/Environments/Common/Textures/";
constexpr const char* kCharacterTextures = "DvdPc/Common/Characters/Common/Textures/";
constexpr std::int32_t kStageEffectsDataEdge = 64;

// 1 at the centre line u = 0.5, falling to 0 at the distance.
float Falloff(float distance, float reach)
{
    return std::max(0.0f, 1.0f - distance / reach);
}

// White light whose alpha carries the shape.
Color32 Light(float alpha)
{
    return Color32(255, 255, 255, PictureByte(alpha));
}

// A narrow beam: bright along its middle, fading across and along it (v runs along the beam).
Color32 NarrowShaft(float u, float v)
{
    return Light(Falloff(std::abs(u - 0.5f), 0.25f) * (1.0f - v));
}

// A bundle of three parallel beams.
Color32 LightBundle(float u, float v)
{
    const float rays = 0.5f + 0.5f * std::cos(6.0f * 6.2831855f * u);
    return Light(rays * Falloff(std::abs(u - 0.5f), 0.5f) * (1.0f - v));
}

// A headlight's wide beam, brightest near the lamp.
Color32 CarLight(float u, float v)
{
    return Light(Falloff(std::abs(u - 0.5f), 0.5f) * (1.0f - v) * (1.0f - v));
}

float Radius(float u, float v)
{
    return std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f));
}

// A round glow.
Color32 Flare(float u, float v)
{
    return Light(Falloff(Radius(u, v), 0.5f));
}

// A dark disc with a soft rim, opaque in its colour (the shadow shader multiplies by it).
Color32 ShadowBlob(float u, float v)
{
    const std::uint8_t grey = PictureByte(1.0f - Falloff(Radius(u, v), 0.5f));
    return Color32(grey, grey, grey, 255);
}
} // namespace

bool WriteStageEffectsData(const SampleFolder& folder)
{
    const std::string environment = kEnvironmentTextures;
    return WriteTgaPicture(folder, environment + "LightShaft_diffa.tga", kStageEffectsDataEdge, kStageEffectsDataEdge, NarrowShaft) &&
           WriteTgaPicture(folder, environment + "LightBundle_diffa.tga", kStageEffectsDataEdge, kStageEffectsDataEdge, LightBundle) &&
           WriteTgaPicture(folder, environment + "LightCar_diffa.tga", kStageEffectsDataEdge, kStageEffectsDataEdge, CarLight) &&
           WriteTgaPicture(folder, environment + "LightFlare_diffa.tga", kStageEffectsDataEdge, kStageEffectsDataEdge, Flare) &&
           WriteTgaPicture(folder, std::string(kCharacterTextures) + "ShadowBlob_diff.tga", kStageEffectsDataEdge, kStageEffectsDataEdge, ShadowBlob);
}
