#include "gameflow/gameend/GameEndInfo.h"

#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHints.h"
#include "scene/lights/LightManager.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr std::int32_t kGameEndInfoStatic = 1;
constexpr std::size_t kGameEndInfoNameSize = 64;
constexpr std::uint8_t kHintIndex = 0;

// The editor's description of the field serialized next.
void Describe(Serializer& serializer, const char* tooltip)
{
    SerializerHintToolTip hint{String(tooltip)};
    PassHint(serializer, hint, kHintIndex);
}
} // namespace

GameEndInfo::GameEndInfo() : Object(String(DATA_SET)) {}

GameEndInfo* GameEndInfo::Load()
{
    auto* info = new GameEndInfo();
    CastManager* manager = CastManager::GetInstance();
    Cast* cast = manager->GetOrCreateCast(DATA_SET, kGameEndInfoStatic);
    cast->SetFileName(DATA_SET_FILE);
    cast->CreateMember(info, kGameEndInfoStatic);
    manager->LoadCast(String(DATA_SET));
    return info;
}

void GameEndInfo::Unload(GameEndInfo*& info)
{
    CastManager::GetInstance()->RemoveCast(String(DATA_SET));
    delete info;
    info = nullptr;
}

void GameEndInfo::Serialize(Serializer& serializer)
{
    char name[kGameEndInfoNameSize];
    for (std::int32_t c = 1; c <= CHARACTER_COUNT; ++c)
    {
        const auto index = static_cast<std::size_t>(c - 1);
        std::snprintf(name, sizeof(name), "%d. character", c);
        Describe(serializer, name);
        std::snprintf(name, sizeof(name), "Character %d Position", c);
        serializer.Serialize(name, characterPosition[index]);
        std::snprintf(name, sizeof(name), "Character %d Rotation", c);
        serializer.Serialize(name, characterRotation[index]);
    }
    Describe(serializer, "Host character");
    serializer.Serialize("Host Character Position", hostPosition);
    serializer.Serialize("Host Character Rotation", hostRotation);
    Describe(serializer, "Tamo character");
    serializer.Serialize("Tamo Character Position", tamoPosition);
    serializer.Serialize("Tamo Character Rotation", tamoRotation);
    for (std::int32_t i = 0; i < SUITCASE_COUNT; ++i)
    {
        const auto index = static_cast<std::size_t>(i);
        Describe(serializer, "Suitcase");
        std::snprintf(name, sizeof(name), "Suitcase%d Position", i);
        serializer.Serialize(name, suitcasePosition[index]);
        std::snprintf(name, sizeof(name), "Suitcase%d Rotation", i);
        serializer.Serialize(name, suitcaseRotation[index]);
    }
    serializer.BeginSection("Logo settings");
    serializer.Serialize("Scale logos", scaleLogos);
    serializer.Serialize("Frame logo X", frameLogoX);
    serializer.Serialize("Frame logo Y", frameLogoY);
    serializer.EndSection();
    serializer.BeginSection("Credits settings");
    serializer.Serialize("Feed time step", feedTimeStep);
    serializer.EndSection();
    serializer.BeginSection("Camera settings");
    SerializerHintFilename animationFile = ContentFileHint(String());
    PassHint(serializer, animationFile, kHintIndex);
    serializer.Serialize("Camera animation", cameraAnimation);
    serializer.EndSection();
    Describe(serializer, "Time to scroll one page of credits");
    serializer.Serialize("ScrollTime", scrollTime);
    // A page time of 0 (or less, or not a number) would stop the credits with a division by zero: such a
    // time is replaced by a tenth of a second per page.
    if (!(scrollTime > 0.0f))
        scrollTime = FALLBACK_SCROLL_TIME;
    Describe(serializer, "Name of the light setup used for credits");
    if (serializer.Serialize("Light Setup", lightSetup))
    {
        // Without a light manager no setup has that name, and activating an unknown name changes nothing;
        // making a manager here only for that would leave an empty one behind that nothing releases.
        if (LightManager* lights = LightManager::FindInstance())
            lights->SetActiveSetup(lightSetup);
    }
    changed = true;
}
