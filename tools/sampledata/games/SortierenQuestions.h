/*
 * Holds the sorting questions as a fixed list and turns them into the text of a
 * semicolon-separated table. A question's place in the list, counted from 1, gives its recording
 * name, and the table and any writer of the sound files have to take the name from the same
 * function to agree. Inserting a question in the middle therefore renumbers the recordings of
 * those after it.
 */
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

// The word-sorting game's question table "SortierenMiniGame/Questions.csv" (";" between cells, CR LF
// after each row, no header; 15 columns: the question, its recording "VO_SORT_<nn>", two unused cells,
// nine words in their right order and the two end labels of the scale). The sample data and the
// question-row fuzz target's seeds take it from here.
struct SortierenSampleQuestion
{
    const char* question;
    // The order here is the solution. A list with fewer than nine words would still compile and
    // leave null pointers at the end, which the CSV code must not append.
    std::array<const char*, 9> words;
    // The label for the first word's end of the scale, as "nah" for Merkur; the other label
    // belongs to the last word, as "fern" for Neptun.
    const char* low;
    const char* high;
};

inline const std::vector<SortierenSampleQuestion>& SortierenSampleQuestions()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<SortierenSampleQuestion> questions = {
        {"Ordne die Himmelskörper nach ihrem Abstand zur Sonne.",
         {"Merkur", "Venus", "Erde", "Mars", "Ceres", "Jupiter", "Saturn", "Uranus", "Neptun"}, "nah", "fern"},
        {"Ordne die Zahlen der Größe nach.",
         {"eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"}, "klein", "groß"},
        {"Ordne die Monate in ihrer Reihenfolge im Jahr.",
         {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September"}, "früh", "spät"},
        {"Ordne die römischen Zahlen der Größe nach.",
         {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"}, "klein", "groß"},
        {"Ordne die Zehner der Größe nach.",
         {"zehn", "zwanzig", "dreißig", "vierzig", "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig"}, "klein",
         "groß"},
        {"Ordne die Buchstaben nach dem Alphabet.", {"C", "F", "H", "K", "M", "P", "S", "V", "Z"}, "vorne", "hinten"},
        {"Ordne die Tiere nach ihrem Gewicht.",
         {"Ameise", "Biene", "Maus", "Huhn", "Schaf", "Pferd", "Nashorn", "Elefant", "Blauwal"}, "leicht", "schwer"},
        {"Ordne die Ereignisse nach der Zeit, zu der sie geschahen.",
         {"Bau der Cheopspyramide", "Gründung Roms", "Tod Caesars", "Krönung Karls des Großen", "Entdeckung Amerikas",
          "Französische Revolution", "Erster Weltkrieg", "Mondlandung", "Deutsche Wiedervereinigung"},
         "früher", "später"},
        {"Ordne die Zeitspannen nach ihrer Länge.",
         {"Sekunde", "Minute", "Stunde", "Tag", "Woche", "Monat", "Jahr", "Jahrzehnt", "Jahrhundert"}, "kurz", "lang"},
        {"Ordne die Berge nach ihrer Höhe.",
         {"Brocken", "Feldberg", "Zugspitze", "Großglockner", "Matterhorn", "Mont Blanc", "Kilimandscharo", "Aconcagua",
          "Mount Everest"},
         "niedrig", "hoch"},
        {"Ordne die Brüche der Größe nach.",
         {"ein Neuntel", "ein Achtel", "ein Siebtel", "ein Sechstel", "ein Fünftel", "ein Viertel", "ein Drittel",
          "ein Halb", "ein Ganzes"},
         "klein", "groß"},
        {"Ordne die Münzen und Scheine nach ihrem Wert.",
         {"1 Cent", "2 Cent", "5 Cent", "10 Cent", "20 Cent", "50 Cent", "1 Euro", "2 Euro", "5 Euro"}, "wenig", "viel"},
        {"Ordne die Zahlen der Größe nach.",
         {"elf", "zwölf", "dreizehn", "vierzehn", "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"}, "klein",
         "groß"},
    };
    return questions;
}

// The recording of question number (from 1).
inline std::string SortierenSampleRecording(std::size_t number)
{
    // Room for the eight letters of the prefix, up to 20 digits of a 64-bit number and the closing
    // zero. The width of two is a minimum: 1 gives "VO_SORT_01", 13 gives "VO_SORT_13" and 100
    // would give three digits.
    char name[32];
    std::snprintf(name, sizeof(name), "VO_SORT_%02zu", number);
    return name;
}

// Cells are joined without quoting or escaping, so no text in the list may contain a semicolon or
// a line break.
inline std::string SortierenQuestionsCsv()
{
    std::string csv;
    std::size_t number = 1;
    for (const SortierenSampleQuestion& question : SortierenSampleQuestions())
    {
        // The two semicolons at the end and the one before the first word enclose the two empty
        // cells: "VO_SORT_01;;;Merkur".
        csv += std::string(question.question) + ";" + SortierenSampleRecording(number++) + ";;";
        for (const char* word : question.words)
            csv += std::string(";") + word;
        // With these two a row has 14 separators and so 15 cells.
        csv += std::string(";") + question.low + ";" + question.high + "\r\n";
    }
    return csv;
}
