/*
 * Builds the question tables of the two buzzer quizzes as text and supplies the licence plates
 * behind one of them. ToveskRows pairs written-out questions with numbered recordings, while
 * PlateRows derives its rows, wrong answers included, from the plate table. Both hand their rows
 * to BuzzerQuizCsv, the one place that knows the cell order. Callers outside reach the same plates
 * through BuzzerPlates, so picture names and plate texts they derive agree with the table.
 */
#include "tools/sampledata/BuzzerQuizTables.h"

#include <cstdio>
#include <iterator>

namespace
{
// One multiple-choice row: the question, its voice-over or solution file, the third column (a topic
// or the plate picture), the value, the right answer and three wrong ones.
struct BuzzerQuizRow
{
    std::string question;
    std::string voiceOver;
    std::string third;
    std::string right;
    // Kept in the order found or written; they become the last three of the row's eight cells.
    std::string wrong[3];
};

// Joins each row into eight cells: question, recording, third column, the fixed value 1, the right
// answer, then the three wrong ones. Nothing is quoted or escaped, so a ";" or line break inside a
// text would shift the cells after it. An empty list gives an empty string.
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
    // Each entry holds the question, the right answer and three wrong ones, and the loop below
    // reads indices 0 to 4 unchecked, so an entry needs all five. Some literals are split after an
    // umlaut, as in "n\xC3\xA4" "chsten", because a hex escape takes in every hex digit that
    // follows and the "c" would become part of it.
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
        // Numbers start at 1 and are padded to five digits, so the first question gets
        // "VO_TOVQ_00001". Counted from 0, its characters 8 to 12 are "00001", the id for the
        // solution. Inserting a question in the middle renumbers the recordings of those after it.
        std::snprintf(file, sizeof(file), "VO_TOVQ_%05zu", i + 1);
        const std::vector<std::string>& q = questions[i];
        rows.push_back({q[0], file, "Allgemeinwissen", q[1], {q[2], q[3], q[4]}});
    }
    return rows;
}

// A code may occur in two lands, such as "L" for Leipzig and Linz, but a pair of land and code
// must stay unique because it names the picture. The order matters too, since PlateRows takes the
// wrong answers from the entries that follow.
const BuzzerPlate kBuzzerPlates[] = {
    {"B", "Berlin", 'D'},      {"M", "M\xC3\xBCnchen", 'D'},  {"HH", "Hamburg", 'D'},     {"K", "K\xC3\xB6ln", 'D'},
    {"S", "Stuttgart", 'D'},   {"L", "Leipzig", 'D'},         {"DD", "Dresden", 'D'},     {"HB", "Bremen", 'D'},
    {"H", "Hannover", 'D'},    {"N", "N\xC3\xBCrnberg", 'D'}, {"E", "Essen", 'D'},        {"DO", "Dortmund", 'D'},
    {"W", "Wien", 'A'},        {"G", "Graz", 'A'},            {"I", "Innsbruck", 'A'},    {"L", "Linz", 'A'},
    {"S", "Salzburg", 'A'},    {"ZH", "Z\xC3\xBCrich", 'S'},  {"BE", "Bern", 'S'},        {"GE", "Genf", 'S'},
    {"TI", "Tessin", 'S'},     {"BS", "Basel", 'S'},          {"CH", "Schweiz", 'L'},     {"NL", "Niederlande", 'L'},
    {"F", "Frankreich", 'L'},  {"A", "\xC3\x96sterreich", 'L'}, {"D", "Deutschland", 'L'},
};

// The wrong answers: the next places of the same land in the table.
std::vector<BuzzerQuizRow> PlateRows()
{
    const std::vector<BuzzerPlate>& plates = BuzzerPlates();
    const std::size_t count = plates.size();
    std::vector<BuzzerQuizRow> rows;
    for (std::size_t i = 0; i < count; ++i)
    {
        const BuzzerPlate& plate = plates[i];
        BuzzerQuizRow row;
        // The land selects the wording; 'D' has no test of its own and is what remains after 'L',
        // 'S' and 'A', so a new land letter would get the German wording.
        row.question = plate.land == 'L'   ? "Zu welchem Land geh\xC3\xB6rt dieses Zeichen?"
                       : plate.land == 'S' ? "Aus welchem Kanton kommt dieses Kennzeichen?"
                       : plate.land == 'A' ? "Aus welcher \xC3\xB6sterreichischen Stadt kommt dieses Kennzeichen?"
                                           : "Aus welcher Stadt kommt dieses Kennzeichen?";
        row.voiceOver = std::string("VO_AUTO_") + BuzzerPlatePictureName(plate);
        row.third = BuzzerPlatePictureName(plate);
        row.right = plate.place;
        std::size_t found = 0;
        // Starting at step 1 and ending before count visits every other plate once and never the
        // plate itself. The modulo wraps past the end: Dortmund, the last 'D', passes the other
        // lands and gets Berlin, München and Hamburg. A land needs at least four entries, or some
        // wrong answers stay empty.
        for (std::size_t step = 1; step < count && found < 3; ++step)
        {
            const BuzzerPlate& other = plates[(i + step) % count];
            if (other.land == plate.land)
                row.wrong[found++] = other.place;
        }
        rows.push_back(row);
    }
    return rows;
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

// The vector is filled from the array on the first call and lives until the program ends, so
// callers may keep the reference.
const std::vector<BuzzerPlate>& BuzzerPlates()
{
    static const std::vector<BuzzerPlate> plates(std::begin(kBuzzerPlates), std::end(kBuzzerPlates));
    return plates;
}

std::string BuzzerPlatePictureName(const BuzzerPlate& plate)
{
    // The land is turned into a string first, because adding a char to a literal would move the
    // pointer instead of joining text. Hamburg gives "D_HH", the country sign of Switzerland
    // "L_CH".
    return std::string(1, plate.land) + "_" + plate.code;
}

std::string BuzzerPlateText(const BuzzerPlate& plate)
{
    // A country sign shows its code alone, "CH"; other plates get the same ending, as in "HH VM
    // 26".
    return plate.land == 'L' ? plate.code : std::string(plate.code) + " VM 26";
}
