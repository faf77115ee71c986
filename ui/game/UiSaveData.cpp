/*
 * Hands out the installed save data or a shared base, and decides from a fixed table which
 * minigames are playable.
 */
#include "ui/game/UiSaveData.h"

#include <array>

namespace
{
constexpr std::int32_t kAlwaysAvailable = -1;
// The unlock item of every minigame, or kAlwaysAvailable.
constexpr std::array<std::int32_t, UiSaveData::MINIGAME_COUNT> kMiniGameUnlockItems = {
    -1, -1, 0, -1, 1, -1, -1, 2, -1, 3, -1, 4, -1, -1, -1, -1, -1, 5, -1, 6, -1, 7, 8, 9, -1,
};
} // namespace

UiSaveData& UiSaveData::Current()
{
    static UiSaveData defaults;
    UiSaveData* installed = GetInstance();
    return installed != nullptr ? *installed : defaults;
}

bool UiSaveData::IsMiniGameUnlocked(std::int32_t minigame) const
{
    if (minigame < 0 || minigame >= MINIGAME_COUNT)
        return false;
    const std::int32_t item = kMiniGameUnlockItems[static_cast<std::size_t>(minigame)];
    // Minigame 0 holds -1 and is free; minigame 4 holds 1, so item 1 of MINIGAME_CATEGORY must be
    // unlocked.
    return item == kAlwaysAvailable || IsUnlocked(MINIGAME_CATEGORY, item);
}
