// The map quiz in map pixels: the region map as read from its file, the distance, a pin moved by the
// direction actions, the computer's pin per difficulty and region, and the settings.
#include "minigames/quiz/woliegtwas/WoLiegtWasPins.h"

#include "data/files/File.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "foundation/memory/Memory.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasMiniGameInfo.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasRegionMap.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/minigames/quiz/common/QuizTestHelpers.h"
#include "tests/scene/particles/ScriptedRandom.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Sea all round, Germany (2) at 300..499 x 100..299, region 5 at 100..199 x 100..299.
std::string WoLiegtWasTestMapBytes()
{
    // Each pixel is one byte, stored row by row with 800 to a row, so (x, y) lies at y * 800 + x.
    // The two land blocks share the same rows and have sea between them at x 200 to 299.
    std::string bytes(WoLiegtWasRegionMap::SIZE, '\0');
    for (std::int32_t y = 100; y < 300; ++y)
    {
        for (std::int32_t x = 300; x < 500; ++x)
            bytes[static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x)] = 2;
        for (std::int32_t x = 100; x < 200; ++x)
            bytes[static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x)] = 5;
    }
    return bytes;
}

WoLiegtWasRegionMap WoLiegtWasTestMap()
{
    const std::string bytes = WoLiegtWasTestMapBytes();
    WoLiegtWasRegionMap map;
    // The returned map outlives the local string, so it must not depend on these bytes after
    // Assign.
    map.Assign(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return map;
}
} // namespace

