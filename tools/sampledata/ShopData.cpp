/*
 * Writes the shop's movies, price table, pictures and clips, stopping with false at the first file
 * that fails. The movies are built from the text declarations in the ShopData namespace and the
 * table is stored as it stands there, while pictures and clips are generated here.
 */
#include "tools/sampledata/ShopData.h"

#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/swfmovie/SwfMovieWriter.h"
#include "tools/wavwriter/WavWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
struct ShopMovie
{
    const char* name;
    const char* declaration;
};
// Each name becomes a file name under the menu folder, paired with the declaration its movie is
// built from.
constexpr ShopMovie kShopMovies[] = {
    {"UnlockablesCategories", ShopData::CATEGORIES_MOVIE},
    {"UnlockablesDetails", ShopData::DETAILS_MOVIE},
    {"UnlockablesFullscreen", ShopData::FULLSCREEN_MOVIE},
    {"Background", ShopData::BACKGROUND_MOVIE},
};
// A few of the pictures and clips, numbered as the shop names them.
constexpr int kShopPictures = 3;
constexpr int kShopClips = 2;
constexpr int kShopPictureSize = 64;
constexpr int kShopClipMilliseconds = 500;

std::string Numbered(const char* format, int number)
{
    // The buffer bounds the path: snprintf cuts off whatever passes 95 characters. The longest
    // path used here has 44. Number 1 with "%02d" gives "01".
    char path[96];
    std::snprintf(path, sizeof(path), format, number);
    return path;
}
} // namespace

bool WriteShopData(const SampleFolder& folder)
{
    SwfMovieSettings settings;
    settings.compressed = true;
    for (const ShopMovie& movie : kShopMovies)
    {
        const std::vector<std::uint8_t> bytes = SwfMovieWriter::Write(settings, movie.declaration);
        if (!folder.WriteBytes(std::string("DvdPc/Common/Gui/menu/") + movie.name + ".swf", bytes))
            return false;
    }
    if (!folder.WriteText("DvdPc/Common/MetaData/UnlockablesInfo.xml", ShopData::PRICE_TABLE))
        return false;
    for (int number = 1; number <= kShopPictures; ++number)
    {
        // The two pictures swap the directions of their gradients and differ in blue and green, so
        // artwork and photo can be told apart on screen; the number does not change the picture.
        const auto artwork = [](float u, float v) { return Color32(PictureByte(u), PictureByte(v), 128, 255); };
        const auto photo = [](float u, float v) { return Color32(PictureByte(v), 96, PictureByte(u), 255); };
        if (!WriteTgaPicture(folder, Numbered("DvdPc/Common/Gui/Unlockables/Artwork%02d.tga", number),
                             kShopPictureSize, kShopPictureSize, artwork) ||
            !WriteTgaPicture(folder, Numbered("DvdPc/Common/Gui/Unlockables/Foto%02d.tga", number), kShopPictureSize,
                             kShopPictureSize, photo))
            return false;
    }
    // One silent clip is made once and written under each number.
    const std::string clip = WavWriter::Silence({22050, 1}, kShopClipMilliseconds);
    for (int number = 1; number <= kShopClips; ++number)
        if (!folder.WriteText(Numbered("DvdPc/Common/Gui/Unlockables/AudioClip%02d.wav", number), clip))
            return false;
    return true;
}
