// Reads arbitrary bytes as the settings file of an action minigame (the first byte picks the class and
// the platform section) and computes what the settings derive: the crossbow's disc plane, also after an
// editor refresh. With bit 1 of the first byte set the bytes are the tree-felling game's: with bit 2 its
// settings, from which the row of trees and the swing gesture's thresholds (at least 1) are derived,
// else its wood-chip tunables, after which the chips emit, fly and draw (a spawn rate that is no
// positive number emits none). Reading must neither crash nor reach outside its buffers.
#include "fuzz/FuzzCheck.h"
#include "fuzz/minigames/SettingsFuzzRead.h"
#include "fuzz/FuzzRenderDevice.h"
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGameInfo.h"
#include "minigames/action/baeumefaellen/BaeumeFaellenMiniGameInfo.h"
#include "minigames/action/baeumefaellen/WoodChipParticleSystem.h"

#include <cmath>

namespace
{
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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > kFuzzInputLimit)
        return 0;
    if ((data[0] & 2) != 0)
    {
        if ((data[0] & 4) != 0)
            FuzzTreeSettings(data, size);
        else
            FuzzWoodChips(data, size);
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
