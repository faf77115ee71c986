#pragma once

#include "tools/sampledata/MiniGameIds.h"

#include <cstdint>
#include <iterator>
#include <string>

// Where the data folder keeps the in-game tutorial's pages and the tutorial screen's pictures.
inline constexpr const char* kSampleTutorialTable = "DvdPc/Common/MiniGames/IngameTutorials.csv";
inline constexpr const char* kSampleTutorialPictures = "DvdPc/Pc/Tutorials/";

class SampleFolder;

// The sample minigames' Ids follow the shipped games' (0 to 24), so that a program or tool that knows both
// finds each under an Id of its own.
inline constexpr std::int32_t kFirstSampleMiniGameId = static_cast<std::int32_t>(std::size(kSampleMiniGameIds));

// The data folders of the sixteen sample minigames, test data never written into the shipped data: for
// each name ("SampleAction01MiniGame" ... "SampleAction08MiniGame" with Ids 25 to 32, "SampleQuiz01MiniGame"
// ... "SampleQuiz08MiniGame" with Ids 33 to 40, all on "MainStage" with "StageMinigame") its "Info.xml", a
// "Scenes.xml" with one scene of its own, a "GameObjects.xml" holding the card prop "Card" (SampleCardProp) and the
// settings file "<name>.xml"; each quiz folder also holds a "Questions.csv" of 10 questions with 4 answers.
//
// The action games' settings: "Play Time" 4 s ("MiniGameInfo") and 1.5 s ("MiniGameInfo_pc"), and per
// difficulty (easy, normal, hard) 1/2/3 points for player 1 and 7/8/9 for player 2. The quiz games':
// "Question Count" 3, "Answer Time" 6 s ("MiniGameInfo") and 10 s ("MiniGameInfo_pc").
//
//   WriteSampleMiniGameData(SampleFolder(root), "MiniGames");   // root/MiniGames/SampleAction01MiniGame/...
bool WriteSampleMiniGameData(const SampleFolder& folder, const std::string& miniGamesPath);

// The in-game tutorial's pages of the sixteen sample minigames, one page each at the first key of its Id
// (Id x 100 + 100, the pc platform: 2600 to 4100), as rows of "IngameTutorials.csv".
std::string SampleMiniGameTutorialRows();
// Into a copy of the sample data: the sample minigames' pages added to the table the copy holds, and the
// tutorial screen's picture of "SampleAction01MiniGame" ("[PFP]/Tutorials/SampleAction01MiniGame_01.tga").
// False when the copy has no table or a file cannot be written.
bool WriteSampleMiniGameTutorials(const SampleFolder& folder);
