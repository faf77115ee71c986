// The photo quiz's folder: its description, settings (the timing and the reveal time at their defaults), camera shots, question table, voice-over table and one drawn picture per question
// (a shape, a flag, a symbol or a letter on a plain background) in "Images/".
#include "platform/windows/Font8x16.h"
#include "tools/sampledata/QuizFolderData.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/sampledata/games/WasIstDasQuestions.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
// Serves as the registered name, as the name given to the quiz folder and as part of the image
// path, so the pictures follow when it changes.
constexpr const char* kWasIstDasGame = "WasIstDasMiniGame";
// The pictures are 2:1, the shape of the panel they are shown on.
constexpr std::int32_t kPhotoWidth = 96;
// The painters' range is 4 wide and 2 high, so a pixel measures 4/96 = 2/48 both ways and circles
// stay round. Changing one side alone would stretch every picture.
constexpr std::int32_t kPhotoHeight = 48;

// Opaque colour in 8-bit channels; PhotoPixels adds the alpha value.
struct PhotoColour
{
    std::uint8_t r, g, b;
};

constexpr PhotoColour kPhotoSky{150, 200, 240};
constexpr PhotoColour kPhotoWhite{250, 250, 250};
constexpr PhotoColour kPhotoRed{210, 30, 40};
constexpr PhotoColour kPhotoYellow{250, 210, 30};
constexpr PhotoColour kPhotoGreen{40, 140, 60};
constexpr PhotoColour kPhotoBrown{120, 80, 40};
constexpr PhotoColour kPhotoBlack{20, 20, 20};
constexpr PhotoColour kPhotoGrey{128, 128, 128};
constexpr PhotoColour kPhotoBlue{40, 70, 180};

// The colour at (x, y): x from -2 (left) to 2, y from -1 (bottom) to 1.
using PhotoPainter = std::function<PhotoColour(float x, float y)>;

