// The buzzer quizzes' folders below "DvdPc/Common/MiniGames/": "ToveskMiniGame" (general-knowledge
// questions, the guest presenter's voice-over table with his way of saying the player names) and
// "AutokennzeichenMiniGame" (questions on the district codes of licence plates, a small PNG of each
// plate in "Images/", its voice-over table), each with Info.xml, Scenes.xml and its settings; the guest
// presenter Dorel's model in "DvdPc/Common/Characters/Dorel/"; and both games' tutorial pages.
#include "tools/sampledata/BuzzerQuizTables.h"

#include "platform/windows/Font8x16.h"
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/sampledata/MiniGameData.h"
#include "tools/sampledata/MiniGameIds.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/voicetable/VoiceTableWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Common prefix; a game's folder is this plus its name plus a slash.
constexpr const char* kBuzzerMiniGames = "DvdPc/Common/MiniGames/";
constexpr const char* kToveskGame = "ToveskMiniGame";
constexpr const char* kPlateGame = "AutokennzeichenMiniGame";
constexpr const char* kGuestFolder = "DvdPc/Common/Characters/Dorel/";

// A white plate with a black rim, the blue band of the country on the left and the text in the
// built-in font at twice its size.
std::vector<std::uint8_t> PlatePixels(const std::string& text, char land, std::int32_t& width, std::int32_t& height)
{
    constexpr std::int32_t kScale = 2;
    constexpr std::int32_t kBand = 20;
    constexpr std::int32_t kMargin = 6;
    // With glyphs of 8 by 16, a text of six characters gives 20 + 12 + 6 * 16 = 128 pixels in
    // width and 32 + 12 = 44 in height. Both go back to the caller, who needs them to store the
    // picture.
    width = kBand + kMargin * 2 + static_cast<std::int32_t>(text.size()) * FONT_GLYPH_WIDTH * kScale;
    height = FONT_GLYPH_HEIGHT * kScale + kMargin * 2;
    // Filling with 255 makes the plate white and opaque at once. The put helper below leaves the
    // fourth byte alone, so the alpha stays 255.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height) * 4, 255);
    // Does no range check; the loops below have to stay inside the plate. It reads width and
    // height by reference, so both must be set before the first call.
    auto put = [&](std::int32_t x, std::int32_t y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        const std::size_t at = static_cast<std::size_t>(y * width + x) * 4;
        rgba[at] = r;
        rgba[at + 1] = g;
        rgba[at + 2] = b;
    };
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
        {
            // The rim is tested before the band, so it also runs around the blue part, which is
            // left with columns 2 to 19.
            if (x < 2 || y < 2 || x >= width - 2 || y >= height - 2)
                put(x, y, 0, 0, 0);
            else if (x < kBand)
                put(x, y, 0, 51, 153);
        }
    // The country letter is drawn at single size. It starts at column 6 and fits within the 20
    // pixels of the band; for a height of 44 it covers rows 14 to 29. The cast keeps character
    // codes above 127 from turning negative.
    const std::uint8_t* landGlyph = GetFontGlyph(static_cast<unsigned char>(land));
    for (std::int32_t row = 0; row < FONT_GLYPH_HEIGHT; ++row)
        for (std::int32_t column = 0; column < FONT_GLYPH_WIDTH; ++column)
            if ((landGlyph[row] & (0x80 >> column)) != 0)
                put(6 + column, height / 2 - FONT_GLYPH_HEIGHT / 2 + row, 255, 204, 0);
    // Counts bytes, just as the width does, so the last glyph ends exactly one margin before the
    // right edge.
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const std::uint8_t* glyph = GetFontGlyph(static_cast<unsigned char>(text[i]));
        // Each character takes 16 pixels: the first starts at 26, the third at 58.
        const std::int32_t left = kBand + kMargin + static_cast<std::int32_t>(i) * FONT_GLYPH_WIDTH * kScale;
        // Walks the target pixels and divides back to the font's, so one font pixel becomes a 2 by
        // 2 block. For x = 5 the column is 2 and the mask 0x20; the highest bit is the leftmost
        // pixel.
        for (std::int32_t y = 0; y < FONT_GLYPH_HEIGHT * kScale; ++y)
            for (std::int32_t x = 0; x < FONT_GLYPH_WIDTH * kScale; ++x)
                if ((glyph[y / kScale] & (0x80 >> (x / kScale))) != 0)
                    put(left + x, kMargin + y, 0, 0, 0);
    }
    return rgba;
}

