// The statement quiz's folder "[PP]/Common/MiniGames/WerLuegtMiniGame": its description, settings with
// the host's numbers at their defaults, camera shots, the question table (German questions with three
// correct and seven wrong answers each, told apart by plain knowledge) and the voice-over table
// "WerLuegt.csv"; its tutorial pages.
#include "tools/sampledata/games/WerLuegtQuestions.h"

#include "tools/sampledata/MiniGameData.h"
#include "tools/sampledata/MiniGameIds.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/voicetable/VoiceTableWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Builds the contents of one quiz folder as strings and writes them through the SampleFolder it is
// handed. A static table of questions feeds the CSV: WerLuegtQuestionsCsv walks it and takes the
// recording names from WerLuegtRecording, which numbers them by row position. WriteWerLuegtData
// gathers that CSV, the settings, the voice table and the camera scenes. The registration object
// carries the game's name and a pointer to this writer, so no file is written until that pointer
// is called.
constexpr const char* kWerLuegtGame = "WerLuegtMiniGame";
constexpr const char* kWerLuegtFolder = "DvdPc/Common/MiniGames/WerLuegtMiniGame/";

// A question, its three correct answers and its seven wrong ones.
struct WerLuegtSampleRow
{
    const char* question;
    // All three must be given, and all seven below: an initialiser left out becomes a null
    // pointer, and appending that to a std::string in WerLuegtQuestionsCsv is undefined behaviour.
    const char* correct[3];
    const char* wrong[7];
};

// The table is built on the first call and shared by reference afterwards. A row's position gives
// its recording number, so a row inserted in the middle renumbers the recordings of all rows after
// it.
const std::vector<WerLuegtSampleRow>& WerLuegtSampleRows()
{
    // Umlauts are UTF-8 bytes in hex escapes. A literal is split where the next letter is itself a
    // hex digit, as before "dte" in the first row; unsplit, the escape would swallow the "d".
    // Cells are joined without quoting, so no text may contain a ";".
    static const std::vector<WerLuegtSampleRow> rows = {
        {"Welche dieser St\xC3\xA4" "dte liegen an der Donau?",
         {"Wien", "Budapest", "Regensburg"},
         {"Hamburg", "K\xC3\xB6ln", "Dresden", "Paris", "Prag", "Z\xC3\xBCrich", "Bremen"}},
        {"Welche dieser Tiere sind S\xC3\xA4ugetiere?",
         {"Wal", "Fledermaus", "Delfin"},
         {"Hai", "Pinguin", "Forelle", "Krokodil", "Frosch", "Adler", "Schildkr\xC3\xB6te"}},
        {"Welche dieser Planeten sind Gasriesen?",
         {"Jupiter", "Saturn", "Neptun"},
         {"Merkur", "Venus", "Erde", "Mars", "Mond", "Pluto", "Sonne"}},
        {"Welche dieser Zahlen sind Primzahlen?",
         {"7", "13", "29"},
         {"9", "15", "21", "27", "33", "49", "51"}},
        {"Welche dieser L\xC3\xA4nder grenzen an Deutschland?",
         {"Polen", "D\xC3\xA4nemark", "Tschechien"},
         {"Spanien", "Italien", "Ungarn", "Schweden", "Portugal", "Norwegen", "Griechenland"}},
        {"Welche dieser Instrumente sind Streichinstrumente?",
         {"Geige", "Bratsche", "Cello"},
         {"Trompete", "Fl\xC3\xB6te", "Klavier", "Trommel", "Posaune", "Harmonika", "Tuba"}},
        {"Welche dieser Farben hat der Regenbogen?",
         {"Rot", "Gelb", "Violett"},
         {"Schwarz", "Wei\xC3\x9F", "Grau", "Braun", "Silber", "Gold", "Rosa"}},
        {"Welche dieser Monate haben 31 Tage?",
         {"Januar", "Juli", "Dezember"},
         {"Februar", "April", "Juni", "September", "November", "Keiner", "Alle"}},
        {"Welche dieser Gem\xC3\xBCse wachsen unter der Erde?",
         {"Karotte", "Kartoffel", "Rettich"},
         {"Gurke", "Tomate", "Paprika", "Erbse", "Zucchini", "K\xC3\xBCrbis", "Mais"}},
        {"Welche dieser Metalle sind Edelmetalle?",
         {"Gold", "Silber", "Platin"},
         {"Eisen", "Kupfer", "Zink", "Blei", "Zinn", "Aluminium", "Nickel"}},
        {"Welche dieser Sportarten spielt man mit einem Ball?",
         {"Fu\xC3\x9F" "ball", "Tennis", "Handball"},
         {"Eishockey", "Schwimmen", "Rudern", "Fechten", "Skispringen", "Judo", "Badminton"}},
        {"Welche dieser Sprachen sind romanische Sprachen?",
         {"Italienisch", "Spanisch", "Rum\xC3\xA4nisch"},
         {"Deutsch", "Englisch", "Polnisch", "Finnisch", "Ungarisch", "Griechisch", "T\xC3\xBCrkisch"}},
    };
    return rows;
}

// "VO_WLQ_00001", and per answer "VO_WLA_00001_01" to "_10".
std::string WerLuegtRecording(const char* kind, std::size_t row, std::size_t answer)
{
    char name[32];
    // Answers count from 1, which leaves 0 free to ask for the question's name. The row comes in
    // zero-based: kind "WLA", row 0, answer 4 gives "VO_WLA_00001_04".
    if (answer == 0)
        std::snprintf(name, sizeof(name), "VO_%s_%05zu", kind, row + 1);
    else
        std::snprintf(name, sizeof(name), "VO_%s_%05zu_%02zu", kind, row + 1, answer);
    return name;
}

