/*
 * Holds the region codes as one flat buffer that is filled with sea before any bytes are copied
 * in, so lookups after a failed or partial load still find a full-size map.
 */
#include "minigames/quiz/woliegtwas/WoLiegtWasRegionMap.h"

#include "data/files/File.h"
#include "foundation/diagnostics/Log.h"

#include <algorithm>
#include <cstring>

bool WoLiegtWasRegionMap::Load(const String& path)
{
    m_codes.assign(SIZE, SEA);
    File file;
    // A missing or short map still lets the game run, but it is a problem with the game's data, and
    // those always reach standard error.
    if (!file.Open(path, FileMode::Read))
    {
        LogDataProblem("WoLiegtWasMiniGame: cannot open the region map '%s'; the whole map reads as sea", path.GetCString());
        // The buffer of sea stays in place, so IsLoaded() reports true even after this failure.
        return false;
    }
    const std::uint32_t read = file.Read(m_codes.data(), static_cast<std::uint32_t>(SIZE));
    file.Close();
    if (read < SIZE)
        LogDataProblem("WoLiegtWasMiniGame: the region map '%s' holds %u of %u bytes; the rest reads as sea", path.GetCString(),
                       read, static_cast<std::uint32_t>(SIZE));
    // A short file also returns true; only the log tells it apart from a full one.
    return true;
}

void WoLiegtWasRegionMap::Assign(const std::uint8_t* bytes, std::size_t size)
{
    m_codes.assign(SIZE, SEA);
    if (bytes != nullptr)
        std::memcpy(m_codes.data(), bytes, std::min(size, SIZE));
}

std::uint8_t WoLiegtWasRegionMap::GetCode(Vector2i position) const
{
    // Empty before the first load and after Release(), when there is no buffer to index.
    if (m_codes.empty())
        return SEA;
    const Vector2i pixel = Clamp(position);
    // Pixel (3, 2) is the byte at 2 * 800 + 3 = 1603.
    return m_codes[static_cast<std::size_t>(pixel.y) * WIDTH + static_cast<std::size_t>(pixel.x)];
}

// Each axis is limited on its own, so (-5, 500) becomes (0, 419).
Vector2i WoLiegtWasRegionMap::Clamp(Vector2i position)
{
    return {std::clamp(position.x, 0, WIDTH - 1), std::clamp(position.y, 0, HEIGHT - 1)};
}
