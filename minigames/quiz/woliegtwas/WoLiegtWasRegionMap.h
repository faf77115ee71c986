#pragma once

#include "foundation/math/Vector2i.h"
#include "foundation/text/String.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The map quiz's region map "CodedMap.raw": one code byte per pixel of the 800 x 420 map, row after
// row from the top (the byte at y * 800 + x), with no header. Code 0 is sea, code 2 Germany, and every
// other code a region of its own. A short or missing file leaves the rest of the map as sea, and like
// every problem with data it is named on standard error; bytes beyond the map are ignored. Lookups clamp the position into the map, so positions a
// table or a movie reports outside it read the nearest edge pixel. Without a loaded map every pixel
// is sea.
class WoLiegtWasRegionMap
{
public:
    static constexpr std::int32_t WIDTH = 800;
    static constexpr std::int32_t HEIGHT = 420;
    static constexpr std::size_t SIZE = static_cast<std::size_t>(WIDTH) * HEIGHT;
    static constexpr std::uint8_t SEA = 0;
    static constexpr std::uint8_t GERMANY = 2;

    // Reads the file through the file system; false (and a map of sea) when it cannot be opened.
    bool Load(const String& path);
    // Takes the map from the bytes as a file would hold them.
    void Assign(const std::uint8_t* bytes, std::size_t size);
    // Gives the map's memory back at once: a cleared vector would keep its capacity until the game is
    // destroyed.
    void Release() { std::vector<std::uint8_t>().swap(m_codes); }
    bool IsLoaded() const { return !m_codes.empty(); }

    std::uint8_t GetCode(Vector2i position) const;

    // The position moved to the nearest pixel of the map.
    static Vector2i Clamp(Vector2i position);

private:
    std::vector<std::uint8_t> m_codes;
};
