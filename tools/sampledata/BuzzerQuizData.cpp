#include "tools/sampledata/BuzzerQuizData.h"

#include "platform/windows/Font8x16.h"
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/sampledata/MiniGameData.h"
#include "tools/sampledata/MiniGameIds.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/voicetable/VoiceTableWriter.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr const char* kBuzzerMiniGames = "DvdPc/Common/MiniGames/";
constexpr const char* kToveskGame = "ToveskMiniGame";
constexpr const char* kPlateGame = "AutokennzeichenMiniGame";
constexpr const char* kGuestFolder = "DvdPc/Common/Characters/Dorel/";

// One multiple-choice row: the question, its voice-over or solution file, the third column (a topic
// or the plate picture), the value, the right answer and three wrong ones.
struct BuzzerQuizRow
{
    std::string question;
    std::string voiceOver;
    std::string third;
    std::string right;
    std::string wrong[3];
};

std::string BuzzerQuizCsv(const std::vector<BuzzerQuizRow>& rows)
{
    std::string text;
    for (const BuzzerQuizRow& row : rows)
        text += row.question + ";" + row.voiceOver + ";" + row.third + ";1;" + row.right + ";" + row.wrong[0] + ";" +
                row.wrong[1] + ";" + row.wrong[2] + "\r\n";
    return text;
}

// General knowledge; column 1 names the question's recording, whose characters 8 to 12 are the id of
// the solution's recording "VO_TOVES_<id>".
std::vector<BuzzerQuizRow> ToveskRows()
{
    const std::vector<std::vector<std::string>> questions = {
        {"Wie viele Beine hat eine Spinne?", "Acht", "Sechs", "Zehn", "Vier"},
        {"Welche Farbe entsteht, wenn man Blau und Gelb mischt?", "Gr\xC3\xBCn", "Lila", "Orange", "Braun"},
        {"Wie viele Minuten hat eine Stunde?", "Sechzig", "Hundert", "Vierzig", "Drei\xC3\x9Fig"},
        {"Welcher Planet kreist der Sonne am n\xC3\xA4" "chsten?", "Merkur", "Mars", "Venus", "Jupiter"},
        {"Wie hei\xC3\x9Ft die Hauptstadt von Frankreich?", "Paris", "Lyon", "Marseille", "Nizza"},
        {"Woraus besteht Eis?", "Aus Wasser", "Aus Salz", "Aus Glas", "Aus Zucker"},
        {"Wie viele Tage hat ein Schaltjahr?", "366", "365", "364", "360"},
        {"Welcher Vogel ist der gr\xC3\xB6\xC3\x9Fte der Welt?", "Der Strau\xC3\x9F", "Der Spatz", "Die Amsel", "Die Meise"},
        {"Wie viele Fl\xC3\xA4" "chen hat ein W\xC3\xBCrfel?", "Sechs", "Vier", "Acht", "Zw\xC3\xB6lf"},
        {"Welches Metall ist bei Zimmertemperatur fl\xC3\xBCssig?", "Quecksilber", "Eisen", "Kupfer", "Zinn"},
        {"In welcher Himmelsrichtung geht die Sonne auf?", "Im Osten", "Im Westen", "Im Norden", "Im S\xC3\xBC" "den"},
        {"Wie viele Spieler einer Fu\xC3\x9F" "ballelf stehen auf dem Platz?", "Elf", "Zehn", "Neun", "Zw\xC3\xB6lf"},
        {"Welches Organ pumpt das Blut durch den K\xC3\xB6rper?", "Das Herz", "Die Lunge", "Die Leber", "Die Niere"},
        {"Was misst ein Thermometer?", "Die Temperatur", "Den Luftdruck", "Das Gewicht", "Die L\xC3\xA4nge"},
        {"Wie viele Kontinente z\xC3\xA4hlt man meistens?", "Sieben", "F\xC3\xBCnf", "Neun", "Drei"},
        {"Welches Gas brauchen wir zum Atmen?", "Sauerstoff", "Helium", "Neon", "Argon"},
        {"Wie viele Stunden hat ein Tag?", "Vierundzwanzig", "Zw\xC3\xB6lf", "Zwanzig", "Sechzehn"},
        {"Welche dieser Zahlen ist eine Primzahl?", "Sieben", "Neun", "Zehn", "Zw\xC3\xB6lf"},
        {"Womit schreibt man an eine Schultafel?", "Mit Kreide", "Mit Tinte", "Mit Wachs", "Mit Kleber"},
        {"Wie viele Monate haben einunddrei\xC3\x9Fig Tage?", "Sieben", "Sechs", "F\xC3\xBCnf", "Acht"},
        {"Welches Instrument hat meistens 88 Tasten?", "Das Klavier", "Die Geige", "Die Trompete", "Die Harfe"},
        {"Wie hei\xC3\x9Ft ein Dreieck mit drei gleich langen Seiten?", "Gleichseitig", "Rechtwinklig", "Stumpf",
         "Schief"},
        {"Wie viele Gramm sind ein Kilogramm?", "Tausend", "Hundert", "Zehntausend", "Zehn"},
        {"Was ist gefrorenes Wasser, das vom Himmel f\xC3\xA4llt?", "Schnee", "Nebel", "Tau", "Dunst"},
    };
    std::vector<BuzzerQuizRow> rows;
    for (std::size_t i = 0; i < questions.size(); ++i)
    {
        char file[32];
        std::snprintf(file, sizeof(file), "VO_TOVQ_%05zu", i + 1);
        const std::vector<std::string>& q = questions[i];
        rows.push_back({q[0], file, "Allgemeinwissen", q[1], {q[2], q[3], q[4]}});
    }
    return rows;
}

