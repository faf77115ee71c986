// Reads arbitrary bytes as the map quiz's region map "CodedMap.raw" through the file system, as the game
// loads it (a short file leaves the rest of the map as sea, bytes beyond the map are ignored), and looks
// up every pin the game forms from a target: targets at the map's corners and middle, outside it on every
// side, and at places the last bytes give, each clamped onto the map as the game's round clamps a row's
// target. Whatever the file holds, nothing reads outside its buffers and every pin lies on the map.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzMemoryFile.h"
#include "fuzz/minigames/quiz/WoLiegtWasPinChecks.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
// A whole map and some more: the reader must ignore what lies beyond it.
constexpr std::size_t kRegionMapInputLimit = WoLiegtWasRegionMap::SIZE + 4096;

std::vector<Vector2i> RegionMapTargets(const std::uint8_t* data, std::size_t size)
{
    constexpr std::int32_t w = WoLiegtWasRegionMap::WIDTH;
    constexpr std::int32_t h = WoLiegtWasRegionMap::HEIGHT;
    std::vector<Vector2i> targets = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, h / 2},
                                     {-5, h / 2}, {w + 5, h / 2}, {w / 2, -5}, {w / 2, h + 5}};
    for (std::size_t at = 0; at + 4 <= size && targets.size() < 16; at += 4)
    {
        const std::uint8_t* bytes = data + size - at - 4;
        targets.push_back({(bytes[0] | bytes[1] << 8) % (w + 40) - 20, (bytes[2] | bytes[3] << 8) % (h + 40) - 20});
    }
    for (Vector2i& target : targets)
        target = WoLiegtWasRegionMap::Clamp(target);
    return targets;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kRegionMapInputLimit)
        return 0;
    static FuzzMemoryFile file("CodedMap.raw");
    // One map for every input, as the game keeps its map: each Load reads it anew.
    static WoLiegtWasRegionMap map;
    FuzzCheck(map.Load(file.Set(data, size)));
    g_randomGenerator->SetSeed(1);
    for (const Vector2i target : RegionMapTargets(data, size))
    {
        FuzzCheck(InsideWoLiegtWasMap(target));
        CheckWoLiegtWasPins(map, target);
    }
    return 0;
}
