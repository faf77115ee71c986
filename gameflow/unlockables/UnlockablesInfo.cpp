#include "gameflow/unlockables/UnlockablesInfo.h"

#include <array>

namespace
{
constexpr std::array<std::int32_t, UnlockablesInfo::CATEGORY_COUNT> kItemCounts = {10, 10, 13, 11, 26, 5};
} // namespace

std::int32_t UnlockablesInfo::GetItemCount(std::int32_t category)
{
    if (category < 0 || category >= CATEGORY_COUNT)
        return 0;
    return kItemCounts[static_cast<std::size_t>(category)];
}
