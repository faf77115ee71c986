// The packing-list game's folder: its description, settings (the opponent's defaults and the timeouts),
// camera shots, the objects to pack, the host's voice-over table and short silent recordings of the
// host's lines and the objects; its title text and tutorial line.
#include "tools/sampledata/QuizFolderData.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/sampledata/games/KofferPackenQuestions.h"
#include "tools/wavwriter/WavWriter.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
// Writes the game's data in two steps: WriteQuizFolder receives the settings, question table and
// host lines, and only if it succeeds are the silent recordings added. The host lines feed both
// steps, and the object recordings take their names from the same function as the question table,
// so tables and sound files stay in line.
std::string KofferPackenSettingsValues()
{
    std::string values;
    for (const char* difficulty : {"Easy", "Medium", "Hard"})
    {
        // Only the first letter decides: E gives 50, M gives 70 and anything else 90. A further
        // difficulty would need its own case here.
        const std::string rate = difficulty[0] == 'E' ? "50" : difficulty[0] == 'M' ? "70" : "90";
        values += std::string("<Int32 id=\"") + difficulty + " Hit-Rate\" val=\"" + rate + "\"/>\n";
        values += std::string("<Int32 id=\"") + difficulty + " Hit-Rate (first 3)\" val=\"" + rate + "\"/>\n";
    }
    return values + "<Float id=\"Min Think Time\" val=\"1\"/>\n<Float id=\"Max Think Time\" val=\"3\"/>\n"
                    "<Float id=\"Base Timeout\" val=\"5\"/>\n<Float id=\"Per Word Timeout\" val=\"1\"/>\n";
}

// The first part of each pair also becomes a file name: "PANSWEROK" is recorded as
// "kofferpacken_PANSWEROK.wav".
const std::vector<std::pair<std::string, std::string>> kKofferPackenLines = {
    {"KOFF_TPACK", "Ich packe meinen Koffer und nehme mit ..."},
    {"KOFF_PPACK", "Du packst deinen Koffer und nimmst mit ..."},
    {"PANSWEROK", "Alles eingepackt, richtig!"},
    {"PANSWERNO", "Das stimmt nicht, der Punkt geht an die andere Seite."},
    {"TIENOPOINT", "Der Koffer ist voll, wir packen einen neuen."}};

// A short silent recording for each host line and each object.
bool WriteKofferPackenRecordings(const SampleFolder& folder)
{
    const std::string voiceFolder = "DvdPc/Common/MiniGames/KofferPackenMiniGame/VoiceOvers/";
    // Built once and written to every file, so all recordings have identical content.
    const std::string silence = WavWriter::Silence({8000, 1}, 600);
    // Once a write fails this stays false, and the && in both loops skips the remaining writes.
    bool written = true;
    for (const auto& line : kKofferPackenLines)
        written = written && folder.WriteText(voiceFolder + "kofferpacken_" + line.first + ".wav", silence);
    // Counts from 1 up to and including the size, as the question table does. The first object
    // gets "VO_KOFF_01.wav" and the last of the 48 gets "VO_KOFF_48.wav".
    for (std::size_t number = 1; number <= KofferPackenSampleObjects().size(); ++number)
        written = written && folder.WriteText(voiceFolder + KofferPackenSampleRecording(number) + ".wav", silence);
    return written;
}

bool WriteKofferPackenData(const SampleFolder& folder)
{
    return WriteQuizFolder(folder, {"KofferPackenMiniGame", KofferPackenSettingsValues(), KofferPackenQuestionsCsv(),
                                    "KofferPacken.csv", "kofferpacken_", kKofferPackenLines}) &&
           WriteKofferPackenRecordings(folder);
}

// The number 1600 links the tutorial text to the row below, where it is repeated as a string.
const SampleGameRegistration kofferPackenData{
    "KofferPackenMiniGame", &WriteKofferPackenData,
    {{51140, "Ich packe meinen Koffer"},
     {1600, "Klicke die Dinge im Koffer in ihrer Reihenfolge an, zuletzt das neue."}},
    {{"1600", "pc", "3", "Gegenstand anklicken", "0", ""}}};
} // namespace