// The opponent's numbers, written out with their default values.
std::string BuzzerQuizSettingsValues(bool typewriter)
{
    // The four arrays are read with one index, so their order must agree. Index 1 gives "Medium"
    // with reaction times from 3 to 5 and a hit rate of 90.
    const char* difficulties[] = {"Easy", "Medium", "Hard"};
    const int minimum[] = {7, 3, 1};
    const int maximum[] = {11, 5, 5};
    const int hitRate[] = {70, 90, 70};
    std::string values;
    for (int d = 0; d < 3; ++d)
    {
        const std::string name = difficulties[d];
        values += "<Int32 id=\"" + name + " Minimum Reaction Time\" val=\"" + std::to_string(minimum[d]) + "\"/>\n";
        values += "<Int32 id=\"" + name + " Maximum Reaction Time\" val=\"" + std::to_string(maximum[d]) + "\"/>\n";
        values += "<Int32 id=\"" + name + " Hit-Rate\" val=\"" + std::to_string(hitRate[d]) + "\"/>\n";
        values += "<Int32 id=\"" + name + " No Buzzing Chance\" val=\"0\"/>\n";
        values += "<Int32 id=\"" + name + " No Answer Chance\" val=\"0\"/>\n";
    }
    // These apply to all difficulties and are therefore written once, after the loop.
    values += "<Float id=\"No Buzzing Timeout\" val=\"30\"/>\n<Float id=\"Player Timer Delay\" val=\"7\"/>\n"
              "<Float id=\"Post Buzzing Delay\" val=\"0.5\"/>\n";
    // Only the general-knowledge quiz asks for this value; the plate quiz passes false.
    if (typewriter)
        values += "<Int32 id=\"Characters per second\" val=\"15\"/>\n";
    return values;
}

// Writes what both quizzes have in common. The name is used for the folder, the id lookup and the
// settings file, so it must be one that SampleMiniGameId knows.
bool WriteBuzzerQuizFolder(const SampleFolder& folder, const std::string& name, const std::string& questions,
                           bool typewriter, const std::string& voiceTable,
                           const std::vector<VoiceTableWriter::Row>& voiceRows)
{
    const std::string path = std::string(kBuzzerMiniGames) + name + "/";
    std::vector<SampleScene> scenes;
    for (const char* shot : {"SCENE_CENTER", "SCENE_PLAYER_1", "SCENE_PLAYER_2"})
    {
        // Takes a copy of the fourth global scene, which must therefore exist, and changes only
        // its name. All three shots show the same view.
        SampleScene scene = SampleGlobalScenes()[3];
        scene.name = shot;
        scenes.push_back(scene);
    }
    // Stops at the first failed write. GameObjects.xml is written on purpose without content.
    return folder.WriteText(path + "Info.xml",
                            MiniGameInfoXml(name, SampleMiniGameId(name), false, "MainStage", "StageMinigame")) &&
           folder.WriteText(path + "Scenes.xml", SceneCastXml("MiniGame/Scenes", scenes)) &&
           folder.WriteText(path + "GameObjects.xml", "") &&
           folder.WriteText(path + name + ".xml",
                            SettingsCastXml("MiniGame/Settings", 2.0f, 2.0f, "", BuzzerQuizSettingsValues(typewriter))) &&
           folder.WriteText(path + "Questions.csv", questions) &&
           folder.WriteText(path + "VoiceOvers/" + voiceTable, VoiceTableWriter::Write(voiceRows));
}

