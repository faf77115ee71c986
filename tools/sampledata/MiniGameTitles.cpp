/*
 * Paints one small gradient picture per game folder, so every title the game asks for by name has
 * a texture. The scan of the minigames folder supplies the names, which pass through the file name
 * rule and then the same writer that serves single wordings. It sees only folders that already
 * hold an Info.xml, so the descriptions must be written first.
 */
#include "tools/sampledata/MiniGameTitles.h"

#include "foundation/math/Color32.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleImages.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
constexpr const char* kTitleWordingFolder = "DvdPc/Common/Gui/Titlecard/Textures/Text/";
constexpr const char* kTitledMiniGamesFolder = "DvdPc/Common/MiniGames";
constexpr std::int32_t kTitleWordingWidth = 64;
constexpr std::int32_t kTitleWordingHeight = 16;

// The title's file name of a game folder: the game loads the air hockey's title as "AirHockeyMiniGame".
std::string TitleWordingFile(const std::string& gameFolder)
{
    return (gameFolder == "AirhockeyMiniGame" ? std::string("AirHockeyMiniGame") : gameFolder) + ".tga";
}
} // namespace

bool WriteTitleCardWording(const SampleFolder& folder, const std::string& name)
{
    return WriteTgaPicture(folder, kTitleWordingFolder + name, kTitleWordingWidth, kTitleWordingHeight,
                           [](float u, float v) {
                               // Red and green climb from 0.5 at u = 0 to 1.0 at u = 1 while blue
                               // follows v, so the picture varies along both axes.
                               const std::uint8_t light = PictureByte(0.5f + 0.5f * u);
                               return Color32(light, light, PictureByte(v), 255);
                           });
}

bool WriteMiniGameTitles(const SampleFolder& folder)
{
    std::error_code error;
    // With the error code overload a folder that cannot be opened gives an empty range instead of
    // an exception, and the final return reports it as failure.
    for (const auto& entry : std::filesystem::directory_iterator(folder.GetRoot() / kTitledMiniGamesFolder, error))
    {
        if (std::filesystem::exists(entry.path() / "Info.xml") &&
            !WriteTitleCardWording(folder, TitleWordingFile(entry.path().filename().string())))
            return false;
    }
    return !error;
}
