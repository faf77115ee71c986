/*
 * Writes one quiz game's folder and builds the settings section of its computer opponent.
 * WriteQuizFolder first gathers the scenes and the voice rows in memory, then passes each finished
 * text to the SampleFolder. QuizOpponentSection touches no file: it returns text that can go into
 * a quiz's settingsValues.
 */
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
        // The copy keeps the whole of the shared entry except its name, so SampleGlobalScenes()
        // must hold at least four scenes.
        SampleScene scene = SampleGlobalScenes()[3];
        scene.name = shot;
        scenes.push_back(scene);
    }
    std::vector<VoiceTableWriter::Row> rows;
    // With the prefix "quiz_" and the description "intro", the row's file is "quiz_intro".
    for (const auto& [kind, text] : quiz.lines)
        rows.push_back({kind, "0", "", quiz.filePrefix + kind, text, "", "", ""});
    // The chain stops at the first write that fails; files written before it stay on disk.
    return folder.WriteText(path + "Info.xml",
                            MiniGameInfoXml(quiz.name, SampleMiniGameId(quiz.name), false, "MainStage", "StageMinigame")) &&
           folder.WriteText(path + "Scenes.xml", SceneCastXml("MiniGame/Scenes", scenes)) &&
           folder.WriteText(path + "GameObjects.xml", "") &&
           folder.WriteText(path + quiz.name + ".xml", SettingsCastXml("MiniGame/Settings", 2.0f, 2.0f, "", quiz.settingsValues)) &&
           folder.WriteText(path + "Questions.csv", quiz.questions) &&
           folder.WriteText(path + "VoiceOvers/" + quiz.voiceTable, VoiceTableWriter::Write(rows));
}

std::string QuizOpponentSection(const std::string& group)
{
    const char* difficulties[] = {"Easy", "Medium", "Hard"};
    // Rows follow difficulties and columns follow suffixes: values[1][2] is 90 and becomes "Medium
    // Hit-Rate".
    const int values[3][5] = {{7, 11, 70, 0, 0}, {3, 5, 90, 0, 0}, {1, 5, 70, 0, 0}};
    const char* suffixes[] = {" Minimum Reaction Time", " Maximum Reaction Time", " Hit-Rate", " No Buzzing Chance",
                              " No Answer Chance"};
    std::string section = "<Section id=\"" + group + "\">\n";
    for (int d = 0; d < 3; ++d)
        for (int field = 0; field < 5; ++field)
            section += std::string("<Int32 id=\"") + difficulties[d] + suffixes[field] + "\" val=\"" +
                       std::to_string(values[d][field]) + "\"/>\n";
    return section + "</Section>\n";
}
