#pragma once

#include "ui/base/HotspotManager.h"

#include <gtest/gtest.h>

#include <cstdint>

// Hotspot handling starts afresh when the tutorial closes: a point left over from before is not navigated,
// and the game's widget is the one navigated. Leaves the hotspot manager empty.
template <typename Game, typename Widget>
void ExpectOnlyTheWidgetsHotspotsAfterTheTutorial(Game& game, const Widget* widget)
{
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    const Hotspot leftOver{-77, -77, true};
    hotspots.AddHotspot(leftOver);
    game.OnTutorialClosed();
    EXPECT_EQ(hotspots.GetActiveElement(), widget);
    for (std::int32_t index = 0; index < hotspots.GetHotspotCount(); ++index)
        EXPECT_NE(hotspots.GetHotspotAt(index), leftOver) << index;
    hotspots.ClearHotspots();
    hotspots.SetActiveElement(nullptr);
}
