#pragma once

#include <string>
#include <utility>
#include <vector>

class SampleFolder;

// One numpad quiz's folder "DvdPc/Common/MiniGames/<name>/": Info.xml with the game's Id, Scenes.xml (the
// centre shot, the two players' shots and any further shots named, each the shared centre shot), an empty
// GameObjects.xml, the settings file "<name>.xml" with the given values after the base ones,
// "Questions.csv", and the voice-over table "VoiceOvers/<voiceTable>" with one silent recording per line
// and per recording the question table names; the game's silent effects in its sound folder.
struct NumPadQuizFolder
{
    std::string name;
    std::string settingsValues;
    std::string questions;
    std::string voiceTable;
    std::string filePrefix;
    std::vector<std::pair<std::string, std::string>> lines;
    std::vector<std::string> extraShots;
    std::vector<std::string> recordings;
    std::string soundFolder;
    std::vector<std::string> sounds;
};

bool WriteNumPadQuizFolder(const SampleFolder& folder, const NumPadQuizFolder& quiz);

// The recordings a question table names in the given column (cells that are not empty, once each).
std::vector<std::string> NumPadQuizRecordings(const std::string& table, std::size_t column);
