// Reads arbitrary bytes as the settings file of an action minigame (the first byte picks the class, bit 0,
// and the platform section) and computes what the settings derive: the crossbow's disc plane, also after
// an editor refresh; the air-hockey table stepped with both mallets driven, whose velocities stay free of
// NaN from the settings' speed limits. Reading must neither crash nor reach outside its buffers.
#include "fuzz/FuzzCheck.h"
#include "fuzz/minigames/SettingsFuzzRead.h"
#include "minigames/action/airhockey/AirhockeyMiniGameInfo.h"
#include "minigames/action/airhockey/AirhockeyTable.h"
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGameInfo.h"

#include <cmath>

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
