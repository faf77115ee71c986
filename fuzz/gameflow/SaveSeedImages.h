#pragma once

#include "fuzz/FuzzRenderDevice.h"
#include "tests/gameflow/SaveTestSupport.h"

#include <string>
#include <utility>
#include <vector>

// Save files of the program's own writer for the seed corpora: fresh data, full data, and full data
// with its header or length spoilt the ways a damaged file is.
inline std::vector<std::pair<std::string, std::vector<std::uint8_t>>> SaveSeedImages()
{
    // The minigame manager that names the known games is made on first use, with the device open as
    // after the program's start-up.
    static FuzzRenderDevice device(64);
    ZMK3SaveData fresh;
    ZMK3SaveData full;
    {
        const KnownSampleMiniGames known;
        FillSaveData(full);
    }
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> images = {
        {"fresh", WriteSaveImage(fresh)},
        {"full", WriteSaveImage(full)},
    };
    std::vector<std::uint8_t> image = images.back().second;
    images.push_back({"version4", image});
    images.back().second[4] = 4;
    images.push_back({"flipped", image});
    images.back().second[700] ^= 0x20;
    images.push_back({"short", std::vector<std::uint8_t>(image.begin(), image.begin() + 30000)});
    images.push_back({"zero", std::vector<std::uint8_t>(image.size(), 0)});
    return images;
}