// Compares squares to avoid a root; points exactly on the rim count as inside.
bool PhotoInCircle(float x, float y, float cx, float cy, float radius)
{
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// Inside the triangle with apex (0, top) and base corners (+-halfBase, bottom).
bool PhotoInTriangle(float x, float y, float top, float bottom, float halfBase)
{
    // Needed because the width formula alone would go on widening below the base. The top must lie
    // above the bottom, or the division below breaks down.
    if (y > top || y < bottom)
        return false;
    // The half width grows evenly from 0 at the apex to halfBase at the base. For the house's roof
    // (0.85, 0.1, 0.9), y = 0.475 is halfway down and gives 0.45.
    return std::fabs(x) <= halfBase * (top - y) / (top - bottom);
}

// A glyph of the built-in font filling the picture's height, centred.
bool PhotoInGlyph(char letter, float x, float y)
{
    const std::uint8_t* glyph = GetFontGlyph(static_cast<unsigned char>(letter));
    // The glyph is 1 wide and 2 high, from x = -0.5 to 0.5. Rounding down matters: truncation
    // would pull points just left of -0.5 into column 0.
    const auto column = static_cast<std::int32_t>(std::floor((x + 0.5f) * FONT_GLYPH_WIDTH));
    // Rows count from the top, so y is flipped: y just below 1 gives row 0.
    const auto row = static_cast<std::int32_t>(std::floor((1.0f - y) / 2.0f * FONT_GLYPH_HEIGHT));
    if (column < 0 || column >= FONT_GLYPH_WIDTH || row < 0 || row >= FONT_GLYPH_HEIGHT)
        return false;
    // The highest bit of a row's byte is its leftmost pixel. The range check above must come
    // first, as it guards both the array index and the shift.
    return (glyph[row] & (0x80 >> column)) != 0;
}

// The edge is given as a radius per angle. The cosine's absolute value repeats every 72 degrees,
// which makes five points: the tips reach 0.85, the first at angle 0 (to the right), and the
// notches between them fall to 0.45.
PhotoColour PhotoStar(float x, float y)
{
    const float angle = std::atan2(y, x);
    const float radius = std::sqrt(x * x + y * y);
    const float edge = 0.45f + 0.4f * std::fabs(std::cos(2.5f * angle));
    return radius <= edge ? kPhotoYellow : kPhotoBlue;
}

PhotoColour PhotoHeart(float x, float y)
{
    const bool lobes = PhotoInCircle(x, y, -0.35f, 0.3f, 0.4f) || PhotoInCircle(x, y, 0.35f, 0.3f, 0.4f);
    // Passing -y turns the triangle upside down: its tip is at y = -0.9 and its base at y = 0.35.
    // The half base of 0.75 matches the outer reach of the lobes, 0.35 + 0.4.
    return lobes || PhotoInTriangle(x, -y, 0.9f, -0.35f, 0.75f) ? kPhotoRed : kPhotoWhite;
}

PhotoColour PhotoHouse(float x, float y)
{
    // The door is tested before the wall, which would otherwise cover it.
    if (std::fabs(x) < 0.15f && y < -0.4f)
        return kPhotoBrown;
    if (std::fabs(x) < 0.7f && y < 0.1f && y > -0.9f)
        return kPhotoWhite;
    // The roof starts where the wall ends, at y = 0.1, and overhangs it by 0.2 on each side.
    return PhotoInTriangle(x, y, 0.85f, 0.1f, 0.9f) ? kPhotoRed : kPhotoSky;
}

PhotoColour PhotoTrafficLight(float x, float y)
{
    const float lights[3] = {0.6f, 0.0f, -0.6f};
    const PhotoColour colours[3] = {kPhotoRed, kPhotoYellow, kPhotoGreen};
    // The lamps come before the black housing they lie in. Their centres are 0.6 apart and their
    // radii 0.25, which leaves a gap of 0.1 between neighbours.
    for (int i = 0; i < 3; ++i)
        if (PhotoInCircle(x, y, 0.0f, lights[i], 0.25f))
            return colours[i];
    return std::fabs(x) < 0.35f ? kPhotoBlack : kPhotoSky;
}

PhotoColour PhotoSnowman(float x, float y)
{
    // Nose and eyes lie inside the head, so they must be tested before the white circles. Head and
    // body meet at y = 0.2.
    if (PhotoInCircle(x, y, 0.05f, 0.5f, 0.06f) || PhotoInCircle(x, y, -0.12f, 0.55f, 0.05f) ||
        PhotoInCircle(x, y, 0.12f, 0.55f, 0.05f))
        return kPhotoBlack;
    return PhotoInCircle(x, y, 0.0f, 0.5f, 0.3f) || PhotoInCircle(x, y, 0.0f, -0.35f, 0.55f) ? kPhotoWhite : kPhotoSky;
}

PhotoColour PhotoRainbow(float x, float y)
{
    const PhotoColour bands[] = {kPhotoRed, {240, 140, 30}, kPhotoYellow, kPhotoGreen, kPhotoBlue};
    // The arcs are centred on the middle of the picture's bottom edge, so only their upper halves
    // show.
    const float radius = std::sqrt(x * x + (y + 1.0f) * (y + 1.0f));
    // Bands are 0.15 wide and counted inwards from red. A radius of 1.4 gives 2.67 and so band 2,
    // yellow; below the innermost band the index passes 4 and the sky shows again.
    const auto band = static_cast<std::int32_t>((1.8f - radius) / 0.15f);
    return band >= 0 && band < 5 ? bands[band] : kPhotoSky;
}

PhotoColour PhotoMountain(float x, float y)
{
    // Leaving early for the sky lets the snow line below be a plain test of the height.
    if (!PhotoInTriangle(x, y, 0.8f, -1.0f, 1.6f))
        return kPhotoSky;
    return y > 0.35f ? kPhotoWhite : kPhotoGrey;
}

PhotoColour PhotoDie(float x, float y)
{
    const float pips[5][2] = {{-0.45f, 0.45f}, {0.45f, 0.45f}, {0.0f, 0.0f}, {-0.45f, -0.45f}, {0.45f, -0.45f}};
    // The pips are tested before the white face they lie on; what is outside the face is green.
    for (const auto& pip : pips)
        if (PhotoInCircle(x, y, pip[0], pip[1], 0.14f))
            return kPhotoBlack;
    return std::fabs(x) < 0.8f && std::fabs(y) < 0.8f ? kPhotoWhite : kPhotoGreen;
}

// Maps a picture's name to its painter. The keys must match the picture names in the question rows
// exactly, because WriteWasIstDasData looks them up by that name. The map is built once, on the
// first call.
const std::map<std::string, PhotoPainter>& PhotoPainters()
{
    static const std::map<std::string, PhotoPainter> painters = {
        {"Sonne", [](float x, float y) { return PhotoInCircle(x, y, 0, 0, 0.7f) ? kPhotoYellow : kPhotoSky; }},
        {"Mond",
         [](float x, float y) {
             // A disc with a second disc, shifted up and to the right, cut out of it leaves a
             // crescent open to that side.
             return PhotoInCircle(x, y, 0, 0, 0.75f) && !PhotoInCircle(x, y, 0.35f, 0.15f, 0.65f) ? kPhotoYellow : kPhotoBlack;
         }},
        {"Stern", &PhotoStar},
        {"Herz", &PhotoHeart},
        {"Haus", &PhotoHouse},
        {"Tanne",
         [](float x, float y) {
             if (std::fabs(x) < 0.12f && y < -0.6f)
                 return kPhotoBrown;
             return PhotoInTriangle(x, y, 0.95f, -0.6f, 0.8f) ? kPhotoGreen : kPhotoWhite;
         }},
        {"FlaggeDeutschland",
         [](float, float y) { return y > 0.33f ? kPhotoBlack : (y > -0.33f ? kPhotoRed : kPhotoYellow); }},
        {"Ampel", &PhotoTrafficLight},
        {"FlaggeSchweiz",
         [](float x, float y) {
             const bool bar = (std::fabs(x) < 0.2f && std::fabs(y) < 0.65f) || (std::fabs(y) < 0.2f && std::fabs(x) < 0.65f);
             return bar ? kPhotoWhite : kPhotoRed;
         }},
        {"Zielscheibe",
         [](float x, float y) {
             // Rings are 0.2 wide and numbered from the centre, even ones red: a distance of 0.5
             // falls in ring 2. Ring 4 ends at 1.0, the picture's upper and lower edge.
             const auto ring = static_cast<std::int32_t>(std::sqrt(x * x + y * y) / 0.2f);
             return ring > 4 ? kPhotoGreen : (ring % 2 == 0 ? kPhotoRed : kPhotoWhite);
         }},
        {"Schachbrett",
         [](float x, float y) {
             // Rounding down keeps the squares even across zero; truncation would merge the two
             // columns beside the centre into one.
             const auto column = static_cast<std::int32_t>(std::floor(x * 4.0f));
             const auto row = static_cast<std::int32_t>(std::floor(y * 4.0f));
             if (std::fabs(x) > 1.0f)
                 return kPhotoBrown;
             // The sum may be negative, and an odd one then leaves -1, so the test compares with 0
             // and not with 1.
             return (column + row) % 2 == 0 ? kPhotoBlack : kPhotoWhite;
         }},
        {"Regenbogen", &PhotoRainbow},
        {"Schneemann", &PhotoSnowman},
        {"BuchstabeA", [](float x, float y) { return PhotoInGlyph('A', x, y) ? kPhotoBlack : kPhotoWhite; }},
        {"BuchstabeZ", [](float x, float y) { return PhotoInGlyph('Z', x, y) ? kPhotoBlue : kPhotoWhite; }},
        {"Pfeil",
         [](float x, float y) {
             const bool shaft = x > -1.4f && x < 0.4f && std::fabs(y) < 0.2f;
             // The head starts where the shaft ends and narrows from a half height of 0.7 at x =
             // 0.4 to nothing at x = 1.4.
             const bool head = x >= 0.4f && x < 1.4f && std::fabs(y) < 0.7f * (1.4f - x);
             return shaft || head ? kPhotoBlue : kPhotoWhite;
         }},
        {"Pyramide",
         [](float x, float y) { return PhotoInTriangle(x, y, 0.8f, -0.8f, 1.3f) ? kPhotoYellow : kPhotoSky; }},
        {"Berg", &PhotoMountain},
        {"Leiter",
         [](float x, float y) {
             // The outer absolute value gives both rails their thickness, the inner one mirrors
             // them to x = -0.5 and 0.5.
             const bool rail = std::fabs(std::fabs(x) - 0.5f) < 0.08f;
             // Adding 1 keeps the argument of fmod from being negative, where the remainder would
             // be negative too and pass the test. The rungs repeat every 0.4 from the bottom edge
             // up.
             const bool rung = std::fabs(x) < 0.5f && std::fmod(y + 1.0f, 0.4f) < 0.08f;
             return rail || rung ? kPhotoBrown : kPhotoWhite;
         }},
        {"Raute", [](float x, float y) { return std::fabs(x) / 1.0f + std::fabs(y) / 0.9f <= 1.0f ? kPhotoRed : kPhotoWhite; }},
        {"Plus",
         [](float x, float y) {
             const bool bar = (std::fabs(x) < 0.15f && std::fabs(y) < 0.75f) || (std::fabs(y) < 0.15f && std::fabs(x) < 0.75f);
             return bar ? kPhotoBlack : kPhotoWhite;
         }},
        {"Wuerfel", &PhotoDie},
    };
    return painters;
}

// Calls the painter once per pixel and returns the colours as RGBA bytes, row by row from the top.
std::vector<std::uint8_t> PhotoPixels(const PhotoPainter& painter)
{
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(kPhotoWidth * kPhotoHeight) * 4);
    for (std::int32_t row = 0; row < kPhotoHeight; ++row)
        for (std::int32_t column = 0; column < kPhotoWidth; ++column)
        {
            // Samples at pixel centres, hence the half: column 0 gives about -1.98 and column 95
            // about 1.98.
            const float x = ((static_cast<float>(column) + 0.5f) / kPhotoWidth * 2.0f - 1.0f) * 2.0f;
            // Row 0 is the top, so y falls as the row grows, from about 0.98 to -0.98.
            const float y = 1.0f - (static_cast<float>(row) + 0.5f) / kPhotoHeight * 2.0f;
            const PhotoColour colour = painter(x, y);
            rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, 255});
        }
    return rgba;
}

