#pragma once

#include "data/serialization/Object.h"

#include <array>
#include <cstdint>
#include <vector>

// The shop's price table: the fixed number of items in each of its six categories (0 minigames,
// 1 character outfits, 2 artwork, 3 facts, 4 audio clips, 5 photos; 75 items) and the price of every
// item, read from "[CP]/MetaData/UnlockablesInfo.xml" as the member "Unlockables Info" of the cast
// "UnlockablesMenuState". The file holds one value per item, "Minigame 1 cost" to "Foto 5 cost"; a value
// missing from it keeps its default. Every Serialize marks the table changed.
//
//   UnlockablesInfo info;
//   cast->CreateMember(&info, 1);   // then CastManager::LoadCast
//   std::uint32_t price = info.GetPrice(1, 0);   // 100,000 by default
class UnlockablesInfo : public Object
{
public:
    OBJECT_CLASS_NAME(UnlockablesInfo)

    static constexpr std::int32_t CATEGORY_COUNT = 6;
    static constexpr std::int32_t MAX_ITEM_COUNT = 26;
    static constexpr const char* OBJECT_NAME = "Unlockables Info";
    static constexpr const char* CAST_NAME = "UnlockablesMenuState";
    static constexpr const char* FILE_PATH = "[CP]/MetaData/UnlockablesInfo.xml";

    UnlockablesInfo();

    // The items of a category; 0 outside 0 to CATEGORY_COUNT - 1.
    static std::int32_t GetItemCount(std::int32_t category);
    // True when the category and the item lie in the table.
    static bool IsItem(std::int32_t category, std::int32_t item);

    // The item's price; 0 for an item outside the table.
    std::uint32_t GetPrice(std::int32_t category, std::int32_t item) const;
    void Serialize(Serializer& serializer) override;

    bool IsChanged() const { return m_changed; }
    void ClearChanged() { m_changed = false; }

private:
    std::array<std::vector<std::uint32_t>, CATEGORY_COUNT> m_prices;
    bool m_changed = false;
};
