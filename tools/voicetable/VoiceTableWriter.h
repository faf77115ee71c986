#pragma once

#include <string>
#include <vector>

// Makes voice-over tables: CSV sheets of eight cells per row, separated by ";", each row ended by CR LF,
// after a header row naming the columns.
// A cell that holds ";", a quote or a line break is quoted, its quotes doubled.
//
//   const std::string table = VoiceTableWriter::Write({
//       {"PWIN", "1", "y", "pwin_01", "Well done!", "", "m", "X"},
//       {"NAME", "", "", "GEN_NAME_1", "Anna", "", "f", ""},
//   });
namespace VoiceTableWriter
{
// The cells in column order.
struct Row
{
    // The description without "ID_", or a row kind such as "NAME".
    std::string kind;
    // The line number; below 1 or empty for a single line.
    std::string number;
    // 'x' for the host, 'y' for a player who is not.
    std::string mode;
    // The file name without folder and extension.
    std::string file;
    std::string text;
    // The host's voice-over character, "Male/Female" for the player's character, else the moderator.
    std::string speaker;
    // 'f' or 'm'.
    std::string gender;
    // 'x', 's' (by chance) or 'X', 'S' (always): the name or the short name before the line.
    std::string name;
};

std::string Write(const std::vector<Row>& rows);
} // namespace VoiceTableWriter