TEST(WoLiegtWasRegionMapTest, TheFileFillsTheMapRowByRowAndWhatItLacksIsSea)
{
    std::string full = WoLiegtWasTestMapBytes();
    // The bottom right pixel gets a code found nowhere else in the map, which shows whether the
    // file was read to the very end.
    full[419 * 800 + 799] = 9;
    // The write flag is false for the missing file; loaded is what Load returns, last the code of
    // the bottom right pixel, and logged whether a message about the region map is expected.
    struct Case
    {
        const char* what;
        std::string bytes;
        bool write;
        bool loaded;
        std::uint8_t last;
        bool logged;
    };
    // The short file holds rows 0 to 299, so (350, 150) is still Germany while the last pixel
    // reads as sea. An empty file still counts as loaded, with a message; only the missing one
    // makes Load return false.
    const std::vector<Case> cases = {
        {"exact size", full, true, true, 9, false},
        {"longer: the excess is ignored", full + std::string(5000, '\7'), true, true, 9, false},
        {"short: the rest is sea", full.substr(0, 300 * 800), true, true, 0, true},
        {"empty", std::string(), true, true, 0, true},
        {"missing", std::string(), false, false, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps the missing file really missing, with nothing left over
        // from the case before.
        TemporaryFolder folder;
        if (c.write)
            folder.WriteFile("CodedMap.raw", c.bytes);
        CapturedLog log;
        WoLiegtWasRegionMap map;
        EXPECT_EQ(map.Load(String((folder / "CodedMap.raw").c_str())), c.loaded);
        // This holds even after a failed Load: the map is then all sea and can be asked for codes
        // as usual.
        EXPECT_TRUE(map.IsLoaded());
        EXPECT_EQ(map.GetCode({799, 419}), c.last);
        // Pixel (350, 150) lies in row 150, so it needs more than 150 * 800 bytes; files without
        // that row read 0 there.
        EXPECT_EQ(map.GetCode({350, 150}), c.bytes.size() > 150 * 800 ? 2 : 0);
        EXPECT_EQ(log.Contains("region map"), c.logged) << testing::PrintToString(log.Messages());
    }
}

TEST(WoLiegtWasRegionMapTest, PositionsOutsideTheMapReadTheNearestEdgePixel)
{
    std::string bytes(WoLiegtWasRegionMap::SIZE, '\0');
    // Each corner has its own code, so swapped axes or a clamp towards the wrong edge would show
    // up.
    bytes[0] = 3;
    bytes[799] = 4;
    bytes[419 * 800] = 6;
    bytes[419 * 800 + 799] = 7;
    WoLiegtWasRegionMap map;
    EXPECT_EQ(map.GetCode({5, 5}), 0) << "sea before loading";
    map.Assign(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    EXPECT_EQ(map.GetCode({-1, -1}), 3);
    // The extreme values require clamping before the index is computed, as multiplying them first
    // would overflow.
    EXPECT_EQ(map.GetCode({INT32_MIN, 0}), 3);
    EXPECT_EQ(map.GetCode({800, -7}), 4);
    EXPECT_EQ(map.GetCode({-3, 420}), 6);
    EXPECT_EQ(map.GetCode({INT32_MAX, INT32_MAX}), 7);
    // After the release the map answers sea again instead of reading the memory it gave back.
    map.Release();
    EXPECT_FALSE(map.IsLoaded());
    EXPECT_EQ(map.GetCode({799, 419}), 0);
}

TEST(WoLiegtWasRegionMapTest, ReleasingTheMapGivesItsMemoryBack)
{
    // The string is built before the first reading and lives past the second, so its own memory
    // cancels out and only the map's can make a difference.
    const std::string bytes(WoLiegtWasRegionMap::SIZE, '\2');
    WoLiegtWasRegionMap map;
    HeapStatistics before{};
    Memory::GetHeapStatistics(Memory::DefaultHeapId, &before);
    map.Assign(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    map.Release();
    HeapStatistics after{};
    Memory::GetHeapStatistics(Memory::DefaultHeapId, &after);
    EXPECT_EQ(after.used, before.used);
}

TEST(WoLiegtWasPinsTest, TheDistanceIsTenKilometresPerWholePixel)
{
    struct Case
    {
        Vector2i target;
        Vector2i pin;
        std::int32_t km;
    };
    // The length is cut to whole pixels before it is multiplied by ten: (1, 1) is 1.41 pixels and
    // gives 10 km, not 14. The full diagonal (799, 419) is about 902.2 pixels and gives 9020.
    for (const Case& c : {Case{{400, 200}, {400, 200}, 0}, Case{{400, 200}, {403, 204}, 50}, Case{{400, 200}, {397, 196}, 50},
                          Case{{400, 200}, {401, 201}, 10}, Case{{10, 10}, {12, 11}, 20}, Case{{0, 0}, {799, 419}, 9020}})
        EXPECT_EQ(WoLiegtWasDistanceKm(c.target, c.pin), c.km) << c.pin.x << "," << c.pin.y;
}

TEST(WoLiegtWasPinsTest, TheFirstHeldDirectionMovesThePinOnePixelInsideTheMap)
{
    // An empty moved means that no direction was held. A pin pushed against the edge still gives a
    // position, the unchanged one.
    struct Case
    {
        const char* what;
        Vector2i pin;
        std::array<bool, 4> held; // up, down, left, right
        std::optional<Vector2i> moved;
    };
    // The step comes before the clamp: from (900, -4) left leads to (899, -4) and then to (799,
    // 0). Clamping first would have ended at x 798.
    const std::vector<Case> cases = {
        {"nothing held", {10, 10}, {false, false, false, false}, std::nullopt},
        {"up", {10, 10}, {true, false, false, false}, Vector2i{10, 9}},
        {"up beats right", {10, 10}, {true, false, false, true}, Vector2i{10, 9}},
        {"up beats down", {10, 10}, {true, true, false, false}, Vector2i{10, 9}},
        {"down beats left", {10, 10}, {false, true, true, false}, Vector2i{10, 11}},
        {"left beats right", {10, 10}, {false, false, true, true}, Vector2i{9, 10}},
        {"right", {10, 10}, {false, false, false, true}, Vector2i{11, 10}},
        {"left at x 0", {0, 10}, {false, false, true, false}, Vector2i{0, 10}},
        {"down at y 419", {10, 419}, {false, true, false, false}, Vector2i{10, 419}},
        {"up at y 0", {10, 0}, {true, false, false, false}, Vector2i{10, 0}},
        {"right at x 799", {799, 10}, {false, false, false, true}, Vector2i{799, 10}},
        {"a pin outside comes back in", {900, -4}, {false, false, true, false}, Vector2i{799, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoveWoLiegtWasPin(c.pin, c.held), c.moved) << c.what;
}

TEST(WoLiegtWasPinsTest, TheComputersPinLiesInTheBandOfTheDifficultyAndRegion)
{
    const WoLiegtWasRegionMap map = WoLiegtWasTestMap();
    const WoLiegtWasMiniGameInfo info;
    // Direction (1, 0) from draws 1 and 0.5; the distance draw u: r = min + u (max - min) km, in pixels
    // r / 8.48512 + 0.5 truncated.
    struct Case
    {
        const char* what;
        std::int32_t difficulty;
        Vector2i target;
        float u;
        std::int32_t dx;
    };
    // For 200 km, 200 / 8.48512 is 23.57, plus 0.5 is 24.07, cut to 24; 300 km give 35.86 and so
    // 35. The targets are chosen so that the moved pin keeps the target's code, otherwise another
    // try would be needed.
    const std::vector<Case> cases = {
        {"easy Germany 200 km", 0, {350, 200}, 0.0f, 24},
        {"easy Germany 300 km", 0, {350, 200}, 0.5f, 35},
        {"medium Germany 100 km", 1, {350, 200}, 0.0f, 12},
        {"hard Germany 50 km", 2, {350, 200}, 0.0f, 6},
        {"hard Germany 99.5 km", 2, {350, 200}, 0.99f, 12},
        {"easy Europe 400 km in region 5", 0, {110, 200}, 0.0f, 47},
        {"medium Europe 200 km", 1, {110, 200}, 0.0f, 24},
        {"hard Europe 100 km", 2, {110, 200}, 0.0f, 12},
        {"hard Europe from the sea", 2, {20, 20}, 0.0f, 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Only code 2 uses the Germany distances; region 5 and the sea both fall under Europe.
        const bool germany = map.GetCode(c.target) == WoLiegtWasRegionMap::GERMANY;
        ScriptedRandom random;
        random.Script({1.0f, 0.5f, c.u});
        const Vector2i pin =
            ChooseWoLiegtWasAiPin(map, c.target, info.GetBand(c.difficulty, germany), info.kmPerPixel, random);
        EXPECT_EQ(pin, (Vector2i{c.target.x + c.dx, c.target.y}));
        // A try takes three draws, two for the direction and one for the distance, so none may be
        // left over.
        EXPECT_EQ(random.Remaining(), 0u) << "one try";
    }
}

TEST(WoLiegtWasPinsTest, TheComputerTriesAgainUntilItsPinShares_TheTargetsCode)
{
    const WoLiegtWasRegionMap map = WoLiegtWasTestMap();
    const WoLiegtWasBand band{200, 400};
    // The left field counts the draws that must remain unread, which shows that the search stopped
    // at the right try.
    struct Case
    {
        const char* what;
        Vector2i target;
        std::vector<float> draws;
        Vector2i pin;
        std::size_t left;
    };
    // From (310, 200) left by 24 pixels is sea; right by 24 is Germany.
    std::vector<float> allMiss;
    // Each of these tries goes straight left into the sea. The 0.25 added afterwards must stay
    // unread, as there is no further try after the last one.
    for (std::int32_t attempt = 0; attempt < kWoLiegtWasAiTries; ++attempt)
        allMiss.insert(allMiss.end(), {0.0f, 0.5f, 0.0f});
    allMiss.push_back(0.25f);
    // Cutting towards zero makes the two sides differ: right is 23.57 + 0.5, cut to 24, which
    // gives x 334; left is -23.57 + 0.5, cut to -23, which gives 287. A zero direction has no
    // length to divide by, so the pin stays on the target, shares its code and is accepted at
    // once.
    const std::vector<Case> cases = {
        {"a miss, then a hit", {310, 200}, {0.0f, 0.5f, 0.0f, 1.0f, 0.5f, 0.0f, 0.25f}, {334, 200}, 1},
        {"all 25 miss: the last is used", {310, 200}, allMiss, {287, 200}, 1},
        {"a zero direction keeps the try on the target", {310, 200}, {0.5f, 0.5f, 0.9f, 0.25f}, {310, 200}, 1},
        {"diagonal (-1, -1) near the corner is clamped", {5, 3}, {0.0f, 0.0f, 0.0f, 0.25f}, {0, 0}, 1},
        {"(1, 1) near the far corner is clamped", {797, 418}, {1.0f, 1.0f, 0.0f, 0.25f}, {799, 419}, 1},
        // 24.43 km/px left and 11.5 up: the kilometres are turned into pixels after the direction scales
        // them, which puts the y offset just on the 12-pixel side.
        {"a half pixel rounds from the direction times the kilometres", {400, 200}, {9.0f / 64, 42.0f / 64, 916.0f / 4096}, {375, 212}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScriptedRandom random;
        random.Script(c.draws);
        EXPECT_EQ(ChooseWoLiegtWasAiPin(map, c.target, band, WoLiegtWasMiniGameInfo::DEFAULT_KM_PER_PIXEL, random), c.pin);
        EXPECT_EQ(random.Remaining(), c.left);
    }
}

TEST(WoLiegtWasPinsTest, AnEasyComputerPinsATargetInGermany200To400KmAwayOnGermany)
{
    const WoLiegtWasRegionMap map = WoLiegtWasTestMap();
    const WoLiegtWasMiniGameInfo info;
    RandomGeneratorStd random;
    // A fixed seed makes the 500 pins the same in each run, so a failure can be repeated.
    random.SetSeed(77);
    // Germany reaches at least 99 pixels from here on every side, more than the 48 a pin can be
    // away, so the region never cuts the band short.
    const Vector2i target{400, 200};
    bool nearAxis = false;
    for (std::int32_t game = 0; game < 500; ++game)
    {
        const Vector2i pin = ChooseWoLiegtWasAiPin(map, target, info.GetBand(0, true), info.kmPerPixel, random);
        ASSERT_EQ(map.GetCode(pin), WoLiegtWasRegionMap::GERMANY);
        const Vector2i offset = pin - target;
        const double mapKm = std::hypot(offset.x, offset.y) * info.kmPerPixel;
        // Rounding each component (adding 0.5, truncating towards zero) moves the pin by less than a
        // pixel on each axis.
        ASSERT_GE(mapKm, 200.0 - 1.42 * info.kmPerPixel);
        ASSERT_LE(mapKm, 400.0 + 1.42 * info.kmPerPixel);
        // The shown distance counts 10 km per pixel, not 8.48512. The far end of 400 km is 47.14
        // pixels, with rounding less than 48.6, so at most 480 is shown.
        const std::int32_t shown = WoLiegtWasDistanceKm(target, pin);
        ASSERT_GE(shown, 220);
        ASSERT_LE(shown, 480);
        // Diagonal directions alone would put both offsets well above one pixel, so this becomes
        // true only if pins also lie close to an axis.
        nearAxis = nearAxis || std::abs(offset.y) <= 1 || std::abs(offset.x) <= 1;
    }
    EXPECT_TRUE(nearAxis);
}

TEST(WoLiegtWasMiniGameInfoTest, TheSettingsDeclareEachDifficultysFourDistancesThenKmPerPixel)
{
    std::unique_ptr<MiniGameInfo> info(CreateMiniGameInfo("WoLiegtWasMiniGame"));
    ASSERT_STREQ(info->GetClassName(), "WoLiegtWasMiniGameInfo");
    const std::vector<std::string> names = DeclaredQuizFields(*info);
    const std::vector<std::string> expected = {
        "S32 Easy Min Distance Germany=200",  "S32 Easy Max Distance Germany=400",  "S32 Easy Min Distance Europe=400",
        "S32 Easy Max Distance Europe=800",   "S32 Medium Min Distance Germany=100", "S32 Medium Max Distance Germany=200",
        "S32 Medium Min Distance Europe=200", "S32 Medium Max Distance Europe=400",  "S32 Hard Min Distance Germany=50",
        "S32 Hard Max Distance Germany=100",  "S32 Hard Min Distance Europe=100",   "S32 Hard Max Distance Europe=200",
        "F32 km/Pixel=8.485120"};
    // The check must come first: stepping back from the end by more entries than the list holds
    // would be undefined behaviour. Only the tail is compared, so fields declared before these may
    // change freely.
    ASSERT_GE(names.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<std::ptrdiff_t>(expected.size()), names.end()), expected);
}

TEST(WoLiegtWasMiniGameInfoTest, AKmPerPixelThatCannotScaleTheMapIsReplacedByTheDefault)
{
    struct Case
    {
        const char* value;
        float read;
        bool corrected;
    };
    // NaN needs its own case because each ordered comparison with it is false, so a plain test for
    // zero or less would let it through.
    for (const Case& c : {Case{"4.5", 4.5f, false}, Case{"0", 8.48512f, true}, Case{"-2", 8.48512f, true}, Case{"nan", 8.48512f, true}})
    {
        SCOPED_TRACE(c.value);
        TemporaryFolder folder;
        folder.WriteFile("Settings.xml", std::string("<Root><Section id=\"MiniGameInfo\"><Float id=\"km/Pixel\" val=\"") +
                                             c.value + "\"/></Section></Root>");
        File file(String((folder / "Settings.xml").c_str()), 1);
        XmlSerializerToObject reader(file, 0);
        CapturedLog log;
        WoLiegtWasMiniGameInfo info;
        SerializeObject(reader, info);
        // The exact comparison also proves that NaN was replaced, since NaN equals nothing, not
        // even itself.
        EXPECT_EQ(info.kmPerPixel, c.read);
        // A corrected value also marks the reader as needing a refresh and is logged by its field
        // name; an accepted one does neither.
        EXPECT_EQ(reader.NeedsRefresh(), c.corrected);
        EXPECT_EQ(log.Contains("km/Pixel"), c.corrected);
    }
}