std::string WerLuegtVoiceTable()
{
    std::vector<VoiceTableWriter::Row> rows;
    const std::vector<std::pair<std::string, std::string>> lines = {
        {"NEXT", "Und hier kommt die n\xC3\xA4" "chste Frage."},
        {"TIMEOUT1", "Keiner hat gebuzzert, die Runde ist vorbei."},
        {"PWIN1", "Richtig, das stimmt! Ein Punkt."},
        {"TWIN1", "Tamo hat recht, ein Punkt f\xC3\xBCr mich."},
        {"PANSWERWRONG1", "Das war gelogen! Der Punkt geht an den Gegner."},
        {"TANSWERWRONG1", "Da bin ich reingefallen, der Punkt geht an dich."},
    };
    for (const auto& [kind, text] : lines)
    {
        std::string file = "werluegt_" + kind;
        // Only A to Z change and digits stay, so "TIMEOUT1" gives "werluegt_timeout1"; the kind
        // cell itself keeps its capitals.
        for (char& c : file)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        rows.push_back({kind, "0", "", file, text, "", "", ""});
    }
    return VoiceTableWriter::Write(rows);
}

std::string WerLuegtSettings()
{
    const char* difficulties[] = {"Easy", "Medium", "Hard"};
    // Entry d of the three arrays belongs to one difficulty, and the shares sum to 100: 10 + 50 +
    // 40, 33 + 33 + 34 and 70 + 30 + 0. Raising one means lowering another.
    const int correct[] = {10, 33, 70};
    const int wrong[] = {50, 33, 30};
    const int noBuzz[] = {40, 34, 0};
    std::string values;
    for (int d = 0; d < 3; ++d)
    {
        const std::string name = difficulties[d];
        values += "<UInt32 id=\"" + name + " Percentage Correct\" val=\"" + std::to_string(correct[d]) + "\"/>\n";
        values += "<UInt32 id=\"" + name + " Percentage Wrong\" val=\"" + std::to_string(wrong[d]) + "\"/>\n";
        values += "<UInt32 id=\"" + name + " Percentage Not Buzzing\" val=\"" + std::to_string(noBuzz[d]) + "\"/>\n";
    }
    values += "<UInt32 id=\"Seconds Per Answer\" val=\"5\"/>\n<UInt32 id=\"Minimum Ai Reaction Time\" val=\"1\"/>\n"
              "<UInt32 id=\"Maximum Ai Reaction Time\" val=\"4\"/>\n";
    return SettingsCastXml("MiniGame/Settings", 2.0f, 2.0f, "", values);
}

bool WriteWerLuegtData(const SampleFolder& folder)
{
    const std::string data = kWerLuegtFolder;
    std::vector<SampleScene> scenes;
    for (const char* shot : {"SCENE_CENTER", "SCENE_PLAYER_1", "SCENE_PLAYER_2"})
    {
        // A copy of the fourth global scene, so the three shots differ in name alone;
        // SampleGlobalScenes must hold at least four entries.
        SampleScene scene = SampleGlobalScenes()[3];
        scene.name = shot;
        scenes.push_back(scene);
    }
    // The chain stops at the first write that fails and returns false; files written before it
    // stay, as nothing here removes them.
    return folder.WriteText(data + "Info.xml",
                            MiniGameInfoXml(kWerLuegtGame, SampleMiniGameId(kWerLuegtGame), false, "MainStage", "StageMinigame")) &&
           folder.WriteText(data + "Scenes.xml", SceneCastXml("MiniGame/Scenes", scenes)) &&
           folder.WriteText(data + "GameObjects.xml", "") &&
           folder.WriteText(data + kWerLuegtGame + ".xml", WerLuegtSettings()) &&
           folder.WriteText(data + "Questions.csv", WerLuegtQuestionsCsv()) &&
           folder.WriteText(data + "VoiceOvers/WerLuegt.csv", WerLuegtVoiceTable());
}

// The tutorial pages: against the computer, and for the second of two humans taking turns with it.
const SampleGameRegistration werLuegtData{
    kWerLuegtGame, &WriteWerLuegtData, {},
    {{"1300", "pc", "5", "Buzzern, wenn die gezeigte Antwort stimmt", "0", ""},
     {"1301", "pc", "5", "Spieler 2: Buzzern mit der eigenen Taste", "0", ""}}};
} // namespace

std::string WerLuegtQuestionsCsv()
{
    std::string text;
    const std::vector<WerLuegtSampleRow>& rows = WerLuegtSampleRows();
    for (std::size_t r = 0; r < rows.size(); ++r)
    {
        const WerLuegtSampleRow& row = rows[r];
        // The text ends in ";;" and the first answer brings its own ";", which leaves cells three
        // and four empty and puts that answer in the fifth.
        text += std::string(row.question) + ";" + WerLuegtRecording("WLQ", r, 0) + ";;";
        for (const char* answer : row.correct)
            text += std::string(";") + answer;
        for (const char* answer : row.wrong)
            text += std::string(";") + answer;
        // One numbering runs over both groups: 1 to 3 are the correct answers, 4 to 10 the wrong
        // ones, in table order. With these ten cells the row reaches 4 + 10 + 10 = 24 columns.
        for (std::size_t a = 1; a <= 10; ++a)
        {
            text += ';';
            text += WerLuegtRecording("WLA", r, a);
        }
        text += "\r\n";
    }
    return text;
}
