/*
 * Produces the question tables of the estimating quiz and the mental arithmetic quiz as text, from
 * rows held in the code. Each function walks its rows in order, derives the recording names from a
 * running number that starts at 1, and joins the cells with semicolons. The numbers are not stored
 * with the rows, so inserting or moving a row renumbers the recordings of those behind it. Cells
 * are joined without quoting or escaping, so no text may contain a semicolon or a line break.
 */
#include "tools/sampledata/NumPadQuizTables.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// One estimating question. The answer must lie between lowest and highest, as 48 does between 10
// and 150 in the first row.
struct SchaetzenSampleRow
{
    const char* question;
    int answer;
    int lowest;
    int highest;
};

// One arithmetic task. Only the true result is stored; the three other numbers of the row are
// derived from it when the table is written.
struct KopfrechnenSampleRow
{
    const char* task;
    // In percent; the rows with 0 leave the choice to the default.
    int spread;
    int result;
};

std::string NumPadQuizNumber(int number)
{
    // Gives plain digits without grouping, so 42195 becomes "42195".
    return std::to_string(number);
}
} // namespace

std::string SchaetzenQuestionsCsv()
{
    // Built on the first call and kept, so later calls only join the text again.
    static const std::vector<SchaetzenSampleRow> rows = {
        {"Wie viele Stufen hat die Treppe unseres Studios bis zur Zuschauertribüne?", 48, 10, 150},
        {"Wie viele Tasten hat ein gewöhnliches Klavier?", 88, 40, 150},
        {"Wie viele Knochen hat ein erwachsener Mensch?", 206, 100, 400},
        {"In welchem Jahr wurde die erste Straßenbahn unserer Stadt eröffnet?", 1881, 1800, 1950},
        {"Wie viele Tage dauert eine Reise von 1000 Kilometern zu Fuß, bei 25 Kilometern am Tag?", 40, 10, 100},
        {"Wie viele Minuten hat eine Woche?", 10080, 5000, 20000},
        {"Wie viele Zentimeter misst eine Tischtennisplatte in der Länge?", 274, 150, 400},
        {"Wie viele Felder hat ein Schachbrett?", 64, 20, 150},
        {"Wie viele Gramm wiegt ein Liter Wasser?", 1000, 500, 2000},
        {"Wie viele Meter ist ein Marathonlauf lang?", 42195, 20000, 60000},
        {"Wie viele Zähne hat ein erwachsener Mensch mit Weisheitszähnen?", 32, 10, 60},
        {"Wie viele Sekunden hat eine Stunde?", 3600, 1000, 10000},
        {"Wie viele Spielkarten hat ein Skatblatt?", 32, 10, 60},
        {"Wie viele Grad Celsius beträgt der Siedepunkt von Wasser auf Meereshöhe?", 100, 50, 200},
        {"Wie viele Beine haben zwölf Spinnen zusammen?", 96, 30, 200},
        {"Wie viele Sitzplätze hat unsere Zuschauertribüne?", 420, 100, 1000},
        {"Wie viele Kilometer ist der Äquator ungefähr lang?", 40075, 20000, 60000},
        {"Wie viele Wörter hat unser Moderator in der letzten Sendung gesagt?", 1234, 1000, 2000},
        {"Wie viele Fenster hat das Rathaus auf unserer Kulisse?", 27, 5, 60},
        {"Wie viele Liter fasst eine gewöhnliche Badewanne?", 150, 60, 300},
        {"Wie viele Stunden schläft eine Katze am Tag?", 15, 5, 24},
        {"Wie viele Erbsen passen in ein Wasserglas?", 750, 200, 2000},
        {"Wie viele Meter hoch ist unser Studio-Leuchtturm aus Pappe?", 7, 1, 20},
    };
    std::string table;
    int index = 1;
    for (const SchaetzenSampleRow& row : rows)
    {
        // "VO_SCHA_SOL_001" takes 15 characters and a terminator, so 32 bytes leave ample room.
        // The width of three is a minimum: number 1000 would get four digits rather than be cut.
        char voiceOver[32];
        std::snprintf(voiceOver, sizeof(voiceOver), "VO_SCHA_%03d", index);
        char solution[32];
        // The counter moves on only here, after both names are made, so a question and its
        // solution share one number.
        std::snprintf(solution, sizeof(solution), "VO_SCHA_SOL_%03d", index++);
        // The three semicolons after the recording's name enclose two empty cells. The first row
        // ends in ";VO_SCHA_001;;;48;10;150;VO_SCHA_SOL_001", which makes 8 cells with the
        // question.
        table += std::string(row.question) + ";" + voiceOver + ";;;" + NumPadQuizNumber(row.answer) + ";" +
                 NumPadQuizNumber(row.lowest) + ";" + NumPadQuizNumber(row.highest) + ";" + solution + "\r\n";
    }
    return table;
}

std::string KopfrechnenQuestionsCsv()
{
    // The results include 0 and numbers of one, two and three digits, and some occur twice, so a
    // result does not identify its row.
    static const std::vector<KopfrechnenSampleRow> rows = {
        {"Wie viel ist sieben plus fünf?", 10, 12},
        {"Wie viel ist dreizehn minus dreizehn?", 10, 0},
        {"Wie viel ist sechs mal acht?", 10, 48},
        {"Wie viel ist neun minus sechs?", 10, 3},
        {"Wie viel ist zwölf mal zwölf?", 5, 144},
        {"Wie viel ist hundert minus siebenunddreißig?", 0, 63},
        {"Wie viel ist vier mal null?", 10, 0},
        {"Wie viel ist fünfundzwanzig plus siebzehn?", 10, 42},
        {"Wie viel ist drei mal drei?", 20, 9},
        {"Wie viel ist achtzig geteilt durch vier?", 10, 20},
        {"Wie viel ist elf mal sieben?", 0, 77},
        {"Wie viel ist zweihundert minus einhundertneunundneunzig?", 10, 1},
        {"Wie viel ist fünfzehn plus sechsundzwanzig?", 10, 41},
        {"Wie viel ist neun mal neun?", 10, 81},
        {"Wie viel ist tausend minus dreihundertfünfzig?", 10, 650},
        {"Wie viel ist acht plus sieben plus sechs?", 0, 21},
        {"Wie viel ist vierzehn mal drei?", 10, 42},
        {"Wie viel ist sechzig minus achtundfünfzig?", 10, 2},
        {"Wie viel ist fünf mal fünf mal vier?", 10, 100},
        {"Wie viel ist dreiunddreißig plus sechsundsechzig?", 10, 99},
        {"Wie viel ist neunzehn mal zwei?", 15, 38},
        {"Wie viel ist zwei plus zwei?", 10, 4},
    };
    std::string table;
    int index = 1;
    for (const KopfrechnenSampleRow& row : rows)
    {
        char solution[32];
        std::snprintf(solution, sizeof(solution), "VO_KOPF_SOL_%03d", index++);
        // The near misses are the result plus 1, plus 2 and plus 10. The first task, with spread
        // 10 and result 12, ends in ";VO_KOPF_SOL_001;;10;12;13;14;22". The result has to stay the
        // first of the four numbers, since nothing else in the row marks it as the right one.
        table += std::string(row.task) + ";" + solution + ";;" + NumPadQuizNumber(row.spread) + ";" +
                 NumPadQuizNumber(row.result) + ";" + NumPadQuizNumber(row.result + 1) + ";" +
                 NumPadQuizNumber(row.result + 2) + ";" + NumPadQuizNumber(row.result + 10) + "\r\n";
    }
    return table;
}