// The lines of a table, one per description, said by the moderator of the game.
std::vector<VoiceTableWriter::Row> BuzzerQuizLines(const std::vector<std::pair<std::string, std::string>>& lines,
                                                   const std::string& filePrefix)
{
    std::vector<VoiceTableWriter::Row> rows;
    for (const auto& [kind, text] : lines)
    {
        // The file name is the kind in lower case behind the prefix: "TIMEOUT1" becomes
        // "tovesk_timeout1". Only A to Z are changed, so digits and underscores stay, and the
        // result doesn't depend on the locale. The row keeps the kind itself in capitals.
        std::string file = kind;
        for (char& c : file)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        rows.push_back({kind, "0", "", filePrefix + file, text, "", "", ""});
    }
    return rows;
}

// The guest's table stands alone (the general one is not loaded for his game), so it also holds the
// lines of the minigame's opening and close.
bool WriteToveskFolder(const SampleFolder& folder)
{
    // The umlauts are written as UTF-8 bytes. Where a letter from a to f follows, as in
    // "n\xC3\xA4" "chste", the literal is split, since the escape would otherwise take the c as
    // another hex digit.
    std::vector<VoiceTableWriter::Row> rows = BuzzerQuizLines(
        {{"INTRO", "Willkommen zum Quiz mit mir, Dorel!"},
         {"RULES", "Wer zuerst buzzert, darf antworten. F\xC3\xBCnf Punkte gewinnen."},
         {"FIRST", "Hier kommt die erste Frage."},
         {"PROBE", "Wir proben mit drei Fragen."},
         {"NEXT", "Und die n\xC3\xA4" "chste Frage."},
         {"WAIT", "Leider falsch. Jetzt ist der andere dran."},
         {"TIMEOUT1", "Die Zeit ist um."},
         {"TIMEOUT2", "Das wusste wohl keiner."},
         {"WRONGPPOINT", "Auch keine Antwort, aber der Punkt geht an dich."},
         {"CORRANS", "Die richtige Antwort lautet:"},
         {"PWIN1", "Richtig, ein Punkt!"},
         {"PWIN2", "Richtig, zwei Punkte!"},
         {"TWIN1", "Tamo wei\xC3\x9F es, ein Punkt."},
         {"TWIN2", "Tamo holt zwei Punkte."},
         {"PROBEFIN", "Das war die Probe."},
         {"PWIN", "Gewonnen, gratuliere!"},
         {"TWIN", "Tamo gewinnt das Quiz."},
         {"INTRESULT", "Und das Ergebnis:"}},
        "tovesk_");
    // The guest says the player names his own way.
    const char* names[][2] = {{"Anna", "f"}, {"Bernd", "m"}, {"Clara", "f"}, {"Dieter", "m"}};
    // Each name gives two rows, the full name and a short form. The bound must equal the number of
    // names above.
    for (int i = 0; i < 4; ++i)
    {
        rows.push_back({"NAME", "", "", "TVK_NAME_" + std::to_string(i + 1), names[i][0], "", names[i][1], ""});
        // The short form is the first three letters: "Dieter" becomes "Die" in TVK_SNAME_4. A
        // shorter name would be kept whole. These rows bypass BuzzerQuizLines, so their file names
        // stay in capitals.
        rows.push_back({"NAME", "", "", "TVK_SNAME_" + std::to_string(i + 1), std::string(names[i][0]).substr(0, 3),
                        "", names[i][1], ""});
    }
    return WriteBuzzerQuizFolder(folder, kToveskGame, ToveskQuestionsCsv(), true, "Tovesk.csv", rows);
}