bool WriteWasIstDasData(const SampleFolder& folder)
{
    // The opponent's values per difficulty stay at their defaults.
    const std::string settings = "<Float id=\"No Buzzing Timeout\" val=\"30\"/>\n<Float id=\"Player Timer Delay\" val=\"7\"/>\n"
                                 "<Float id=\"Post Buzzing Delay\" val=\"0.5\"/>\n<Float id=\"Resolve Time\" val=\"10\"/>\n";
    // The quiz folder goes first; if that fails, no picture is painted.
    if (!WriteQuizFolder(folder, {kWasIstDasGame, settings, WasIstDasQuestionsCsv(), "WasIstDas.csv", "wasistdas_",
                                  {{"FIRST", "Was ist auf dem ersten Bild zu sehen?"},
                                   {"NEXT", "Und was zeigt dieses Bild?"},
                                   {"WAIT", "Leider falsch. Jetzt darf der andere raten."},
                                   {"TIMEOUT1", "Die Zeit ist um."},
                                   {"TIMEOUT2", "Das hat keiner erkannt."},
                                   {"WRONGPPOINT", "Keine Antwort, trotzdem ein Punkt."},
                                   {"GEN_SOLUTION", "Die L\xC3\xB6sung ist:"},
                                   {"PWIN1", "Richtig erkannt, ein Punkt!"},
                                   {"PWIN2", "Richtig, das gibt zwei Punkte!"},
                                   {"TWIN1", "Tamo hat es erkannt, ein Punkt."},
                                   {"TWIN2", "Tamo holt zwei Punkte."}}}))
        return false;
    const std::string images = std::string("DvdPc/Common/MiniGames/") + kWasIstDasGame + "/Images/";
    for (const WasIstDasSampleRow& row : WasIstDasSampleRows())
    {
        const auto painter = PhotoPainters().find(row.picture);
        // The test for a missing entry must stay in front, as it keeps the end iterator from being
        // dereferenced. A row without a painter is passed over and does not count as a failure, so
        // a new question needs its entry in PhotoPainters to get a picture.
        if (painter != PhotoPainters().end() &&
            !WritePngPicture(folder, images + row.picture + ".png", kPhotoWidth, kPhotoHeight, PhotoPixels(painter->second)))
            return false;
    }
    return true;
}

// The question text, and the tutorial pages: against the computer, while answering, and for the second
// of two humans.
const SampleGameRegistration wasIstDasData{
    kWasIstDasGame, &WriteWasIstDasData,
    {{6050, "Was ist auf dem Bild zu sehen?"}},
    {{"900", "pc", "5", "Buzzern, sobald du das Bild erkennst", "0", ""},
     {"901", "pc", "3", "Die richtige Antwort anklicken", "0", ""},
     {"902", "pc", "5", "Spieler 2: Buzzern mit der eigenen Taste", "0", ""}}};
} // namespace
