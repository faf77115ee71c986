// The word-sorting game's folder: its description, settings (the opponent's defaults), camera shots,
// questions of nine words in their order and the host's voice-over table; its tutorial lines.
#include "tools/sampledata/QuizFolderData.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/sampledata/games/SortierenQuestions.h"

#include <array>
#include <cstdio>
#include <string>

namespace
{
struct SortierenSampleQuestion
{
    const char* question;
    std::array<const char*, 9> words;
    const char* low;
    const char* high;
};

constexpr SortierenSampleQuestion kSortierenQuestions[] = {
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

std::string SortierenSettingsValues()
{
    return "<Int32 id=\"Easy Hit-Rate\" val=\"50\"/>\n<Int32 id=\"Medium Hit-Rate\" val=\"70\"/>\n"
           "<Int32 id=\"Hard Hit-Rate\" val=\"90\"/>\n<Float id=\"Min Think Time\" val=\"1\"/>\n"
           "<Float id=\"Max Think Time\" val=\"4\"/>\n";
}

bool WriteSortierenData(const SampleFolder& folder)
{
    return WriteQuizFolder(folder, {"SortierenMiniGame", SortierenSettingsValues(), SortierenQuestionsCsv(),
                                    "Sortieren.csv", "sortieren_",
                                    {{"FIRST", "Bringen Sie Ordnung hinein! Hier kommt die erste Frage."},
                                     {"NEXT", "Weiter geht's."},
                                     {"CORR", "Genau an die richtige Stelle!"},
                                     {"INCORR", "Das gehört leider woanders hin."},
                                     {"GEN_SOLUTION", "Hier gehört es hin."},
                                     {"TIENOPOINT", "Alles richtig sortiert, niemand bekommt einen Punkt."}}});
}

const SampleGameRegistration sortierenData{
    "SortierenMiniGame", &WriteSortierenData,
    {{1900, "Wähle ein Wort aus."}, {1901, "Klicke die Stelle auf der Skala an, an die es gehört."}},
    {{"1900", "pc", "3", "Wort anklicken", "0", ""}, {"1901", "pc", "3", "Stelle anklicken", "0", ""}}};
} // namespace

std::string SortierenQuestionsCsv()
{
    std::string csv;
    int number = 1;
    for (const SortierenSampleQuestion& question : kSortierenQuestions)
    {
        char voiceOver[32];
        std::snprintf(voiceOver, sizeof(voiceOver), "VO_SORT_%02d", number++);
        csv += std::string(question.question) + ";" + voiceOver + ";;";
        for (const char* word : question.words)
            csv += std::string(";") + word;
        csv += std::string(";") + question.low + ";" + question.high + "\r\n";
    }
    return csv;
}