bool WritePlateFolder(const SampleFolder& folder)
{
    // The moderator's lines, with one question for each of the three countries. The literals are
    // split after an umlaut for the same reason as in the guest's table.
    const std::vector<VoiceTableWriter::Row> rows =
        BuzzerQuizLines({{"FIRST", "Schauen wir uns das erste Kennzeichen an."},
                         {"NEXT", "Hier ist das n\xC3\xA4" "chste Kennzeichen."},
                         {"WOHERD", "Woher aus Deutschland kommt dieser Wagen?"},
                         {"WOHERA", "Woher aus \xC3\x96sterreich kommt dieser Wagen?"},
                         {"WOHERS", "Woher aus der Schweiz kommt dieser Wagen?"},
                         {"COMMENT", "Na, wer traut sich?"},
                         {"CORR", "Stimmt genau!"},
                         {"WRONG", "Das war leider nichts."},
                         {"TIMEOUT1", "Die Zeit ist um."},
                         {"TIMEOUT2", "Keiner wusste es."},
                         {"WRONGPPOINT", "Keine Antwort, trotzdem ein Punkt."},
                         {"GEN_SOLUTION", "Die L\xC3\xB6sung ist:"}},
                        "autokennzeichen_");
    // The shared files come first; if one of them fails, no plate is drawn.
    if (!WriteBuzzerQuizFolder(folder, kPlateGame, AutokennzeichenQuestionsCsv(), false, "Autokennzeichen.csv", rows))
        return false;
    // The pictures are made from the list BuzzerPlates returns, so a new entry there gets its
    // picture without a change here.
    for (const BuzzerPlate& plate : BuzzerPlates())
    {
        std::int32_t width = 0;
        std::int32_t height = 0;
        // Fills in width and height, which must be known before the picture is written below.
        const std::vector<std::uint8_t> rgba = PlatePixels(BuzzerPlateText(plate), plate.land, width, height);
        if (!WritePngPicture(folder, std::string(kBuzzerMiniGames) + kPlateGame + "/Images/" + BuzzerPlatePictureName(plate) + ".png",
                             width, height, rgba))
            return false;
    }
    return true;
}

bool WriteGuest(const SampleFolder& folder)
{
    // Both files come from the same model writer: one under the guest's name with the flag set,
    // the other under the sample character's name with it cleared. Both are complete in memory
    // before the first is stored.
    const std::vector<std::uint8_t> model = WriteSampleCharacterModelFile({"Dorel", true, {}});
    const std::vector<std::uint8_t> skeleton = WriteSampleCharacterModelFile({SampleCharacterName, false, {}});
    return folder.WriteBytes(std::string(kGuestFolder) + "Dorel.gr2", model) &&
           folder.WriteBytes(std::string(kGuestFolder) + "Skeleton.gr2", skeleton) &&
           WriteDefaultTextures(folder, std::string(kGuestFolder) + "Textures/");
}

// Joins the quiz folder and the guest's model into one function, since the registration below
// takes a single pointer. The guest is skipped if the folder fails.
bool WriteToveskData(const SampleFolder& folder)
{
    return WriteToveskFolder(folder) && WriteGuest(folder);
}

// The in-game tutorial pages of both quizzes: the buzz (offset 0), the answer (1) and the second
// player's buzz (2).
const SampleGameRegistration toveskData{
    kToveskGame, &WriteToveskData, {},
    {{"400", "pc", "5", "Buzzern mit der Leertaste", "0", ""},
     {"401", "pc", "3", "Antwort anklicken", "0", ""},
     {"402", "pc", "5", "Spieler 2: Buzzern mit der eigenen Taste", "0", ""}}};
// The plate writer is local to this namespace and is reached only through the pointer handed over
// here, so this object is needed although no code names it. Its pages match those of the other
// quiz but count from 500 instead of 400.
const SampleGameRegistration autokennzeichenData{
    kPlateGame, &WritePlateFolder, {},
    {{"500", "pc", "5", "Buzzern mit der Leertaste", "0", ""},
     {"501", "pc", "3", "Antwort anklicken", "0", ""},
     {"502", "pc", "5", "Spieler 2: Buzzern mit der eigenen Taste", "0", ""}}};
} // namespace
