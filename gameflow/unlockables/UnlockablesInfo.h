#pragma once

#include <cstdint>

// The shop's table of unlockable items. So far the fixed number of items in each of its six
// categories: 0 minigames, 1 character outfits, 2 artwork, 3 facts, 4 audio clips, 5 photos.
//
//   for (std::int32_t item = 0; item < UnlockablesInfo::GetItemCount(1); ++item) ...
class UnlockablesInfo
{
public:
    static constexpr std::int32_t CATEGORY_COUNT = 6;
    static constexpr std::int32_t MAX_ITEM_COUNT = 26;

    // The items of a category; 0 outside 0 to CATEGORY_COUNT - 1.
    static std::int32_t GetItemCount(std::int32_t category);
};
