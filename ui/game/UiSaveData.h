#pragma once

#include "foundation/core/Singleton.h"

#include <cstdint>

// What the menus need of the save data and its save routine, which are built on top of the interface:
// the active profile's settings pushed into the sound channels and the minigames, the unlockables it
// has bought, and saving. The game installs its implementation (SetInstance); until then, and in
// programs without save data, this base answers as without an active profile: nothing is applied,
// nothing is unlocked, the save routine is idle and saves nothing.
//
//   UiSaveData& save = UiSaveData::Current();
//   if (save.IsSaveIdle()) save.SaveCurrent(); else wait();
class UiSaveData : public Singleton<UiSaveData, 4, 1>
{
public:
    // The unlockables' category of the host's outfits (items 0 to 2).
    static constexpr std::int32_t HOST_OUTFIT_CATEGORY = 1;

    virtual ~UiSaveData() = default;

    // The installed implementation, or the base.
    static UiSaveData& Current();

    // The active profile's volumes into the sound channels, its difficulty and view into the minigames.
    virtual void ApplySoundSettings() {}
    virtual void ApplyGameSettings() {}

    // The active profile's unlockables: whether the host can be played ("isTamoUnlocked"), and an item of
    // a category.
    virtual bool IsTamoUnlocked() const { return false; }
    virtual bool IsUnlocked(std::int32_t /*category*/, std::int32_t /*item*/) const { return false; }

    // The save routine: idle when no save runs on its thread; SaveCurrent starts writing the save data
    // now, RequestSave marks it to be written by the next save.
    virtual bool IsSaveIdle() const { return true; }
    virtual void SaveCurrent() {}
    virtual void RequestSave() {}
};
