// The word-sorting game's folder: its description, settings (the opponent's defaults), camera shots,
// questions of nine words in their order, the host's voice-over table and short silent recordings of the
// host's lines and the questions; its tutorial lines.
#include "tools/sampledata/QuizFolderData.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/sampledata/games/SortierenQuestions.h"
#include "tools/wavwriter/WavWriter.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
std::string SortierenSettingsValues()
{
    return "<Int32 id=\"Easy Hit-Rate\" val=\"50\"/>\n<Int32 id=\"Medium Hit-Rate\" val=\"70\"/>\n"
           "<Int32 id=\"Hard Hit-Rate\" val=\"90\"/>\n<Float id=\"Min Think Time\" val=\"1\"/>\n"
           "<Float id=\"Max Think Time\" val=\"4\"/>\n";
}

const std::vector<std::pair<std::string, std::string>> kSortierenLines = {
    {"FIRST", "Bringen Sie Ordnung hinein! Hier kommt die erste Frage."},
    {"NEXT", "Weiter geht's."},
    {"CORR", "Genau an die richtige Stelle!"},
    {"INCORR", "Das gehört leider woanders hin."},
    {"GEN_SOLUTION", "Hier gehört es hin."},
    {"TIENOPOINT", "Alles richtig sortiert, niemand bekommt einen Punkt."}};

// A short silent recording for each host line and each question.
bool WriteSortierenRecordings(const SampleFolder& folder)
{
    const std::string voiceFolder = "DvdPc/Common/MiniGames/SortierenMiniGame/VoiceOvers/";
    const std::string silence = WavWriter::Silence({8000, 1}, 600);
    bool written = true;
    for (const auto& line : kSortierenLines)
        written = written && folder.WriteText(voiceFolder + "sortieren_" + line.first + ".wav", silence);
    for (std::size_t number = 1; number <= SortierenSampleQuestions().size(); ++number)
        written = written && folder.WriteText(voiceFolder + SortierenSampleRecording(number) + ".wav", silence);
    return written;
}

bool WriteSortierenData(const SampleFolder& folder)
{
    return WriteQuizFolder(folder, {"SortierenMiniGame", SortierenSettingsValues(), SortierenQuestionsCsv(),
                                    "Sortieren.csv", "sortieren_", kSortierenLines}) &&
           WriteSortierenRecordings(folder);
}

const SampleGameRegistration sortierenData{
    "SortierenMiniGame", &WriteSortierenData,
    {{1900, "Wähle ein Wort aus."}, {1901, "Klicke die Stelle auf der Skala an, an die es gehört."}},
    {{"1900", "pc", "3", "Wort anklicken", "0", ""}, {"1901", "pc", "3", "Stelle anklicken", "0", ""}}};
} // namespace