// A district code, where it belongs and the picture's first letter: "D" Germany, "A" Austria, "S"
// Switzerland; other letters name a country sign, which the moderator does not introduce.
struct PlateCode
{
    const char* code;
    const char* place;
    char land;
};

constexpr PlateCode kPlateCodes[] = {
    {"B", "Berlin", 'D'},      {"M", "M\xC3\xBCnchen", 'D'},  {"HH", "Hamburg", 'D'},     {"K", "K\xC3\xB6ln", 'D'},
    {"S", "Stuttgart", 'D'},   {"L", "Leipzig", 'D'},         {"DD", "Dresden", 'D'},     {"HB", "Bremen", 'D'},
    {"H", "Hannover", 'D'},    {"N", "N\xC3\xBCrnberg", 'D'}, {"E", "Essen", 'D'},        {"DO", "Dortmund", 'D'},
    {"W", "Wien", 'A'},        {"G", "Graz", 'A'},            {"I", "Innsbruck", 'A'},    {"L", "Linz", 'A'},
    {"S", "Salzburg", 'A'},    {"ZH", "Z\xC3\xBCrich", 'S'},  {"BE", "Bern", 'S'},        {"GE", "Genf", 'S'},
    {"TI", "Tessin", 'S'},     {"BS", "Basel", 'S'},          {"CH", "Schweiz", 'L'},     {"NL", "Niederlande", 'L'},
    {"F", "Frankreich", 'L'},  {"A", "\xC3\x96sterreich", 'L'}, {"D", "Deutschland", 'L'},
};

std::string PlatePictureName(const PlateCode& plate)
{
    return std::string(1, plate.land) + "_" + plate.code;
}

std::string PlateText(const PlateCode& plate)
{
    return plate.land == 'L' ? plate.code : std::string(plate.code) + " VM 26";
}

// The wrong answers: the next places of the same land in the table.
std::vector<BuzzerQuizRow> PlateRows()
{
    constexpr std::size_t count = sizeof(kPlateCodes) / sizeof(kPlateCodes[0]);
    std::vector<BuzzerQuizRow> rows;
    for (std::size_t i = 0; i < count; ++i)
    {
        const PlateCode& plate = kPlateCodes[i];
        BuzzerQuizRow row;
        row.question = plate.land == 'L'   ? "Zu welchem Land geh\xC3\xB6rt dieses Zeichen?"
                       : plate.land == 'S' ? "Aus welchem Kanton kommt dieses Kennzeichen?"
                       : plate.land == 'A' ? "Aus welcher \xC3\xB6sterreichischen Stadt kommt dieses Kennzeichen?"
                                           : "Aus welcher Stadt kommt dieses Kennzeichen?";
        row.voiceOver = std::string("VO_AUTO_") + PlatePictureName(plate);
        row.third = PlatePictureName(plate);
        row.right = plate.place;
        std::size_t found = 0;
        for (std::size_t step = 1; step < count && found < 3; ++step)
        {
            const PlateCode& other = kPlateCodes[(i + step) % count];
            if (other.land == plate.land)
                row.wrong[found++] = other.place;
        }
        rows.push_back(row);
    }
    return rows;
}

