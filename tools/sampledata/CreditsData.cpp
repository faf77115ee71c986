/*
 * Produces what the credits screen reads: two texts, a compressed Flash movie built from the
 * declaration in the header, and three small pictures computed from formulas. The picture
 * functions turn a position, u and v from 0 to 1, into a colour and are passed to WriteTgaPicture
 * as arguments. The writes are chained, so the first failure skips the rest.
 */
#include "tools/sampledata/CreditsData.h"

#include "tools/sampledata/CastTexts.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/swfmovie/SwfMovieWriter.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr std::int32_t kCreditsPictureEdge = 16;

// A white scrap with a soft edge.
Color32 Scrap(float u, float v)
{
    // Distance to the nearest border: 0 at the rim, 0.5 in the middle.
    const float edge = std::fmin(std::fmin(u, 1.0f - u), std::fmin(v, 1.0f - v));
    // Reaches full opacity an eighth of the way in, which is two of the 16 pixels.
    return Color32(255, 255, 255, PictureByte(edge * 8.0f));
}

// Coloured speckles that tint the scraps.
Color32 Noise(float u, float v)
{
    const float a = std::sin(u * 37.0f + v * 11.0f) * 0.5f + 0.5f;
    const float b = std::sin(u * 13.0f - v * 29.0f) * 0.5f + 0.5f;
    return Color32(PictureByte(a), PictureByte(b), PictureByte(1.0f - a * b), 255);
}

// A four-pointed star fading from the centre.
Color32 FlareStar(float u, float v)
{
    const float x = std::fabs(2.0f * u - 1.0f);
    const float y = std::fabs(2.0f * v - 1.0f);
    // The product x * y is 0 on both axes, so the arms lie there and still have 0.5 at the border;
    // on the diagonal the star ends at x = y = 1/3.
    const float star = std::fmax(0.0f, 1.0f - 6.0f * x * y - (x + y) * 0.5f);
    return Color32(255, 255, 255, PictureByte(star));
}
} // namespace

bool WriteCreditsData(const SampleFolder& folder)
{
    const std::int32_t edge = kCreditsPictureEdge;
    SwfMovieSettings settings;
    settings.compressed = true;
    const std::vector<std::uint8_t> movie = SwfMovieWriter::Write(settings, CreditsData::MOVIE);
    return folder.WriteText("DvdPc/Common/Credits/Credits_PC.csv", CreditsTable()) &&
           folder.WriteText("DvdPc/Common/Credits/GameEndInfo.xml", GameEndInfoXml()) &&
           folder.WriteBytes("DvdPc/Common/Gui/menu/Credits_Pc.swf", movie) &&
           WriteTgaPicture(folder, "DvdPc/Common/Credits/particle.tga", edge, edge, Scrap) &&
           WriteTgaPicture(folder, "DvdPc/Common/Credits/noise.tga", edge, edge, Noise) &&
           WriteTgaPicture(folder, "DvdPc/Common/Effects/Textures/FlareStar_diff.tga", edge, edge, FlareStar);
}

