// The true-or-false quiz's folder: its description (an Id with a tie-breaker text), settings (the
// opponent's defaults), camera shots, statement table and voice-over table.
#include "tools/sampledata/MiniGameData.h"
#include "tools/sampledata/MiniGameIds.h"
#include "tools/sampledata/PickQuizTables.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/voicetable/VoiceTableWriter.h"

#include <string>
#include <vector>

namespace
{
constexpr const char* kStimmtsName = "StimmtsMiniGame";

std::string StimmtsSettingsValues()
{
    const char* difficulties[] = {"Easy", "Medium", "Hard"};
    const int minimum[] = {7, 3, 1};
    const int maximum[] = {11, 5, 5};
    const int hitRate[] = {70, 90, 70};
    std::string values;
    for (int d = 0; d < 3; ++d)
    {
        const std::string name = difficulties[d];
        values += "<Int32 id=\"" + name + " Minimum Reaction Time\" val=\"" + std::to_string(minimum[d]) + "\"/>\n";
        values += "<Int32 id=\"" + name + " Maximum Reaction Time\" val=\"" + std::to_string(maximum[d]) + "\"/>\n";
        values += "<Int32 id=\"" + name + " Hit-Rate\" val=\"" + std::to_string(hitRate[d]) + "\"/>\n";
    }
    return values + "<Float id=\"No Buzzing Timeout\" val=\"30\"/>\n";
}

bool WriteStimmtsData(const SampleFolder& folder)
{
    const std::string path = std::string("DvdPc/Common/MiniGames/") + kStimmtsName + "/";
    std::vector<SampleScene> scenes;
    for (const char* shot : {"SCENE_CENTER", "SCENE_PLAYER_1", "SCENE_PLAYER_2"})
    {
        SampleScene scene = SampleGlobalScenes()[3];
        scene.name = shot;
        scenes.push_back(scene);
    }
    std::vector<VoiceTableWriter::Row> lines;
    for (const auto& [kind, text] : std::vector<std::pair<std::string, std::string>>{
             {"FIRST", "Stimmt's oder stimmt's nicht? Hier die erste Behauptung."},
             {"NEXT", "Und die nächste Behauptung."},
             {"BCORRECT", "Beide haben richtig geantwortet."},
             {"BWRONG", "Beide lagen daneben, jeder bekommt einen Punkt."},
             {"PWIN1", "Richtig geantwortet, das bringt dem Gegner nichts."},
             {"PANSWERNO", "Das war leider falsch."},
             {"YOURTURN", "Stimmt es oder nicht? Bitte antworten."}})
        lines.push_back({kind, "0", "", "stimmts_" + kind, text, "", "", ""});
    return folder.WriteText(path + "Info.xml", MiniGameInfoXml(kStimmtsName, SampleMiniGameId(kStimmtsName), false,
                                                               "MainStage", "StageMinigame")) &&
           folder.WriteText(path + "Scenes.xml", SceneCastXml("MiniGame/Scenes", scenes)) &&
           folder.WriteText(path + "GameObjects.xml", "") &&
           folder.WriteText(path + kStimmtsName + ".xml",
                            SettingsCastXml("MiniGame/Settings", 2.0f, 2.0f, "", StimmtsSettingsValues())) &&
           folder.WriteText(path + "Questions.csv", StimmtsQuestionsCsv()) &&
           folder.WriteText(path + "VoiceOvers/Stimmts.csv", VoiceTableWriter::Write(lines));
}

const SampleGameRegistration stimmtsData{
    kStimmtsName, &WriteStimmtsData,
    {{2500, "Stimmt die Behauptung? Antworte mit Ja oder Nein."},
     {2501, "Spieler 2: Antworte mit Ja oder Nein."}},
    {{"2500", "pc", "3", "Ja oder Nein", "0", ""}, {"2501", "pc", "3", "Ja oder Nein", "0", ""}}};
} // namespace