// A white plate with a black rim, the blue band of the country on the left and the text in the
// built-in font at twice its size.
std::vector<std::uint8_t> PlatePixels(const std::string& text, char land, std::int32_t& width, std::int32_t& height)
{
    constexpr std::int32_t kScale = 2;
    constexpr std::int32_t kBand = 20;
    constexpr std::int32_t kMargin = 6;
    width = kBand + kMargin * 2 + static_cast<std::int32_t>(text.size()) * FONT_GLYPH_WIDTH * kScale;
    height = FONT_GLYPH_HEIGHT * kScale + kMargin * 2;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height) * 4, 255);
    auto put = [&](std::int32_t x, std::int32_t y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        const std::size_t at = static_cast<std::size_t>(y * width + x) * 4;
        rgba[at] = r;
        rgba[at + 1] = g;
        rgba[at + 2] = b;
    };
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
        {
            if (x < 2 || y < 2 || x >= width - 2 || y >= height - 2)
                put(x, y, 0, 0, 0);
            else if (x < kBand)
                put(x, y, 0, 51, 153);
        }
    const std::uint8_t* landGlyph = GetFontGlyph(static_cast<unsigned char>(land));
    for (std::int32_t row = 0; row < FONT_GLYPH_HEIGHT; ++row)
        for (std::int32_t column = 0; column < FONT_GLYPH_WIDTH; ++column)
            if ((landGlyph[row] & (0x80 >> column)) != 0)
                put(6 + column, height / 2 - FONT_GLYPH_HEIGHT / 2 + row, 255, 204, 0);
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const std::uint8_t* glyph = GetFontGlyph(static_cast<unsigned char>(text[i]));
        const std::int32_t left = kBand + kMargin + static_cast<std::int32_t>(i) * FONT_GLYPH_WIDTH * kScale;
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
    values += "<Float id=\"No Buzzing Timeout\" val=\"30\"/>\n<Float id=\"Player Timer Delay\" val=\"7\"/>\n"
              "<Float id=\"Post Buzzing Delay\" val=\"0.5\"/>\n";
    if (typewriter)
        values += "<Int32 id=\"Characters per second\" val=\"15\"/>\n";
    return values;
}

bool WriteBuzzerQuizFolder(const SampleFolder& folder, const std::string& name, const std::string& questions,
                           bool typewriter, const std::string& voiceTable,
                           const std::vector<VoiceTableWriter::Row>& voiceRows)
{
    const std::string path = std::string(kBuzzerMiniGames) + name + "/";
    std::vector<SampleScene> scenes;
    for (const char* shot : {"SCENE_CENTER", "SCENE_PLAYER_1", "SCENE_PLAYER_2"})
    {
        SampleScene scene = SampleGlobalScenes()[3];
        scene.name = shot;
        scenes.push_back(scene);
    }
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
    for (int i = 0; i < 4; ++i)
    {
        rows.push_back({"NAME", "", "", "TVK_NAME_" + std::to_string(i + 1), names[i][0], "", names[i][1], ""});
        rows.push_back({"NAME", "", "", "TVK_SNAME_" + std::to_string(i + 1), std::string(names[i][0]).substr(0, 3),
                        "", names[i][1], ""});
    }
    return WriteBuzzerQuizFolder(folder, kToveskGame, ToveskQuestionsCsv(), true, "Tovesk.csv", rows);
}

bool WritePlateFolder(const SampleFolder& folder)
{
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
    if (!WriteBuzzerQuizFolder(folder, kPlateGame, AutokennzeichenQuestionsCsv(), false, "Autokennzeichen.csv", rows))
        return false;
    for (const PlateCode& plate : kPlateCodes)
    {
        std::int32_t width = 0;
        std::int32_t height = 0;
        const std::vector<std::uint8_t> rgba = PlatePixels(PlateText(plate), plate.land, width, height);
        if (!WritePngPicture(folder, std::string(kBuzzerMiniGames) + kPlateGame + "/Images/" + PlatePictureName(plate) + ".png",
                             width, height, rgba))
            return false;
    }
    return true;
}

bool WriteGuest(const SampleFolder& folder)
{
    const std::vector<std::uint8_t> model = WriteSampleCharacterModelFile({"Dorel", true, {}});
    const std::vector<std::uint8_t> skeleton = WriteSampleCharacterModelFile({SampleCharacterName, false, {}});
    return folder.WriteText(std::string(kGuestFolder) + "Dorel.gr2", std::string(model.begin(), model.end())) &&
           folder.WriteText(std::string(kGuestFolder) + "Skeleton.gr2", std::string(skeleton.begin(), skeleton.end()));
}
} // namespace

std::string ToveskQuestionsCsv()
{
    return BuzzerQuizCsv(ToveskRows());
}

std::string AutokennzeichenQuestionsCsv()
{
    return BuzzerQuizCsv(PlateRows());
}

bool WriteBuzzerQuizData(const SampleFolder& folder)
{
    return WriteToveskFolder(folder) && WritePlateFolder(folder) && WriteGuest(folder);
}
