// The foreign-words game's folder "[PP]/Common/MiniGames/FremdsprachenMiniGame": its description,
// settings with the opponent's numbers at their defaults for every language, camera shots, the question
// table (ordinary words in twelve languages with four German answers each) and the voice-over table
// "Fremdsprachen.csv"; the question text, the twelve language names and the tutorial pages.
#include "tools/sampledata/games/FremdsprachenQuestions.h"

#include "tools/sampledata/QuizFolderData.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/wavwriter/WavWriter.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Builds the foreign-words quiz's sample files from one table of words. The rows feed the question
// CSV, where each recording's name is derived from the row's position and a language code, so the
// order of the table fixes the names. The writer hands that CSV, the settings text and the host's
// lines to the shared quiz folder routine, then adds a silent recording per host line. A
// registration object ties the writer to the game's name and texts. Codes, words, settings groups
// and language names keep the same language order.
constexpr const char* kFremdsprachenVoiceOvers = "DvdPc/Common/MiniGames/FremdsprachenMiniGame/VoiceOvers/";
constexpr std::uint32_t kFremdsprachenLineMilliseconds = 600;
// Sizes both the code list and each row's words. Raising it without extending those lists still
// compiles but leaves null pointers at their ends: a null code would produce the solution's name,
// and a null word must not be appended to a string.
constexpr int kFremdsprachenLanguages = 12;
// The languages' short names in the voice-over files, in the table's order.
constexpr const char* kFremdsprachenCodes[kFremdsprachenLanguages] = {"ES", "FR", "NO", "ET", "NL", "RO",
                                                                     "HR", "PT", "PL", "RU", "IT", "EN"};

struct FremdsprachenSampleRow
{
    // The right answer first.
    const char* answers[4];
    // Matched to kFremdsprachenCodes by index alone: words[0] is the Spanish word, words[11] the
    // English one.
    const char* words[kFremdsprachenLanguages];
};

// The table is built on the first call and lives until the program ends, so callers may hold on to
// the reference.
const std::vector<FremdsprachenSampleRow>& FremdsprachenSampleRows()
{
    // A row's position becomes its recording number, so inserting or moving a row renames the
    // recordings after it, while appending keeps the existing names. Equal words within a row,
    // such as "gato" for Spanish and Portuguese, still get separate recordings because the code is
    // part of the name.
    static const std::vector<FremdsprachenSampleRow> rows = {
        {{"Hund", "Katze", "Pferd", "Vogel"},
         {"perro", "chien", "hund", "koer", "hond", "câine", "pas", "cão", "pies", "собака", "cane", "dog"}},
        {{"Katze", "Maus", "Hund", "Ziege"},
         {"gato", "chat", "katt", "kass", "kat", "pisică", "mačka", "gato", "kot", "кошка", "gatto", "cat"}},
        {{"Haus", "Garten", "Straße", "Fenster"},
         {"casa", "maison", "hus", "maja", "huis", "casă", "kuća", "casa", "dom", "дом", "casa", "house"}},
        {{"Wasser", "Feuer", "Erde", "Luft"},
         {"agua", "eau", "vann", "vesi", "water", "apă", "voda", "água", "woda", "вода", "acqua", "water"}},
        {{"Brot", "Käse", "Butter", "Kuchen"},
         {"pan", "pain", "brød", "leib", "brood", "pâine", "kruh", "pão", "chleb", "хлеб", "pane", "bread"}},
        {{"Buch", "Brief", "Zeitung", "Heft"},
         {"libro", "livre", "bok", "raamat", "boek", "carte", "knjiga", "livro", "książka", "книга", "libro", "book"}},
        {{"Sonne", "Stern", "Himmel", "Wolke"},
         {"sol", "soleil", "sol", "päike", "zon", "soare", "sunce", "sol", "słońce", "солнце", "sole", "sun"}},
        {{"Mond", "Nacht", "Sonne", "Stern"},
         {"luna", "lune", "måne", "kuu", "maan", "lună", "mjesec", "lua", "księżyc", "луна", "luna", "moon"}},
        {{"Apfel", "Birne", "Kirsche", "Pflaume"},
         {"manzana", "pomme", "eple", "õun", "appel", "măr", "jabuka", "maçã", "jabłko", "яблоко", "mela", "apple"}},
        {{"Milch", "Saft", "Wein", "Tee"},
         {"leche", "lait", "melk", "piim", "melk", "lapte", "mlijeko", "leite", "mleko", "молоко", "latte", "milk"}},
        {{"Fisch", "Fleisch", "Vogel", "Muschel"},
         {"pez", "poisson", "fisk", "kala", "vis", "pește", "riba", "peixe", "ryba", "рыба", "pesce", "fish"}},
        {{"Baum", "Blume", "Gras", "Strauch"},
         {"árbol", "arbre", "tre", "puu", "boom", "copac", "drvo", "árvore", "drzewo", "дерево", "albero", "tree"}},
        {{"Schule", "Kirche", "Bahnhof", "Rathaus"},
         {"escuela", "école", "skole", "kool", "school", "școală", "škola", "escola", "szkoła", "школа", "scuola", "school"}},
    };
    return rows;
}

