#pragma once

#include <array>
#include <string>
#include <vector>

class SampleFolder;

// The sample data of the minigames the program has. Each game's generator file,
// tools/sampledata/games/<Class>Data.cpp (one per game, written with the game), registers what the game
// reads: its own folder (Info.xml with its Id from MiniGameIds.h, settings, scenes, voice-over table,
// props, question table, pictures), its title-card texture, and the rows it adds to the shared text sheet
// and to the tutorial page table; the generator writes them with the shared files. A game the program
// lacks has no file here, so the data never describes it.
//
//   namespace
//   {
//   bool WriteArmbrustschiessenData(const SampleFolder& folder)
//   {
//       return folder.WriteText("DvdPc/Common/MiniGames/ArmbrustschiessenMiniGame/Info.xml", ...) && ...;
//   }
//   const SampleGameRegistration armbrustschiessenData{
//       "ArmbrustschiessenMiniGame", &WriteArmbrustschiessenData,
//       {{200, "Ziele mit der Maus auf die Scheibe."}},            // text sheet: id, text
//       {{"200", "pc", "3", "Zielen mit der Maus", "0", ""}}};   // tutorial pages: six cells
//   } // namespace
struct SampleTextRow
{
    int id;
    std::string text;
};

// ID, Platform, Icon 1, Text 1, Icon 2, Text 2 (IngameTutorials.csv).
using SampleTutorialRow = std::array<std::string, 6>;

struct SampleGame
{
    std::string className;
    bool (*write)(const SampleFolder& folder);
    std::vector<SampleTextRow> texts;
    std::vector<SampleTutorialRow> tutorials;
};

class SampleGameRegistration
{
public:
    SampleGameRegistration(const char* className, bool (*write)(const SampleFolder& folder),
                           std::vector<SampleTextRow> texts, std::vector<SampleTutorialRow> tutorials);
};

// The registered games in class-name order.
std::vector<SampleGame> GetSampleGames();
// Each registered game's own files; false at the first that fails.
bool WriteSampleGames(const SampleFolder& folder);
// The games' rows of the text sheet and of the tutorial table, as CSV rows (cells quoted where they
// hold ";" or quotes, CR LF after each row).
std::string SampleGameTextRows();
std::string SampleGameTutorialRows();
