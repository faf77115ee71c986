#pragma once

#include "foundation/text/Text.h"

#include <array>
#include <cstdint>
#include <vector>

class CsvTable;

// One page of the in-game tutorial panel: one or two hints, each an icon number and a line of text, for
// one input platform.
struct TutorialPage
{
    std::int32_t platform = 0;
    std::int32_t id = 0;
    // 1 or 2.
    std::int32_t count = 1;
    std::array<std::int32_t, 2> icons{};
    std::array<Text, 2> texts;
};

// Reads the pages of the in-game tutorial table ("[CP]/MiniGames/IngameTutorials.csv"): below its header
// row, one row per page and platform with the page id, the platform word ("pc", "ps3", "wii", "move"),
// the first hint's icon and text, and the second hint's icon and text. Only "pc" rows make pages (for
// PC_PLATFORM); a second icon above 0 makes a two-hint page. Cells are read only where a row has them: a "pc" row of
// 4 or 5 cells gives icon 0 and an empty text for the missing ones. An id or icon cell that does not
// start with a number reads as 0. A row of fewer than 4 cells is skipped with a log line.
//
//   CsvTable table;
//   table.Load(TutorialPages::TABLE_PATH, true);
//   const std::vector<TutorialPage> pages = TutorialPages::Read(table);
namespace TutorialPages
{
constexpr const char* TABLE_PATH = "[CP]/MiniGames/IngameTutorials.csv";
constexpr const char* PC_WORD = "pc";
constexpr std::int32_t MINIMUM_CELLS = 4;
// The input platforms: mouse, keyboard and gamepads, and the motion controller, whose panel movie and
// pictures have variants of their own.
constexpr std::int32_t PC_PLATFORM = 1;
constexpr std::int32_t MOVE_PLATFORM = 4;

// The pages in file order.
std::vector<TutorialPage> Read(const CsvTable& table);
} // namespace TutorialPages
