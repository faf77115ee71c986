// Reads arbitrary bytes as the settings file of an action minigame (the first byte picks the class and
// the platform section) and computes what the settings derive: the crossbow's disc plane, also after an
// editor refresh; the button-mashing host count drawn and the progress marks derived from its means.
// Reading must neither crash nor reach outside its buffers.
#include "fuzz/FuzzCheck.h"
#include "fuzz/minigames/SettingsFuzzRead.h"
#include "foundation/core/RandomGenerator.h"
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGameInfo.h"
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenMiniGameInfo.h"
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenRules.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > kFuzzInputLimit)
        return 0;
    if ((data[0] & 1) != 0)
    {
        KnoepfchenDrueckenMiniGameInfo mashing;
        settingsfuzz::Read(data, size, mashing);
        g_randomGenerator->SetSeed(data[0]);
        for (int difficulty = 0; difficulty < KnoepfchenDrueckenMiniGameInfo::DIFFICULTIES; ++difficulty)
        {
            const float mean = mashing.hostCountMean[difficulty];
            KnoepfchenDrueckenRules::DrawHostCount(*g_randomGenerator, mean, mashing.hostCountMaxDeviation[difficulty]);
            KnoepfchenDrueckenRules::ProgressMarks marks;
            marks.Update(static_cast<std::int32_t>(size), mean, 1.0f);
            const float movement = marks.Movement(2.0f);
            FuzzCheck(movement >= 0.0f && movement <= 1.0f);
        }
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
