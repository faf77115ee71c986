// The true-or-false quiz's folder: its description (an Id with a tie-breaker text), settings (the
// opponent's reaction times and hit rates at their defaults), camera shots, statement table,
// voice-over table and the prompt's sound "AudioSamples/sfx_giveanswer.wav".
#include "tools/sampledata/PickQuizTables.h"
#include "tools/sampledata/QuizFolderData.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/wavwriter/WavWriter.h"

#include <string>

namespace
{
// Joins every difficulty with every suffix, one XML element per line, then adds the timeout, which
// does not depend on the difficulty.
std::string StimmtsSettingsValues()
{
    const char* difficulties[] = {"Easy", "Medium", "Hard"};
    // One row per difficulty, in the order minimum, maximum, hit rate as in the suffixes; the
    // minimum must not exceed the maximum. With d = 0 and field = 1 the loop writes "Easy Maximum
    // Reaction Time" with the value 11.
    const char* values[][3] = {{"7", "11", "70"}, {"3", "5", "90"}, {"1", "5", "70"}};
    const char* suffixes[] = {" Minimum Reaction Time", " Maximum Reaction Time", " Hit-Rate"};
    std::string settings;
    for (int d = 0; d < 3; ++d)
        for (int field = 0; field < 3; ++field)
            settings += std::string("<Int32 id=\"") + difficulties[d] + suffixes[field] + "\" val=\"" + values[d][field] + "\"/>\n";
    return settings + "<Float id=\"No Buzzing Timeout\" val=\"30\"/>\n";
}

// Succeeds only if both the quiz folder and the prompt's sound were written.
bool WriteStimmtsData(const SampleFolder& folder)
{
    // The && stops at the first failure, so the sound is not attempted when the quiz folder could
    // not be written.
    return WriteQuizFolder(folder, {"StimmtsMiniGame", StimmtsSettingsValues(), StimmtsQuestionsCsv(), "Stimmts.csv",
                                    "stimmts_",
                                    {{"FIRST", "Stimmt's oder stimmt's nicht? Hier die erste Behauptung."},
                                     {"NEXT", "Und die nächste Behauptung."},
                                     {"BCORRECT", "Beide haben richtig geantwortet."},
                                     {"BWRONG", "Beide lagen daneben, jeder bekommt einen Punkt."},
                                     {"PWIN1", "Richtig geantwortet, das bringt dem Gegner nichts."},
                                     {"PANSWERNO", "Das war leider falsch."},
                                     {"YOURTURN", "Stimmt es oder nicht? Bitte antworten."}}}) &&
           folder.WriteText("DvdPc/Common/MiniGames/StimmtsMiniGame/AudioSamples/sfx_giveanswer.wav",
                            WavWriter::Silence({22050, 1}, 300));
}

// Ties the game's name to its writer, its texts and its tutorial pages. The numbers 2500 and 2501
// appear both as text ids and, as strings, in the tutorial rows, so the two lists must be changed
// together.
const SampleGameRegistration stimmtsData{
    "StimmtsMiniGame", &WriteStimmtsData,
    {{2500, "Stimmt die Behauptung? Antworte mit Ja oder Nein."}, {2501, "Spieler 2: Antworte mit Ja oder Nein."}},
    {{"2500", "pc", "3", "Ja oder Nein", "0", ""}, {"2501", "pc", "3", "Ja oder Nein", "0", ""}}};
} // namespace
