#include "tools/sampledata/QuizFolderData.h"

#include "tools/sampledata/MiniGameData.h"
#include "tools/sampledata/MiniGameIds.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/voicetable/VoiceTableWriter.h"

bool WriteQuizFolder(const SampleFolder& folder, const QuizFolder& quiz)
{
    const std::string path = "DvdPc/Common/MiniGames/" + quiz.name + "/";
    std::vector<SampleScene> scenes;
    for (const char* shot : {"SCENE_CENTER", "SCENE_PLAYER_1", "SCENE_PLAYER_2"})
    {
        SampleScene scene = SampleGlobalScenes()[3];
        scene.name = shot;
        scenes.push_back(scene);
    }
    std::vector<VoiceTableWriter::Row> rows;
    for (const auto& [kind, text] : quiz.lines)
        rows.push_back({kind, "0", "", quiz.filePrefix + kind, text, "", "", ""});
    return folder.WriteText(path + "Info.xml",
                            MiniGameInfoXml(quiz.name, SampleMiniGameId(quiz.name), false, "MainStage", "StageMinigame")) &&
           folder.WriteText(path + "Scenes.xml", SceneCastXml("MiniGame/Scenes", scenes)) &&
           folder.WriteText(path + "GameObjects.xml", "") &&
           folder.WriteText(path + quiz.name + ".xml", SettingsCastXml("MiniGame/Settings", 2.0f, 2.0f, "", quiz.settingsValues)) &&
           folder.WriteText(path + "Questions.csv", quiz.questions) &&
           folder.WriteText(path + "VoiceOvers/" + quiz.voiceTable, VoiceTableWriter::Write(rows));
}
