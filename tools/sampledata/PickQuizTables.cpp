/*
 * Holds the questions of the answer-picking quiz and the statements of the true-or-false quiz, and
 * joins each set into a table. Two accessors own the data; the two public functions walk it in
 * order and number the recordings from 1 as they go, so a row's position decides its recording's
 * name. Cells are not quoted or escaped: commas and colons in the texts do no harm, but a
 * semicolon would split a cell and shift the rest of the row.
 */
#include "tools/sampledata/PickQuizTables.h"

#include <array>
#include <cstdio>
#include <vector>

namespace
{
// One question with fixed numbers of answers. An array given too few texts is filled up with null
// pointers, and the table writer appends every element as a C string, so each question must list
// all ten right and all five wrong answers.
struct PickQuizQuestion
{
    const char* question;
    std::array<const char*, 10> right;
    // Wrong for this question only: "Hamburg" is wrong among the capitals and right among the
    // federal states.
    std::array<const char*, 5> wrong;
};

const std::vector<PickQuizQuestion>& PickQuizQuestions()
{
    // Created on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<PickQuizQuestion> questions = {
        {"Nenne eine Hauptstadt in Europa",
         {"Berlin", "Paris", "Rom", "Madrid", "Wien", "Lissabon", "Prag", "Warschau", "Oslo", "Dublin"},
         {"Hamburg", "Mailand", "Barcelona", "Zürich", "Krakau"}},
        {"Nenne ein deutsches Bundesland",
         {"Bayern", "Hessen", "Sachsen", "Thüringen", "Brandenburg", "Saarland", "Bremen", "Hamburg", "Berlin",
          "Niedersachsen"},
         {"Tirol", "Elsass", "Schlesien", "Franken", "Kärnten"}},
        {"Nenne ein Säugetier",
         {"Hund", "Katze", "Pferd", "Wal", "Fledermaus", "Elefant", "Delfin", "Maus", "Kuh", "Igel"},
         {"Pinguin", "Hai", "Krokodil", "Frosch", "Adler"}},
        {"Nenne eine Zahl, die durch drei teilbar ist",
         {"3", "6", "9", "12", "15", "18", "21", "24", "27", "30"},
         {"10", "14", "20", "25", "31"}},
        {"Nenne ein Musikinstrument mit Saiten",
         {"Gitarre", "Geige", "Harfe", "Cello", "Bratsche", "Kontrabass", "Zither", "Laute", "Banjo", "Mandoline"},
         {"Flöte", "Trompete", "Trommel", "Klarinette", "Tuba"}},
        {"Nenne eine Sportart mit Ball",
         {"Fußball", "Handball", "Basketball", "Volleyball", "Tennis", "Golf", "Rugby", "Baseball", "Wasserball",
          "Tischtennis"},
         {"Schwimmen", "Rudern", "Skispringen", "Judo", "Radfahren"}},
        {"Nenne ein chemisches Element",
         {"Sauerstoff", "Wasserstoff", "Eisen", "Gold", "Silber", "Kupfer", "Helium", "Stickstoff", "Kohlenstoff",
          "Zink"},
         {"Wasser", "Bronze", "Messing", "Stahl", "Kochsalz"}},
        {"Nenne ein Land in Afrika",
         {"Ägypten", "Kenia", "Nigeria", "Marokko", "Ghana", "Äthiopien", "Tansania", "Senegal", "Namibia",
          "Algerien"},
         {"Peru", "Indien", "Jemen", "Iran", "Chile"}},
        {"Nenne einen Fluss in Deutschland",
         {"Rhein", "Elbe", "Donau", "Main", "Weser", "Mosel", "Neckar", "Oder", "Saale", "Spree"},
         {"Themse", "Seine", "Wolga", "Tiber", "Po"}},
        {"Nenne ein Gemüse",
         {"Karotte", "Gurke", "Brokkoli", "Spinat", "Lauch", "Zwiebel", "Paprika", "Kohlrabi", "Erbse", "Sellerie"},
         {"Apfel", "Birne", "Kirsche", "Banane", "Pflaume"}},
    };
    return questions;
}

// One statement with its verdict and the text that explains it. The flag and the opening word of
// the solution, "Stimmt" or "Falsch", say the same thing and have to be changed together.
struct PickQuizStatement
{
    const char* statement;
    bool truth;
    const char* solution;
};

