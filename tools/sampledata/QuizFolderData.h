#pragma once

#include <string>
#include <utility>
#include <vector>

class SampleFolder;

// One quiz game's folder "DvdPc/Common/MiniGames/<name>/" as the answer-picking and true-or-false
// quizzes have it: Info.xml with the game's Id, Scenes.xml (SCENE_CENTER and the two players' shots,
// each the shared centre shot), an empty GameObjects.xml, the settings file "<name>.xml" with the given
// values after the base ones, "Questions.csv" and the voice-over table "VoiceOvers/<voiceTable>" with
// one line per description (its file "<filePrefix><description>").
struct QuizFolder
{
    std::string name;
    std::string settingsValues;
    std::string questions;
    std::string voiceTable;
    std::string filePrefix;
    std::vector<std::pair<std::string, std::string>> lines;
};

bool WriteQuizFolder(const SampleFolder& folder, const QuizFolder& quiz);
