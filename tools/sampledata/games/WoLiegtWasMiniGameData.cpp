// The map quiz's folder "[PP]/Common/MiniGames/WoLiegtWasMiniGame": its description, settings with the
// computer's distance bands at their defaults, camera shots, the question table (German questions on
// where a place lies, with the place's pixel on the map), the voice-over table "WoLiegtWas.csv" and the
// region map "CodedMap.raw", painted from a small schematic Europe of polygons of our own: sea all round,
// Germany as code 2 and the other countries as codes 3 and up. The game's pin sounds in
// "[PP]/Common/Audio/Sfx/Minigames/WoLiegtWasMiniGame/". Its tutorial pages.
#include "tools/sampledata/games/WoLiegtWasSampleData.h"

#include "tools/sampledata/QuizFolderData.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/wavwriter/WavWriter.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Generates the map quiz's sample files from two static tables that share one pixel grid: region
// outlines and places. WoLiegtWasSampleMap rasterises the outlines into a byte per pixel, asking
// WoLiegtWasInside about each one, while WoLiegtWasQuestionsCsv turns the places into rows.
// WriteWoLiegtWasData passes settings, questions and spoken lines to WriteQuizFolder, then adds
// the map and two silent sounds. Moving an outline or a place means checking the other table,
// since nothing here tests that a place lies in its country.
constexpr int kWoLiegtWasMapWidth = 800;
constexpr const char* kWoLiegtWasSounds = "DvdPc/Common/Audio/Sfx/Minigames/WoLiegtWasMiniGame/";
constexpr WavWriter::Format kWoLiegtWasWavFormat{22050, 1};
constexpr int kWoLiegtWasMapHeight = 420;

// A corner in map pixels; x grows to the right and y downwards, as the map is stored row by row
// from the top.
struct WoLiegtWasMapPoint
{
    int x;
    int y;
};

// A region's code and outline; later regions paint over earlier ones.
struct WoLiegtWasMapRegion
{
    // Written to the map as one byte. 0 is what unpainted pixels hold, the sea, so a region needs
    // another value.
    std::uint8_t code;
    // Closed implicitly from the last corner back to the first, so the first is not repeated.
    std::vector<WoLiegtWasMapPoint> outline;
};

const std::vector<WoLiegtWasMapRegion>& WoLiegtWasMapRegions()
{
    // The order matters where outlines overlap. Austria comes after Germany and takes the strip
    // from y = 250 down, so Munich at (450, 245) keeps code 2; Italy comes later still and takes
    // pixel (460, 265) from Austria.
    static const std::vector<WoLiegtWasMapRegion> regions = {
        {3, {{250, 190}, {330, 175}, {385, 200}, {390, 260}, {360, 300}, {300, 330}, {240, 310}, {235, 250}}}, // France
        {2, {{385, 140}, {440, 130}, {475, 140}, {480, 200}, {470, 250}, {430, 265}, {390, 260}, {385, 200}}}, // Germany
        {4, {{150, 320}, {240, 310}, {300, 330}, {290, 390}, {200, 400}, {140, 380}}},                         // Spain
        {9, {{440, 250}, {520, 250}, {520, 268}, {440, 268}}},                                                 // Austria
        {5, {{430, 265}, {470, 260}, {490, 300}, {520, 360}, {500, 380}, {470, 330}, {440, 300}}},             // Italy
        {6, {{475, 135}, {580, 135}, {580, 235}, {475, 235}}},                                                 // Poland
        {7, {{400, 20}, {520, 15}, {560, 60}, {500, 120}, {440, 110}, {410, 60}}},                             // Scandinavia
        {8, {{230, 70}, {290, 60}, {320, 120}, {300, 180}, {250, 175}, {240, 120}}},                           // Britain
        {10, {{580, 100}, {760, 100}, {760, 330}, {580, 330}}},                                                // the east
        {11, {{520, 275}, {580, 260}, {620, 330}, {580, 380}, {530, 340}}},                                    // the Balkans
    };
    return regions;
}

