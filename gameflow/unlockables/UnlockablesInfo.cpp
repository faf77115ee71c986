/*
 * Keeps the price of every shop item in one list per category. The constructor fills the lists
 * with built-in defaults, and Serialize then passes each price through under a key of its own, so
 * that loaded values can take their place. GetItemCount sets the length of the lists, and the
 * constructor, the range check and Serialize all go by it.
 */
#include "gameflow/unlockables/UnlockablesInfo.h"

#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHints.h"
#include "foundation/text/String.h"

#include <cstddef>

namespace
{
constexpr std::array<std::int32_t, UnlockablesInfo::CATEGORY_COUNT> kItemCounts = {10, 10, 13, 11, 26, 5};
constexpr std::array<const char*, UnlockablesInfo::CATEGORY_COUNT> kPriceKeys = {
    "Minigame %d cost", "CharacterTexture %d cost", "Artwork %d cost", "Fact %d cost", "AudioClip %d cost",
    "Foto %d cost"};
// The editor's description of each category's prices.
constexpr std::array<const char*, UnlockablesInfo::CATEGORY_COUNT> kPriceTooltips = {
    "Cost to unlock Minigame", "Cost to unlock CharacterTexture", "Cost to unlock Artwork", "Cost to unlock Fact",
    "Cost to unlock Audio Clip", "Cost to unlock Foto"};
constexpr std::array<std::uint32_t, UnlockablesInfo::CATEGORY_COUNT> kDefaultPrices = {50000, 100000, 15000,
                                                                                       10000, 10000,  50000};
constexpr std::int32_t kArtworkCategory = 2;
// Every third artwork (the 3rd, 6th, 9th and 12th) is dearer.
constexpr std::uint32_t kDearArtworkPrice = 20000;

// Needs a category from 0 to 5, as it indexes the table without a check; the constructor's loop
// gives no other. Items count from 0, so artwork items 2, 5, 8 and 11 cost 20,000 while item 3
// costs 15,000.
std::uint32_t DefaultPrice(std::int32_t category, std::int32_t item)
{
    if (category == kArtworkCategory && item % 3 == 2)
        return kDearArtworkPrice;
    return kDefaultPrices[static_cast<std::size_t>(category)];
}
} // namespace

UnlockablesInfo::UnlockablesInfo() : Object(String(OBJECT_NAME))
{
    for (std::int32_t category = 0; category < CATEGORY_COUNT; ++category)
    {
        std::vector<std::uint32_t>& prices = m_prices[static_cast<std::size_t>(category)];
        // No later code changes a list's length, so GetPrice and Serialize may index each list up
        // to GetItemCount.
        for (std::int32_t item = 0; item < GetItemCount(category); ++item)
            prices.push_back(DefaultPrice(category, item));
    }
}

// The shop asks with numbers taken from its movie's callback names ("triggerItem%d"): a category
// outside the table would read past its end, so it answers as an empty one.
std::int32_t UnlockablesInfo::GetItemCount(std::int32_t category)
{
    if (category < 0 || category >= CATEGORY_COUNT)
        return 0;
    return kItemCounts[static_cast<std::size_t>(category)];
}

bool UnlockablesInfo::IsItem(std::int32_t category, std::int32_t item)
{
    // A bad category needs no test of its own: its count is 0, and no item is both at least 0 and
    // below 0.
    return item >= 0 && item < GetItemCount(category);
}

std::uint32_t UnlockablesInfo::GetPrice(std::int32_t category, std::int32_t item) const
{
    // Outside the table there is no price to read (see GetItemCount).
    if (!IsItem(category, item))
        return 0;
    return m_prices[static_cast<std::size_t>(category)][static_cast<std::size_t>(item)];
}

void UnlockablesInfo::Serialize(Serializer& serializer)
{
    for (std::int32_t category = 0; category < CATEGORY_COUNT; ++category)
    {
        std::vector<std::uint32_t>& prices = m_prices[static_cast<std::size_t>(category)];
        for (std::int32_t item = 0; item < GetItemCount(category); ++item)
        {
            // Keys count from 1 while items count from 0: item 0 of category 5 goes under "Foto 1
            // cost".
            const String key = String::Format(kPriceKeys[static_cast<std::size_t>(category)], item + 1);
            SerializerHintToolTip tooltip{String(kPriceTooltips[static_cast<std::size_t>(category)])};
            PassHint(serializer, tooltip, 0);
            serializer.Serialize(key.GetCString(), prices[static_cast<std::size_t>(item)]);
        }
    }
    m_changed = true;
}