// "VO_FS_01_ES"; the solution "VO_FS_01".
std::string FremdsprachenRecording(std::size_t row, const char* language)
{
    // Large enough for any row number: six characters of prefix, up to 20 digits, an underscore, a
    // two-letter code and the terminator make 30.
    char name[40];
    // A null language asks for the solution's recording, which has no suffix. Rows count from 0
    // but names from 1, padded to two digits: row 12 with "EN" gives "VO_FS_13_EN".
    if (language == nullptr)
        std::snprintf(name, sizeof(name), "VO_FS_%02zu", row + 1);
    else
        std::snprintf(name, sizeof(name), "VO_FS_%02zu_%s", row + 1, language);
    return name;
}

// Joins one opponent section per language and then the three timing values that apply to the game
// as a whole.
std::string FremdsprachenSettingsValues()
{
    std::string settings;
    for (const char* group : {"SPANISH", "FRENCH", "NORWEGIAN", "ESTONIAN", "DUTCH", "ROMANIAN", "CROATIAN", "PORTUGUESE",
                              "POLISH", "RUSSIAN", "ITALIAN", "ENGLISH"})
        settings += QuizOpponentSection(group);
    return settings + "<Float id=\"No Buzzing Timeout\" val=\"30\"/>\n<Float id=\"Player Timer Delay\" val=\"7\"/>\n"
                      "<Float id=\"Post Buzzing Delay\" val=\"0.5\"/>\n";
}

// Returns false at the first failed write, so later files are then not attempted.
bool WriteFremdsprachenData(const SampleFolder& folder)
{
    // Each key serves twice: it goes into the list for the voice-over table and names the silent
    // file, so "FIRST" becomes "fremdsprachen_FIRST.wav".
    const std::vector<std::pair<std::string, std::string>> lines = {
        {"FIRST", "Hören Sie gut zu: welches deutsche Wort ist gemeint?"},
        {"WORD", "Und hier kommt das nächste Wort."},
        {"NEXT", "Noch eine Sprache."},
        {"CORR1", "Richtig übersetzt!"},
        {"CORR2", "Richtig, das gibt zwei Punkte!"},
        {"WAIT", "Leider falsch. Jetzt darf der Gegner."},
        {"TIMEOUT1", "Die Zeit ist um. Jetzt darf der Gegner."},
        {"TIMEOUT2", "Keiner hat es gewusst."},
        {"WRONGPPOINT", "Keine Antwort, der Punkt geht an den Gegner."},
        {"GEN_SOLUTION", "Die richtige Antwort ist:"},
    };
    // The prefix "fremdsprachen_" is spelled again in the loop below; the two have to change
    // together.
    if (!WriteQuizFolder(folder, {"FremdsprachenMiniGame", FremdsprachenSettingsValues(), FremdsprachenQuestionsCsv(), "Fremdsprachen.csv",
                                  "fremdsprachen_", lines}))
        return false;
    // Short recordings of the host's lines, so that a line and its pause take 1.6 s rather than the
    // 4 s of a missing recording.
    for (const auto& line : lines)
        if (!folder.WriteText(std::string(kFremdsprachenVoiceOvers) + "fremdsprachen_" + line.first + ".wav",
                              WavWriter::Silence({11025, 1}, kFremdsprachenLineMilliseconds)))
            return false;
    return true;
}

// The question text, the language names (texts 6700 to 6711) and the tutorial pages.
const SampleGameRegistration fremdsprachenData{
    "FremdsprachenMiniGame", &WriteFremdsprachenData,
    {{51160, "Welches deutsche Wort ist gesucht?"},
     {6700, "Spanisch"}, {6701, "Französisch"}, {6702, "Norwegisch"}, {6703, "Estnisch"},
     {6704, "Niederländisch"}, {6705, "Rumänisch"}, {6706, "Kroatisch"}, {6707, "Portugiesisch"},
     {6708, "Polnisch"}, {6709, "Russisch"}, {6710, "Italienisch"}, {6711, "Englisch"}},
    {{"1100", "pc", "5", "Buzzern, sobald du das Wort erkennst", "0", ""},
     {"1101", "pc", "3", "Wähle die richtige Übersetzung", "0", ""},
     {"1102", "pc", "5", "Spieler 2: Buzzern mit der eigenen Taste", "0", ""}}};
} // namespace

// Cells are joined with semicolons and nothing is quoted, so a semicolon inside a question, answer
// or word would shift the columns after it. There is no heading line; the first line is already
// the first question.
std::string FremdsprachenQuestionsCsv()
{
    std::string text;
    const std::vector<FremdsprachenSampleRow>& rows = FremdsprachenSampleRows();
    for (std::size_t r = 0; r < rows.size(); ++r)
    {
        const FremdsprachenSampleRow& row = rows[r];
        text += "Welches deutsche Wort ist gesucht?;";
        text += FremdsprachenRecording(r, nullptr);
        // These two separators and the one in front of the first answer enclose the two empty
        // cells.
        text += ";;";
        for (const char* answer : row.answers)
            text += std::string(";") + answer;
        for (int language = 0; language < kFremdsprachenLanguages; ++language)
        {
            // The separator precedes each cell, so a line ends without a trailing semicolon. Four
            // leading cells, four answers and 12 x 2 language cells make the 32 columns.
            text += ';';
            text += FremdsprachenRecording(r, kFremdsprachenCodes[language]);
            text += ';';
            text += row.words[language];
        }
        text += "\r\n";
    }
    return text;
}
