#include "tests/support/CapturedLog.h"
#include "ui/base/HotspotSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Hotspots on one row, 100 apart, enabled as the text says ("1" enabled, "0" disabled).
std::vector<Hotspot> Row(const std::string& enabled)
{
    std::vector<Hotspot> hotspots;
    for (std::size_t index = 0; index < enabled.size(); ++index)
        hotspots.push_back(Hotspot{static_cast<std::int32_t>(100 * index), 0, enabled[index] == '1'});
    return hotspots;
}

Hotspot At(std::int32_t x, std::int32_t y, bool enabled = true)
{
    return Hotspot{x, y, enabled};
}
} // namespace

TEST(HotspotSearchTest, NextStepsInListOrderOverEnabledHotspotsWithinOnePass)
{
    const struct
    {
        const char* enabled;
        std::int32_t index;
        std::int32_t direction;
        std::int32_t expected;
    } cases[] = {
        {"1110", 2, HOTSPOT_DOWN, 0},  // wraps over the disabled last one
        {"010", 1, HOTSPOT_UP, 1},     // one full cycle back to itself
        {"111", -1, HOTSPOT_DOWN, 1},  // no selection starts at 0
        {"111", 0, HOTSPOT_LEFT, 2},   // wraps backwards
        {"101", 0, HOTSPOT_RIGHT, 2},
        {"111", 5, HOTSPOT_DOWN, 0},   // an index past the list still lands in it
        {"", 0, HOTSPOT_DOWN, -1},     // empty list
        {"000", -1, HOTSPOT_DOWN, -1}, // nothing enabled: the start index
        {"011", -1, 7, -1},            // no step and hotspot 0 disabled
        {"111", -1, 7, 0},             // no step from 0
    };
    for (const auto& row : cases)
        EXPECT_EQ(HotspotSearch::Next(Row(row.enabled), row.index, row.direction), row.expected)
            << row.enabled << " from " << row.index << " direction " << row.direction;
}

TEST(HotspotSearchTest, InDirectionPrefersTheSameRowOrColumnAndKeepsTheEarlierOfNearTies)
{
    const std::vector<Hotspot> pair = {At(100, 200), At(300, 200)};
    const std::vector<Hotspot> column = {At(100, 100), At(100, 300), At(105, 295)};
    const std::vector<Hotspot> nearer = {At(100, 100), At(100, 300), At(100, 250)};
    const std::vector<Hotspot> diagonal = {At(100, 100), At(300, 300)};
    const std::vector<Hotspot> disabled = {At(100, 100), At(100, 200, false), At(100, 400)};
    const std::vector<Hotspot> rowFirst = {At(100, 100), At(400, 100), At(150, 300)};
    const struct
    {
        const std::vector<Hotspot>* hotspots;
        std::int32_t index;
        std::int32_t direction;
        std::int32_t expected;
    } cases[] = {
        {&pair, 0, HOTSPOT_RIGHT, 1},
        {&pair, 1, HOTSPOT_UP, 1},      // nothing above
        {&pair, 1, HOTSPOT_LEFT, 0},
        {&column, 0, HOTSPOT_DOWN, 1},  // 195 is not nearer than 200 by the tolerance
        {&nearer, 0, HOTSPOT_DOWN, 2},  // 150 is
        {&diagonal, 0, HOTSPOT_DOWN, 1}, // only the loose search finds it
        {&diagonal, 1, HOTSPOT_LEFT, 0},
        {&disabled, 0, HOTSPOT_DOWN, 2},
        {&rowFirst, 0, HOTSPOT_RIGHT, 1}, // the same row wins over a nearer hotspot below it
        {&pair, 0, 9, 0},               // no such direction
    };
    for (const auto& row : cases)
        EXPECT_EQ(HotspotSearch::InDirection(*row.hotspots, row.index, row.direction), row.expected)
            << "from " << row.index << " direction " << row.direction;
}

TEST(HotspotSearchTest, InDirectionAnswersAnIndexThatNamesNoHotspotAndLogsItAmongHotspots)
{
    CapturedLog log;
    EXPECT_EQ(HotspotSearch::InDirection(Row("11"), 2, HOTSPOT_DOWN), 2);
    EXPECT_EQ(HotspotSearch::InDirection(Row("11"), -1, HOTSPOT_DOWN), -1);
    EXPECT_TRUE(log.Contains("HotspotInDirection: no hotspot 2 among 2"));
    // Before the movie has registered any hotspot there is nothing to move to: the selection stays.
    EXPECT_EQ(HotspotSearch::InDirection({}, 0, HOTSPOT_DOWN), 0);
    EXPECT_EQ(HotspotSearch::InDirection({}, 3, HOTSPOT_LEFT), 3);
    EXPECT_FALSE(log.Contains("among 0"));
}
