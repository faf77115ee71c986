// Reads arbitrary bytes as the settings file of an action minigame (the first byte picks the class, bits 0
// and 1, and the platform section) and computes what the settings derive: the crossbow's disc plane, also
// after an editor refresh; the air-hockey table stepped with both mallets driven, whose velocities stay
// free of NaN from the settings' speed limits; the slingshot's table plane, point areas and the computer's
// and a human's band placement, which end whatever the table. Reading must neither crash nor reach
// outside its buffers.
#include "fuzz/FuzzCheck.h"
#include "fuzz/minigames/SettingsFuzzRead.h"
#include "minigames/action/airhockey/AirhockeyMiniGameInfo.h"
#include "minigames/action/airhockey/AirhockeyTable.h"
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGameInfo.h"
#include "minigames/action/flitschen/FlitschenMiniGameInfo.h"
#include "minigames/action/flitschen/FlitschenShooting.h"
#include "foundation/core/RandomGenerator.h"

#include <cmath>
#include <vector>

namespace
{
void FuzzAirhockey(const std::uint8_t* data, std::size_t size)
{
    AirhockeyMiniGameInfo airhockey;
    settingsfuzz::Read(data, size, airhockey);
    airhockey.TakeChanged();
    AirhockeyTable table(airhockey, nullptr);
    table.SetComputerMallet(true, data[0] >> 6);
    table.PlaceForServe(1);
    for (std::int32_t step = 0; step < 8; ++step)
    {
        for (std::int32_t direction = 0; direction < 4; ++direction)
        {
            table.AccelerateMallet(0, direction, 1.0f / 60.0f, 1.0f);
            table.AccelerateMallet(1, direction, 1.0f / 60.0f, 0.5f);
        }
        // No speed limit, not even 0, less or NaN, turns a finite velocity into NaN.
        const Vector2 start(3.0f, -2.0f);
        table.GetBody(0).velocity = start;
        table.AccelerateMallet(0, step & 3, 1.0f / 60.0f, 1.0f);
        const Vector2 driven = table.GetBody(0).velocity;
        if (std::isfinite(airhockey.malletAccelerationIntercept) && std::isfinite(airhockey.malletAccelerationSlope) &&
            std::isfinite(airhockey.malletDecelerationIntercept) && std::isfinite(airhockey.malletDecelerationSlope) &&
            std::isfinite(airhockey.malletInstantVelocity))
            FuzzCheck(!std::isnan(driven.x) && !std::isnan(driven.y));
        table.SteerComputerMallet(1.0f / 60.0f);
        table.Step(1.0f / 60.0f);
    }
}

void FuzzFlitschen(const std::uint8_t* data, std::size_t size)
{
    FlitschenMiniGameInfo sling;
    settingsfuzz::Read(data, size, sling);
    sling.EditorRefresh();
    std::vector<Vector3> ring;
    for (std::int32_t bone = 0; bone < 6; ++bone)
        ring.emplace_back(0.3f * static_cast<float>(bone % 3) - 0.3f, 0.0f, bone < 3 ? 0.2f : -0.2f);
    const FlitschenShooting::EndPoses poses{ring, ring, {}};
    RandomGeneratorStd random;
    random.SetSeed(data[0]);
    const Vector3 shooter(-2.0f, 0.0f, 0.0f);
    for (std::int32_t wanted = 0; wanted < FlitschenMiniGameInfo::AREAS; ++wanted)
    {
        const FlitschenShooting::BandLayout band = FlitschenShooting::LayComputerBand(sling, random, wanted, poses, shooter);
        FuzzCheck(band.score >= 0 && band.score <= 3 && band.variant >= 1 && band.variant <= 3);
        const std::int32_t area = FlitschenShooting::TableArea(sling, band.position);
        FuzzCheck(area >= 0 && area <= 3);
    }
    std::int32_t sideMiss = 0;
    const Vector3 landing = FlitschenShooting::HumanLandingPoint(sling, shooter, sling.GetTargetCenterPosition(), 0.5f, sideMiss);
    const FlitschenShooting::BandLayout human = FlitschenShooting::LayHumanBand(sling, random, landing, poses, shooter);
    FuzzCheck(human.score >= 0 && human.score <= 3 && sideMiss >= 0 && sideMiss <= 2);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > kFuzzInputLimit)
        return 0;
    if ((data[0] & 1) != 0)
    {
        FuzzAirhockey(data, size);
        return 0;
    }
    if ((data[0] & 2) != 0)
    {
        FuzzFlitschen(data, size);
        return 0;
    }
    ArmbrustschiessenMiniGameInfo crossbow;
    settingsfuzz::Read(data, size, crossbow);
    crossbow.EditorRefresh();
    crossbow.UpdateDiscPlane();
    // Points that span a plane well inside the float range give a unit normal.
    const Vector3& center = crossbow.GetTargetCenter().GetPosition();
    const Vector3 a = crossbow.GetDiscPoint1().GetPosition() - center;
    const Vector3 b = crossbow.GetDiscPoint2().GetPosition() - center;
    const float spanned = a.Cross(b).Length();
    if (std::isfinite(spanned) && spanned > 1e-10f && spanned < 1e10f)
        FuzzCheck(std::fabs(crossbow.GetDiscNormal().Length() - 1.0f) < 1e-3f);
    return 0;
}
