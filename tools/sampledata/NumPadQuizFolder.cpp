/*
 * Lays out the complete folder of one numpad quiz from a plain description: game info, scenes,
 * settings, questions, voice-overs and sounds. A second function reads a question table back and
 * collects the recording names from one column, in the form the description's list of recordings
 * takes, so the silent files can match the table.
 */
#include "tools/sampledata/NumPadQuizFolder.h"

#include "tools/sampledata/MiniGameData.h"
#include "tools/sampledata/MiniGameIds.h"
#include "tools/sampledata/MiniGameVoiceData.h"
#include "tools/sampledata/SampleFolder.h"

#include <algorithm>
#include <sstream>

bool WriteNumPadQuizFolder(const SampleFolder& folder, const NumPadQuizFolder& quiz)
{
    const std::string path = "DvdPc/Common/MiniGames/" + quiz.name + "/";
    std::vector<SampleScene> scenes;
    std::vector<std::string> shots = {"SCENE_CENTER", "SCENE_PLAYER_1", "SCENE_PLAYER_2"};
    shots.insert(shots.end(), quiz.extraShots.begin(), quiz.extraShots.end());
    for (const std::string& shot : shots)
    {
        // Takes a fresh copy of the fourth shared shot and changes only its name, so the index
        // depends on the order in which SampleGlobalScenes returns its shots.
        SampleScene scene = SampleGlobalScenes()[3];
        scene.name = shot;
        scenes.push_back(scene);
    }
    const std::string voiceFolder = path + "VoiceOvers/";
    // The first failed write ends the chain and the files after it are not written. A quiz name
    // that is not in the Id table would put -1 into its Info.xml.
    return folder.WriteText(path + "Info.xml",
                            MiniGameInfoXml(quiz.name, SampleMiniGameId(quiz.name), false, "MainStage", "StageMinigame")) &&
           folder.WriteText(path + "Scenes.xml", SceneCastXml("MiniGame/Scenes", scenes)) &&
           folder.WriteText(path + "GameObjects.xml", "") &&
           folder.WriteText(path + quiz.name + ".xml", SettingsCastXml("MiniGame/Settings", 2.0f, 2.0f, "", quiz.settingsValues)) &&
           folder.WriteText(path + "Questions.csv", quiz.questions) &&
           WriteMiniGameVoiceOvers(folder, voiceFolder, quiz.voiceTable, MiniGameVoiceRows(quiz.lines, quiz.filePrefix)) &&
           WriteSilentSounds(folder, voiceFolder, quiz.recordings) && WriteSilentSounds(folder, quiz.soundFolder, quiz.sounds);
}

std::vector<std::string> NumPadQuizRecordings(const std::string& table, std::size_t column)
{
    std::vector<std::string> recordings;
    std::istringstream rows(table);
    std::string row;
    while (std::getline(rows, row))
    {
        // getline cuts at the line feed only, so a CR LF row keeps its CR, which would otherwise
        // become part of the last cell and of a recording's file name.
        if (!row.empty() && row.back() == '\r')
            row.pop_back();
        std::istringstream cells(row);
        std::string cell;
        // Columns count from zero and empty cells count too: column 1 of "Frage;VO_SCHA_001;;;48"
        // is "VO_SCHA_001". Rows too short for the column add nothing, and repeated names keep
        // their first position.
        for (std::size_t index = 0; std::getline(cells, cell, ';'); ++index)
            if (index == column && !cell.empty() && std::find(recordings.begin(), recordings.end(), cell) == recordings.end())
                recordings.push_back(cell);
    }
    return recordings;
}
