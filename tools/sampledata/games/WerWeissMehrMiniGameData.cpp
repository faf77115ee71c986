// The answer-picking quiz's folder: its description, settings (the opponent's defaults), camera shots,
// question table and voice-over table.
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
constexpr const char* kWerWeissMehrName = "WerWeissMehrMiniGame";

std::string WerWeissMehrSettingsValues()
{
    const char* difficulties[] = {"Easy", "Medium", "Hard"};
    const char* hitRates[] = {"50", "70", "90"};
    const char* changes[] = {"5", "3", "1"};
    std::string values;
    for (int d = 0; d < 3; ++d)
    {
        values += std::string("<Int32 id=\"") + difficulties[d] + " Hit-Rate\" val=\"" + hitRates[d] + "\"/>\n";
        values += std::string("<Float id=\"") + difficulties[d] + " Hit-Rate Change\" val=\"" + changes[d] + "\"/>\n";
    }
    return values + "<Float id=\"Min Think Time\" val=\"1\"/>\n<Float id=\"Max Think Time\" val=\"4\"/>\n";
}

bool WriteWerWeissMehrData(const SampleFolder& folder)
{
    const std::string path = std::string("DvdPc/Common/MiniGames/") + kWerWeissMehrName + "/";
    std::vector<SampleScene> scenes;
    for (const char* shot : {"SCENE_CENTER", "SCENE_PLAYER_1", "SCENE_PLAYER_2"})
    {
        SampleScene scene = SampleGlobalScenes()[3];
        scene.name = shot;
        scenes.push_back(scene);
    }
    std::vector<VoiceTableWriter::Row> lines;
    for (const auto& [kind, text] : std::vector<std::pair<std::string, std::string>>{
             {"FIRST", "Wer weiß mehr? Hier kommt die erste Frage."},
             {"NEXT", "Und weiter mit der nächsten Frage."},
             {"PANSWEROK", "Richtig, das zählt!"},
             {"PANSWERNO", "Das war leider falsch, der Punkt geht an die andere Seite."},
             {"TIENOPOINT", "Alle zehn gefunden, niemand bekommt einen Punkt."}})
        lines.push_back({kind, "0", "", "werweissmehr_" + kind, text, "", "", ""});
    return folder.WriteText(path + "Info.xml", MiniGameInfoXml(kWerWeissMehrName, SampleMiniGameId(kWerWeissMehrName), false,
                                                               "MainStage", "StageMinigame")) &&
           folder.WriteText(path + "Scenes.xml", SceneCastXml("MiniGame/Scenes", scenes)) &&
           folder.WriteText(path + "GameObjects.xml", "") &&
           folder.WriteText(path + kWerWeissMehrName + ".xml",
                            SettingsCastXml("MiniGame/Settings", 2.0f, 2.0f, "", WerWeissMehrSettingsValues())) &&
           folder.WriteText(path + "Questions.csv", WerWeissMehrQuestionsCsv()) &&
           folder.WriteText(path + "VoiceOvers/WerWeissMehr.csv", VoiceTableWriter::Write(lines));
}

const SampleGameRegistration werWeissMehrData{
    kWerWeissMehrName, &WriteWerWeissMehrData,
    {{1200, "Wähle abwechselnd eine richtige Antwort. Wer zuerst danebenliegt, gibt dem anderen einen Punkt."}},
    {{"1200", "pc", "3", "Antwort anklicken", "0", ""}}};
} // namespace
