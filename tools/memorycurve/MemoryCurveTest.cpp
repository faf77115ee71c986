// The memory curve's shows: where they end in the transcript and which end above the baseline of a measure.
#include "tools/memorycurve/MemoryCurve.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
constexpr std::uint64_t kMegabyte = 1024 * 1024;

// A reader that hands out the given readings in turn (resident now, peak since the last reading).
MemoryCurve::Reader ReadingsInTurn(std::vector<MemoryReading> readings)
{
    return [readings, next = std::size_t{0}]() mutable { return readings.at(next++); };
}

MemoryReading Resident(std::uint64_t endMegabytes, std::uint64_t peakMegabytes)
{
    MemoryReading reading;
    reading.residentBytes = endMegabytes * kMegabyte;
    reading.residentPeakBytes = peakMegabytes * kMegabyte;
    return reading;
}
} // namespace

TEST(MemoryCurveTest, AShowEndsWhenTheMainMenuHasLoadedAfterItsScore)
{
    MemoryCurve curve(ReadingsInTurn({Resident(20, 30), Resident(21, 31)}));
    // The main menu of the start-up and the menus within a show are no show's end.
    curve.OnEvent(400, "state loaded MainMenuState");
    curve.OnEvent(900, "show game 1 ToveskMiniGame");
    curve.OnEvent(9000, "show score games 11 points 2 64 winner 2 Orvand");
    curve.OnEvent(9010, "state loaded GameEndState");
    curve.OnEvent(9700, "state loaded MainMenuState");
    curve.OnEvent(9800, "state loaded MainMenuState");
    curve.OnEvent(19000, "show score games 12 points 61 17 winner 1 Anna");
    curve.OnEvent(19600, "state loaded MainMenuState");

    const std::vector<ShowMemory>& shows = curve.GetShows();
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].scoreFrame, 9000);
    EXPECT_EQ(shows[0].endFrame, 9700);
    EXPECT_EQ(shows[0].end.residentPeakBytes, 30 * kMegabyte);
    EXPECT_EQ(shows[1].scoreFrame, 19000);
    EXPECT_EQ(shows[1].endFrame, 19600);
    EXPECT_EQ(shows[1].end.residentBytes, 21 * kMegabyte);
}

TEST(MemoryCurveTest, ByResidentMemoryTheShowsAfterTheWarmUpAreHeldToItsHighestPeak)
{
    // The warm-up's shows peak at 100, 102 (the heap took a segment) and 101 MB: with 3 % the later ends
    // may reach 105.06 MB. Show 2 ends above the first show's peak and is no growth.
    MemoryCurve curve(ReadingsInTurn({Resident(90, 100), Resident(101, 102), Resident(95, 101), Resident(105, 110),
                                      Resident(106, 106), Resident(80, 120)}));
    for (std::int64_t show = 1; show <= 6; ++show)
    {
        curve.OnEvent(show * 1000, "show score games 11 points 2 64 winner 2 Orvand");
        curve.OnEvent(show * 1000 + 10, "state loaded MainMenuState");
    }
    EXPECT_DOUBLE_EQ(curve.GetBaseline(MemoryMeasure::Resident), 102.0 * kMegabyte);
    EXPECT_EQ(curve.ShowsAboveBaseline(MemoryMeasure::Resident, 0.03), std::vector<std::size_t>{5});
    EXPECT_EQ(curve.ShowsAboveBaseline(MemoryMeasure::Resident, 0.05), std::vector<std::size_t>{});
    EXPECT_TRUE(MemoryCurve(ReadingsInTurn({})).ShowsAboveBaseline(MemoryMeasure::Resident, 0.03).empty());
}

TEST(MemoryCurveTest, ARunNoLongerThanTheWarmUpTakesItsHighestPeakAndJudgesNoShowByResidentMemory)
{
    MemoryCurve curve(ReadingsInTurn({Resident(90, 100), Resident(150, 150)}));
    for (std::int64_t show = 1; show <= 2; ++show)
    {
        curve.OnEvent(show * 1000, "show score games 11 points 2 64 winner 2 Orvand");
        curve.OnEvent(show * 1000 + 10, "state loaded MainMenuState");
    }
    EXPECT_DOUBLE_EQ(curve.GetBaseline(MemoryMeasure::Resident), 150.0 * kMegabyte);
    EXPECT_TRUE(curve.ShowsAboveBaseline(MemoryMeasure::Resident, 0.03).empty());
}

TEST(MemoryCurveTest, ByTheBytesInUseTheLaterEndsAreHeldToTheFirstShowsWhateverTheResidentMemory)
{
    // Resident memory climbs as a sanitizer's quarantine or first-touched heap pages do; the heap in use
    // stays level but for shows 3 and 5, the C allocator's bytes but for show 4.
    const auto reading = [](std::uint64_t residentMegabytes, std::uint64_t heapUsedMegabytes, std::uint64_t mallocMegabytes) {
        MemoryReading value = Resident(residentMegabytes, residentMegabytes);
        value.heapUsedBytes = heapUsedMegabytes * kMegabyte;
        value.mallocBytes = mallocMegabytes * kMegabyte;
        return value;
    };
    MemoryCurve curve(ReadingsInTurn({reading(298, 100, 50), reading(305, 102, 51), reading(310, 104, 50), reading(316, 101, 52),
                                      reading(322, 104, 50)}));
    for (std::int64_t show = 1; show <= 5; ++show)
    {
        curve.OnEvent(show * 1000, "show score games 11 points 2 64 winner 2 Orvand");
        curve.OnEvent(show * 1000 + 10, "state loaded MainMenuState");
    }
    EXPECT_EQ(curve.ShowsAboveBaseline(MemoryMeasure::HeapInUse, 0.03), (std::vector<std::size_t>{3, 5}));
    EXPECT_EQ(curve.ShowsAboveBaseline(MemoryMeasure::MallocInUse, 0.03), std::vector<std::size_t>{4});
    EXPECT_EQ(curve.ShowsAboveBaseline(MemoryMeasure::Resident, 0.03), std::vector<std::size_t>{5});
}
