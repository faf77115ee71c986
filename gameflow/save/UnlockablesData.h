#pragma once

#include "data/serialization/Object.h"
#include "foundation/text/String.h"
#include "gameflow/unlockables/UnlockablesInfo.h"

#include <array>
#include <cstdint>
#include <vector>

// What one profile has unlocked: the items of the shop's six categories (category 0 the minigames that
// must be bought, 1 the character outfits), the outfits' texture variations and whether the host may
// be chosen. Serialize holds the one lock that all unlock records share. Category and item indices
// outside their lists read as locked and change nothing; minigame Ids outside 0 to 24 are not
// unlocked.
//
//   UnlockablesData& unlocks = data.GetUnlockables();
//   unlocks.Unlock(1, 6);
//   unlocks.IsTextureVariationUnlocked("Beau", 1);   // true now
class UnlockablesData : public Object
{
public:
    OBJECT_CLASS_NAME(UnlockablesData)

    static constexpr std::int32_t MINIGAME_ID_COUNT = 25;
    static constexpr std::int32_t ALWAYS_AVAILABLE = -1;

    struct TextureVariation
    {
        String characterId;
        std::int32_t variation = 0;
        // The outfit item of category 1 that unlocks it, or ALWAYS_AVAILABLE.
        std::int32_t unlockItem = ALWAYS_AVAILABLE;
        bool unlocked = false;
    };

    UnlockablesData() { Reset(); }

    void Unlock(std::int32_t category, std::int32_t item);
    bool IsUnlocked(std::int32_t category, std::int32_t item) const;
    bool AreAllUnlocked() const;
    // The first record of the id and variation decides; an id without record is available.
    bool IsTextureVariationUnlocked(const String& characterId, std::int32_t variation) const;
    bool IsMiniGameUnlocked(std::int32_t miniGameId) const;

    bool IsTamoUnlocked() const { return m_tamoUnlocked; }
    void SetTamoUnlocked(bool unlocked) { m_tamoUnlocked = unlocked; }

    const std::vector<TextureVariation>& GetTextureVariations() const { return m_textureVariations; }
    void Reset();

    // "UnlockablesCategory0" to "5", "TextureVariations", "Characters".
    void Serialize(Serializer& serializer) override;

private:
    static bool IsItem(std::int32_t category, std::int32_t item);

    std::vector<TextureVariation> m_textureVariations;
    std::array<std::array<bool, UnlockablesInfo::MAX_ITEM_COUNT>, UnlockablesInfo::CATEGORY_COUNT> m_items{};
    bool m_tamoUnlocked = false;
};