const std::vector<PickQuizStatement>& PickQuizStatements()
{
    // True and false statements alternate, beginning with a true one.
    static const std::vector<PickQuizStatement> statements = {
        {"Der Eiffelturm steht in Paris.", true, "Stimmt: Der Eiffelturm steht seit 1889 in Paris."},
        {"Ein Jahr hat 356 Tage.", false, "Falsch: Ein Jahr hat 365 Tage, ein Schaltjahr 366."},
        {"Wale sind Säugetiere.", true, "Stimmt: Wale atmen Luft und säugen ihre Jungen."},
        {"Die Zugspitze ist der höchste Berg der Alpen.", false,
         "Falsch: Sie ist Deutschlands höchster Berg, der höchste der Alpen ist der Mont Blanc."},
        {"Ein Oktopus hat acht Arme.", true, "Stimmt: Ein Oktopus hat acht Arme."},
        {"Die Donau mündet in die Nordsee.", false, "Falsch: Die Donau mündet ins Schwarze Meer."},
        {"Wasser siedet auf Meereshöhe bei 100 Grad Celsius.", true,
         "Stimmt: Auf Meereshöhe siedet Wasser bei 100 Grad Celsius."},
        {"Spinnen sind Insekten.", false, "Falsch: Spinnen haben acht Beine und sind Spinnentiere."},
        {"Ein Schachbrett hat 64 Felder.", true, "Stimmt: acht mal acht Felder."},
        {"Der Mond ist größer als die Erde.", false, "Falsch: Der Mond ist viel kleiner als die Erde."},
        {"Bienen stellen Honig her.", true, "Stimmt: Bienen machen Honig aus Nektar."},
        {"Pinguine leben am Nordpol.", false, "Falsch: Pinguine leben auf der Südhalbkugel."},
        {"Ein Marathon ist länger als 40 Kilometer.", true, "Stimmt: Ein Marathon ist 42,195 Kilometer lang."},
        {"Tomaten sind botanisch gesehen Gemüse.", false, "Falsch: Botanisch gesehen sind Tomaten Beeren."},
    };
    return statements;
}

std::string PickQuizNumber(const char* prefix, std::size_t number)
{
    char text[32];
    // Pads to two digits at least: "VO_WWM_" and 1 give "VO_WWM_01", and 100 would keep its three
    // digits. A prefix too long for the 32 bytes would be cut off, not overrun the buffer.
    std::snprintf(text, sizeof(text), "%s%02zu", prefix, number);
    return text;
}
} // namespace

std::string WerWeissMehrQuestionsCsv()
{
    std::string csv;
    std::size_t number = 1;
    for (const PickQuizQuestion& question : PickQuizQuestions())
    {
        // Only two semicolons follow the recording's name because each answer brings its own in
        // front. "VO_WWM_01;;" and ";Berlin" together leave two empty cells before the first
        // answer, so a row has 1 + 1 + 2 + 10 + 5 = 19 cells.
        csv += std::string(question.question) + ";" + PickQuizNumber("VO_WWM_", number++) + ";;";
        // The right answers have to come before the wrong ones, since only the column tells them
        // apart: counted from zero, columns 4 to 13 are right and 14 to 18 wrong.
        for (const char* answer : question.right)
            csv += std::string(";") + answer;
        for (const char* answer : question.wrong)
            csv += std::string(";") + answer;
        csv += "\r\n";
    }
    return csv;
}

std::string StimmtsQuestionsCsv()
{
    std::string csv;
    std::size_t number = 1;
    for (const PickQuizStatement& statement : PickQuizStatements())
    {
        // The first row reads as the statement, then "VO_STM_01", an empty cell, "1", the solution
        // text and "VO_STL_01": six cells.
        csv += std::string(statement.statement) + ";" + PickQuizNumber("VO_STM_", number) + ";;" +
               (statement.truth ? "1" : "0") + ";" + statement.solution + ";" + PickQuizNumber("VO_STL_", number) + "\r\n";
        // Raised in a statement of its own because the row above uses the number twice, for the
        // statement's recording and for the solution's.
        ++number;
    }
    return csv;
}
