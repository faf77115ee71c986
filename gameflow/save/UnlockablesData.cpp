/*
 * Keeps what a profile has unlocked as one flag per shop item, and answers questions about
 * minigames and outfit variations by mapping them to such an item. Reset, which the constructor
 * runs too, clears the flags and rebuilds the variation records from the character list of
 * UiGameWorld. Serialize passes the flags through sections whose names are built from the same
 * indexes.
 */
#include "gameflow/save/UnlockablesData.h"

#include "data/serialization/Serializer.h"
#include "foundation/core/CriticalSection.h"
#include "gameflow/save/SaveLock.h"
#include "ui/game/UiGameWorld.h"

#include <cstdio>

namespace
{
// The outfit numbers that Reset deals out are item indexes in this category.
constexpr std::int32_t kOutfitCategory = 1;
constexpr std::int32_t kMiniGameCategory = 0;
// Contestants before this list position get their first variation free; from it on both are bought.
constexpr std::int32_t kFirstPaidOutfitIndex = 4;
// The category-0 item of every minigame Id, or ALWAYS_AVAILABLE.
constexpr std::array<std::int32_t, UnlockablesData::MINIGAME_ID_COUNT> kMiniGameItems = {
    -1, -1, 0, -1, 1, -1, -1, 2, -1, 3, -1, 4, -1, -1, -1, -1, -1, 5, -1, 6, -1, 7, 8, 9, -1,
};

// Made at its first use, not by a static initialiser: C++ leaves open the order in which files' statics
// are made, and a unlock record made by another file's static initialiser would otherwise enter a lock not
// yet built; the first use itself is thread-safe.
CriticalSection& UnlockablesDataLock()
{
    static CriticalSection lock;
    return lock;
}
} // namespace

bool UnlockablesData::IsItem(std::int32_t category, std::int32_t item)
{
    return UnlockablesInfo::IsItem(category, item);
}

void UnlockablesData::Unlock(std::int32_t category, std::int32_t item)
{
    // The cast to size_t would turn -1 into a huge index, so the range test has to come before the
    // array access.
    if (IsItem(category, item))
        m_items[static_cast<std::size_t>(category)][static_cast<std::size_t>(item)] = true;
}

bool UnlockablesData::IsUnlocked(std::int32_t category, std::int32_t item) const
{
    return IsItem(category, item) && m_items[static_cast<std::size_t>(category)][static_cast<std::size_t>(item)];
}

bool UnlockablesData::AreAllUnlocked() const
{
    // Stops at the first locked item; neither the variation records nor the Tamo flag count here.
    for (std::int32_t category = 0; category < UnlockablesInfo::CATEGORY_COUNT; ++category)
        for (std::int32_t item = 0; item < UnlockablesInfo::GetItemCount(category); ++item)
            if (!IsUnlocked(category, item))
                return false;
    return true;
}

bool UnlockablesData::IsTextureVariationUnlocked(const String& characterId, std::int32_t variation) const
{
    // A variation without a record falls through to the final return: variation 0 of an ordinary
    // contestant is therefore available, and so is any variation of the presenter, for whom Reset
    // makes no records.
    for (const TextureVariation& record : m_textureVariations)
    {
        if (record.characterId == characterId && record.variation == variation)
            return record.unlockItem == ALWAYS_AVAILABLE || IsUnlocked(kOutfitCategory, record.unlockItem);
    }
    return true;
}

bool UnlockablesData::IsMiniGameUnlocked(std::int32_t miniGameId) const
{
    if (miniGameId < 0 || miniGameId >= MINIGAME_ID_COUNT)
        return false;
    // Minigame 7 maps to item 2, minigame 0 to ALWAYS_AVAILABLE. That value has to be tested
    // before IsUnlocked, since -1 is no item and would read as locked.
    const std::int32_t item = kMiniGameItems[static_cast<std::size_t>(miniGameId)];
    return item == ALWAYS_AVAILABLE || IsUnlocked(kMiniGameCategory, item);
}

void UnlockablesData::Reset()
{
    m_tamoUnlocked = false;
    for (auto& category : m_items)
        category.fill(false);
    m_textureVariations.clear();
    const auto& ids = UiGameWorld::GetCharacterIdList();
    const String presenter = UiGameWorld::GetMarvikCharacterId();
    // Items are dealt out in list order; the skipped presenter uses none, though index still
    // counts it. If positions 0, 1 and 2 hold ordinary contestants, their second variations take
    // items 0, 1 and 2. Reordering the list would give saved flags to other outfits.
    std::int32_t nextItem = 0;
    for (std::int32_t index = 0; index < static_cast<std::int32_t>(ids.size()); ++index)
    {
        const String id = ids[static_cast<std::size_t>(index)];
        if (id == presenter)
            continue;
        if (index == UiGameWorld::TAMO_INDEX)
        {
            for (std::int32_t variation = 0; variation < 3; ++variation)
                m_textureVariations.push_back({id, variation, nextItem++, false});
            continue;
        }
        const bool firstFree = index < kFirstPaidOutfitIndex;
        m_textureVariations.push_back({id, 1, firstFree ? ALWAYS_AVAILABLE : nextItem++, firstFree});
        m_textureVariations.push_back({id, 2, nextItem++, false});
    }
}

void UnlockablesData::Serialize(Serializer& serializer)
{
    const SaveLock hold(UnlockablesDataLock());
    char name[64];
    for (std::int32_t category = 0; category < UnlockablesInfo::CATEGORY_COUNT; ++category)
    {
        std::snprintf(name, sizeof(name), "UnlockablesCategory%d", category);
        serializer.BeginSection(name);
        for (std::int32_t item = 0; item < UnlockablesInfo::GetItemCount(category); ++item)
        {
            std::snprintf(name, sizeof(name), "Unlockable_%d", item);
            serializer.Serialize(name, m_items[static_cast<std::size_t>(category)][static_cast<std::size_t>(item)]);
        }
        serializer.EndSection();
    }
    serializer.BeginSection("TextureVariations");
    // Only the flag goes through the serializer: id, variation and item stay as Reset made them,
    // so a load adds no records. Variation 1 of Beau has the key "Beau Variation1".
    for (TextureVariation& record : m_textureVariations)
    {
        std::snprintf(name, sizeof(name), "%s Variation%d", record.characterId.GetCString(), record.variation);
        serializer.Serialize(name, record.unlocked);
    }
    serializer.EndSection();
    serializer.BeginSection("Characters");
    serializer.Serialize("isTamoUnlocked", m_tamoUnlocked);
    serializer.EndSection();
}