// Even-odd rule at the pixel's centre.
bool WoLiegtWasInside(const std::vector<WoLiegtWasMapPoint>& outline, double x, double y)
{
    bool inside = false;
    // j trails i by one corner and starts at the last, which brings in the closing edge. With an
    // empty outline the size - 1 wraps round, but the loop never runs and the result is false.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
    {
        const WoLiegtWasMapPoint& a = outline[i];
        const WoLiegtWasMapPoint& b = outline[j];
        // Counts the edges crossed by a ray going right from the point; an odd count means inside.
        // The first test drops horizontal edges, so b.y - a.y is not zero in the division. For
        // Austria and (480.5, 258.5), the right side at x = 520 flips the result to true and the
        // left side at 440 does not count.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / static_cast<double>(b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// A question, the place's name and its pixel.
struct WoLiegtWasSampleRow
{
    const char* question;
    const char* place;
    int x;
    int y;
};

// Row order numbers the recordings in WoLiegtWasQuestionsCsv, so a new row in the middle shifts
// the names after it.
const std::vector<WoLiegtWasSampleRow>& WoLiegtWasSampleRows()
{
    static const std::vector<WoLiegtWasSampleRow> rows = {
        {"Wo liegt die Hauptstadt Berlin?", "Berlin", 460, 170},
        {"Wo liegt die Hafenstadt Hamburg?", "Hamburg", 420, 140},
        {"Wo liegt M\xC3\xBCnchen?", "M\xC3\xBCnchen", 450, 245},
        {"Wo liegt K\xC3\xB6ln am Rhein?", "K\xC3\xB6ln", 395, 195},
        {"Wo liegt Kiel an der Ostsee?", "Kiel", 425, 137},
        {"Wo liegt Frankfurt am Main?", "Frankfurt am Main", 415, 210},
        {"Wo liegt Dresden an der Elbe?", "Dresden", 470, 200},
        {"Wo liegt die Hansestadt Rostock?", "Rostock", 450, 137},
        {"Wo liegt Paris?", "Paris", 320, 210},
        {"Wo liegt die Hafenstadt Marseille?", "Marseille", 345, 305},
        {"Wo liegt Brest in der Bretagne?", "Brest", 245, 240},
        {"Wo liegt Madrid?", "Madrid", 220, 355},
        {"Wo liegt Barcelona?", "Barcelona", 285, 340},
        {"Wo liegt Rom?", "Rom", 480, 320},
        {"Wo liegt Neapel?", "Neapel", 495, 345},
        {"Wo liegt Warschau?", "Warschau", 540, 180},
        {"Wo liegt Danzig?", "Danzig", 520, 140},
        {"Wo liegt Stockholm?", "Stockholm", 500, 70},
        {"Wo liegt Oslo?", "Oslo", 450, 60},
        {"Wo liegt London an der Themse?", "London", 290, 150},
        {"Wo liegt Edinburgh?", "Edinburgh", 265, 95},
        {"Wo liegt Wien an der Donau?", "Wien", 510, 258},
        {"Wo liegt Kiew?", "Kiew", 680, 180},
        {"Wo liegt Bukarest?", "Bukarest", 640, 300},
        {"Wo liegt Belgrad?", "Belgrad", 565, 300},
    };
    return rows;
}

std::string WoLiegtWasSettingsValues()
{
    const char* difficulties[] = {"Easy", "Medium", "Hard"};
    // The columns follow the order of suffixes, the rows that of difficulties: Easy gets 200 to
    // 400 for Germany and 400 to 800 for Europe. Each harder level halves all four numbers.
    const int distances[3][4] = {{200, 400, 400, 800}, {100, 200, 200, 400}, {50, 100, 100, 200}};
    const char* suffixes[] = {" Min Distance Germany", " Max Distance Germany", " Min Distance Europe", " Max Distance Europe"};
    std::string values;
    for (int d = 0; d < 3; ++d)
        for (int field = 0; field < 4; ++field)
            values += std::string("<Int32 id=\"") + difficulties[d] + suffixes[field] + "\" val=\"" +
                      std::to_string(distances[d][field]) + "\"/>\n";
    return values + "<Float id=\"km/Pixel\" val=\"8.48512\"/>\n";
}

// The quiz folder is written first; a failure there or in a later write skips the rest and returns
// false. The map's path spells out the game's name again, so it must change along with the one
// given to WriteQuizFolder.
bool WriteWoLiegtWasData(const SampleFolder& folder)
{
    return WriteQuizFolder(folder, {"WoLiegtWasMiniGame", WoLiegtWasSettingsValues(), WoLiegtWasQuestionsCsv(), "WoLiegtWas.csv",
                                    "woliegtwas_",
                                    {{"FIRST", "Wo liegt was? Setzt eure Nadeln auf die Karte!"},
                                     {"NEXT", "Und der n\xC3\xA4" "chste Ort."},
                                     {"QUESTION", "Na, wo liegt es denn? Setz deine Nadel!"},
                                     {"GEN_SOLUTION", "Schauen wir uns die L\xC3\xB6sung an."},
                                     {"TIE", "Gleich weit entfernt, beide bekommen einen Punkt."},
                                     {"PLCLOSER", "Diese Nadel war n\xC3\xA4her dran!"},
                                     {"TCLOSER", "Tamo war diesmal n\xC3\xA4her dran."},
                                     {"WRONGT", "Da lag Tamo aber weit daneben!"},
                                     {"PINSEA", "Die Nadel steckt im Meer, das war nichts."}}}) &&
           folder.WriteText("DvdPc/Common/MiniGames/WoLiegtWasMiniGame/CodedMap.raw", WoLiegtWasSampleMap()) &&
           folder.WriteText(std::string(kWoLiegtWasSounds) + "sfx_place_pin.wav", WavWriter::Silence(kWoLiegtWasWavFormat, 150)) &&
           folder.WriteText(std::string(kWoLiegtWasSounds) + "sfx_pin_result.wav", WavWriter::Silence(kWoLiegtWasWavFormat, 700));
}

// The tutorial pages: placing the pin, then locking it in (and, with motion controllers, pointing).
const SampleGameRegistration woLiegtWasData{
    "WoLiegtWasMiniGame", &WriteWoLiegtWasData,
    {{800, "Setze deine Nadel dorthin, wo der gesuchte Ort liegt."},
     {801, "Klicke auf Einloggen, um die Nadel festzulegen."},
     {802, "Zeige auf die Karte und dr\xC3\xBC" "cke den Knopf."}},
    {{"800", "pc", "3", "Nadel mit Maus oder Richtungstasten setzen", "0", ""},
     {"801", "pc", "5", "Nadel einloggen", "0", ""},
     {"802", "pc", "3", "Auf die Karte zeigen", "0", ""}}};
} // namespace

std::string WoLiegtWasSampleMap()
{
    // Starts as all sea. The length is given explicitly, as the zero bytes are data here and do
    // not end the string.
    std::string map(static_cast<std::size_t>(kWoLiegtWasMapWidth) * kWoLiegtWasMapHeight, '\0');
    // Sampling at pixel centres keeps y off the whole-numbered corners, so no corner falls on the
    // ray. Austria's rectangle from (440, 250) to (520, 268) thus covers x 440 to 519 and y 250 to
    // 267, 80 x 18 pixels.
    for (const WoLiegtWasMapRegion& region : WoLiegtWasMapRegions())
        for (int y = 0; y < kWoLiegtWasMapHeight; ++y)
            for (int x = 0; x < kWoLiegtWasMapWidth; ++x)
                if (WoLiegtWasInside(region.outline, x + 0.5, y + 0.5))
                    map[static_cast<std::size_t>(y) * kWoLiegtWasMapWidth + static_cast<std::size_t>(x)] =
                        static_cast<char>(region.code);
    return map;
}

// Question; its recording; two unused cells; the place; x; y; an unused cell; the solution's recording.
std::string WoLiegtWasQuestionsCsv()
{
    std::string text;
    const std::vector<WoLiegtWasSampleRow>& rows = WoLiegtWasSampleRows();
    for (std::size_t r = 0; r < rows.size(); ++r)
    {
        const WoLiegtWasSampleRow& row = rows[r];
        char recordings[2][40];
        // Names count from 1 and are padded to three digits: the first row gets "VO_WLW_Q001" for
        // the question and "VO_WLW_S001" for the solution.
        std::snprintf(recordings[0], sizeof(recordings[0]), "VO_WLW_Q%03zu", r + 1);
        std::snprintf(recordings[1], sizeof(recordings[1]), "VO_WLW_S%03zu", r + 1);
        // The first row ends up with "Berlin" in cell five, 460 and 170 in six and seven, and the
        // solution's recording in nine. Cells are not quoted, so a ";" in a question or place
        // would shift the columns after it.
        text += std::string(row.question) + ";" + recordings[0] + ";;;" + row.place + ";" + std::to_string(row.x) + ";" +
                std::to_string(row.y) + ";;" + recordings[1] + "\r\n";
    }
    return text;
}
