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

// A settings section of the group's name holding the quiz opponent's five values of each difficulty
// ("Easy Minimum Reaction Time" … "Hard No Answer Chance") at their defaults: 7/11/70/0/0, 3/5/90/0/0,
// 1/5/70/0/0.
std::string QuizOpponentSection(const std::string& group);
