// Reads arbitrary bytes as the settings file of an action minigame (the first byte picks the class and
// the platform section) and computes what the settings derive: the crossbow's disc plane, also after an
// editor refresh; with bit 0 of the first byte set, the air-hockey table stepped with both mallets
// driven, whose velocities stay free of NaN from the settings' speed limits; with bit 1 set, the
// tree-felling game's: with bit 2 its settings, from which the row of trees and the swing gesture's
// thresholds (at least 1) are derived, else its wood-chip tunables, after which the chips emit, fly and
// draw (a spawn rate that is no positive number emits none); with bit 3 set (bits 0 and 1 clear), the
// button-mashing host count drawn and the progress marks derived from its means; with bit 4 set, the
// tire-rolling cone, the aim's offsets, a launch and the box checks along it. Reading must neither crash
// nor reach outside its buffers.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzRenderDevice.h"
#include "fuzz/minigames/SettingsFuzzRead.h"
#include "minigames/action/airhockey/AirhockeyMiniGameInfo.h"
#include "minigames/action/airhockey/AirhockeyTable.h"
#include "foundation/core/RandomGenerator.h"
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGameInfo.h"
#include "minigames/action/autoreifen/AutoreifenMiniGameInfo.h"
#include "minigames/action/autoreifen/AutoreifenRules.h"
#include "minigames/action/baeumefaellen/BaeumeFaellenMiniGameInfo.h"
#include "minigames/action/baeumefaellen/WoodChipParticleSystem.h"
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenMiniGameInfo.h"
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenRules.h"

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

// The bytes after the first as the chips' cast file, read as the game reads it.
void FuzzWoodChips(const std::uint8_t* data, std::size_t size)
{
    static FuzzRenderDevice device(16);
    static FuzzInputFile file("wood_chips", ".xml");
    SetFatalErrorCallback(settingsfuzz::ThrowFatalData);
    WoodChipParticleSystem chips;
    chips.Load();
    auto* casts = new CastManager();
    CastManager::SetInstance(casts);
    Cast* cast = casts->GetOrCreateCast("Props/BaeumeFaellenMiniGame/ParticleSystem", 1);
    cast->SetFileName(String(file.Write(data + 1, size - 1).c_str()));
    cast->CreateMember(&chips, 1);
    try
    {
        casts->LoadCast("Props/BaeumeFaellenMiniGame/ParticleSystem");
    }
    catch (const settingsfuzz::FatalData&)
    {
    }
    casts->RemoveCast(cast);
    delete casts;
    CastManager::SetInstance(nullptr);
    chips.Update(1.0f);
    chips.Emit(20);
    if (!std::isfinite(chips.spawnRate) || chips.spawnRate <= 0.0f)
        FuzzCheck(chips.CountLiving() == 0);
    for (std::int32_t frame = 0; frame < 4; ++frame)
        chips.Update(1.0f / 60.0f);
    chips.Render();
}

void FuzzTreeSettings(const std::uint8_t* data, std::size_t size)
{
    BaeumeFaellenMiniGameInfo tree;
    settingsfuzz::Read(data, size, tree);
    for (std::int32_t index = 0; index < BaeumeFaellenMiniGameInfo::TREE_COUNT; ++index)
        tree.GetTreePosition(index);
    tree.GetTreeRotation();
    FuzzCheck(tree.GetGestureStartThreshold() >= 1 && tree.GetGestureSustainThreshold() >= 1);
}

void FuzzButtonMashing(const std::uint8_t* data, std::size_t size)
{
    KnoepfchenDrueckenMiniGameInfo mashing;
    settingsfuzz::Read(data, size, mashing);
    g_randomGenerator->SetSeed(data[0]);
    for (int difficulty = 0; difficulty < KnoepfchenDrueckenMiniGameInfo::DIFFICULTIES; ++difficulty)
    {
        const float mean = mashing.hostCountMean[difficulty];
        const std::int32_t count =
            KnoepfchenDrueckenRules::DrawHostCount(*g_randomGenerator, mean, mashing.hostCountMaxDeviation[difficulty]);
        FuzzCheck(count >= 0 && count <= KnoepfchenDrueckenRules::MAX_HOST_COUNT);
        KnoepfchenDrueckenRules::ProgressMarks marks;
        marks.Update(static_cast<std::int32_t>(size), mean, 1.0f);
        const float movement = marks.Movement(2.0f);
        FuzzCheck(movement >= 0.0f && movement <= 1.0f);
    }
}

void FuzzTireRolling(const std::uint8_t* data, std::size_t size)
{
    AutoreifenMiniGameInfo tire;
    settingsfuzz::Read(data, size, tire);
    const AutoreifenRules::Gap gap = AutoreifenRules::GapOf(tire, 1.0f);
    for (int difficulty = 0; difficulty < AutoreifenMiniGameInfo::DIFFICULTIES; ++difficulty)
    {
        const float low = tire.GetConeMinimum(difficulty);
        const float high = tire.GetConeMaximum(difficulty);
        for (const float aim : {0.0f, low, 0.5f, high, 1.0f})
            AutoreifenRules::OffsetOfAim(aim, low, high, gap);
        const Vector3 target = tire.leftBoxPosition + (tire.rightBoxPosition - tire.leftBoxPosition) * 0.5f;
        AutoreifenRules::Motion motion;
        motion.velocity = AutoreifenRules::LaunchVelocity(Vector3(0.0f, 0.0f, 0.0f), target, 0.0f,
                                                          tire.GetLaunchSpeed(tire.firstMarkerPosition[difficulty]));
        motion.spin = tire.angularVelocity;
        for (int step = 0; step < 8; ++step)
        {
            AutoreifenRules::StepTire(motion, 1.0f / 60.0f);
            AutoreifenRules::HeadingOf(motion.velocity);
            AutoreifenRules::CheckTire(tire, motion, 0.5f);
        }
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
    if ((data[0] & 2) != 0)
    {
        if ((data[0] & 4) != 0)
            FuzzTreeSettings(data, size);
        else
            FuzzWoodChips(data, size);
        return 0;
    }
    if ((data[0] & 8) != 0)
    {
        FuzzButtonMashing(data, size);
        return 0;
    }
    if ((data[0] & 16) != 0)
    {
        FuzzTireRolling(data, size);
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
