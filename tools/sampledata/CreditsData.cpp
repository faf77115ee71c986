#include "tools/sampledata/CreditsData.h"

#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/swfmovie/SwfMovieWriter.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr std::int32_t kCreditsPictureEdge = 16;

// The credits movie: the next page's four headlines and bodies, the scroll offset on the root and on
// the slider, and "swapTexts" asking for the page after.
constexpr const char* kCreditsMovie = R"(swfdecl 1
mode strict
array secondHeadlineTexts string 4
array secondBodyTexts string 4
var xPosition s32 0
var credits.slider.x s32 0
function Init
function UpdateHudElement
method updateSecondSlots
method swapTexts emits "UpdateSecondTexts"
method printTexts
)";

// A white scrap with a soft edge.
Color32 Scrap(float u, float v)
{
    const float edge = std::fmin(std::fmin(u, 1.0f - u), std::fmin(v, 1.0f - v));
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
    const float star = std::fmax(0.0f, 1.0f - 6.0f * x * y - (x + y) * 0.5f);
    return Color32(255, 255, 255, PictureByte(star));
}
} // namespace

bool WriteCreditsData(const SampleFolder& folder)
{
    const std::int32_t edge = kCreditsPictureEdge;
    SwfMovieSettings settings;
    settings.compressed = true;
    const std::vector<std::uint8_t> movie = SwfMovieWriter::Write(settings, kCreditsMovie);
    return folder.WriteText("DvdPc/Common/Credits/Credits_PC.csv", CreditsTable()) &&
           folder.WriteText("DvdPc/Common/Credits/GameEndInfo.xml", GameEndInfoXml()) &&
           folder.WriteText("DvdPc/Common/Gui/menu/Credits_Pc.swf", std::string(movie.begin(), movie.end())) &&
           WriteTgaPicture(folder, "DvdPc/Common/Credits/particle.tga", edge, edge, Scrap) &&
           WriteTgaPicture(folder, "DvdPc/Common/Credits/noise.tga", edge, edge, Noise) &&
           WriteTgaPicture(folder, "DvdPc/Common/Effects/Textures/FlareStar_diff.tga", edge, edge, FlareStar);
}

std::string CreditsTable()
{
    // Ten entries: headlines in row 0, bodies in row 1, UTF-8 with umlauts, CR LF line ends.
    return "Regie;Moderation;Studio;Kamera;Licht;Ton;Maske;Kost\xC3\xBCme;Redaktion;Gesch\xC3\xA4" "ftsf\xC3\xBChrung\r\n"
           "Jana B\xC3\xB6hm;Marvik;Halle 7;Tom Kr\xC3\xA4mer;Lea Wei\xC3\x9F;Ole Sch\xC3\xBCtz;Mia Roth;Ida K\xC3\xB6nig;"
           "Paul Vogt;Eva M\xC3\xBCller\r\n";
}

std::string GameEndInfoXml()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<Root><Section id=\"Cast\"><Section id=\"CastManager\">\n"
                      "<Section id=\"Cast_0\"><T id=\"Name\" val=\"GameEndInfo\"/><I id=\"CastType\" val=\"0\"/>\n"
                      "<Section id=\"Cast\"><Section id=\"GameEndInfo\">\n"
                      "<Section id=\"Member_0\"><T id=\"Name\" val=\"GameEndInfo\"/><T id=\"Type\" val=\"GameEndInfo\"/>\n"
                      "<I id=\"MemberType\" val=\"0\"/><Section id=\"Object\">\n";
    for (int c = 1; c <= 4; ++c)
    {
        const std::string n = std::to_string(c);
        xml += "<V3 id=\"Character " + n + " Position\" x=\"" + std::to_string(-1 - c) + "\" y=\"0\" z=\"" +
               std::to_string(c) + "\"/>\n";
        xml += "<Q id=\"Character " + n + " Rotation\" w=\"0.966\" x=\"0\" y=\"0.259\" z=\"0\"/>\n";
    }
    xml += "<V3 id=\"Host Character Position\" x=\"0\" y=\"0\" z=\"-2\"/>\n"
           "<Q id=\"Host Character Rotation\" w=\"1\" x=\"0\" y=\"0\" z=\"0\"/>\n"
           "<V3 id=\"Tamo Character Position\" x=\"3\" y=\"0\" z=\"1\"/>\n"
           "<Q id=\"Tamo Character Rotation\" w=\"0.966\" x=\"0\" y=\"-0.259\" z=\"0\"/>\n"
           "<V3 id=\"Suitcase0 Position\" x=\"-1\" y=\"0\" z=\"2\"/>\n"
           "<Q id=\"Suitcase0 Rotation\" w=\"1\" x=\"0\" y=\"0\" z=\"0\"/>\n"
           "<V3 id=\"Suitcase1 Position\" x=\"1\" y=\"0\" z=\"2\"/>\n"
           "<Q id=\"Suitcase1 Rotation\" w=\"1\" x=\"0\" y=\"0\" z=\"0\"/>\n"
           "<Section id=\"Logo settings\"><F id=\"Scale logos\" val=\"1\"/><F id=\"Frame logo X\" val=\"5\"/>"
           "<F id=\"Frame logo Y\" val=\"5\"/></Section>\n"
           "<Section id=\"Credits settings\"><F id=\"Feed time step\" val=\"3\"/></Section>\n"
           "<Section id=\"Camera settings\"><S id=\"Camera animation\" val=\"[CP]/Cameras/Intro_Cam_Game_01.gr2\"/></Section>\n"
           "<F id=\"ScrollTime\" val=\"9.0\"/>\n"
           "<S id=\"Light Setup\" val=\"Finale\"/>\n"
           "</Section></Section>\n</Section></Section></Section>\n</Section></Section></Root>\n";
    return xml;
}
