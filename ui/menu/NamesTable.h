#pragma once

#include "foundation/text/Text.h"

#include <cstdint>
#include <vector>

class CsvTable;

// The menu's lookups in the names table ("[PP]/Common/MiniGames/Common/General.csv"): the fixed list of
// player names (each has a spoken recording), the default team names and the default player names.
// Column 0 holds the row kind ("NAME", "TEAM", "PLAYER"), column 3 a name's text id "GEN_NAME_<n>" with
// n from 1, column 4 the display text and column 6 a name's gender ('f' or 'm'). A player-name index i
// stands for the row numbered n = i + 1. Comparisons are case-sensitive.
//
// Every cell a lookup reads is checked against the sheet, and one outside it is a fatal error that names
// the file, the line or row and the column. So the sheet must hold every column a lookup reads in the rows
// it reads (up to column 6 in "NAME" rows), two rows after its first "TEAM" row, and a "PLAYER" row for
// every member of the largest team.
//
//   CsvTable table;
//   table.Load(NamesTable::FILE_NAME, true);
//   const NamesTable names(table);
//   const Text first = names.GetNameByIndex(0);
class NamesTable
{
public:
    static constexpr const char* FILE_NAME = "[PP]/Common/MiniGames/Common/General.csv";
    static constexpr std::int32_t NO_VOICE = -1;

    enum class Gender : std::int32_t
    {
        Female,
        Male,
    };

    // The table is not copied; it must outlive the lookups.
    explicit NamesTable(const CsvTable& table) : m_table(table) {}

    // The display texts of the "NAME" rows whose text id starts with "GEN_NAME_", in file order.
    std::vector<Text> GetPlayerNames() const;
    // The display texts of the "NAME" rows that start with the prefix, sorted, each once.
    std::vector<Text> GetNamesStartingWith(const Text& prefix) const;
    // The name numbered index + 1; empty when there is none.
    Text GetNameByIndex(std::int32_t index) const;
    // The voice number of the first "NAME" row showing the name, NO_VOICE when there is none; its gender
    // ('f' or 'm') is written to gender, which keeps its value otherwise.
    std::int32_t FindVoice(const Text& name, Gender& gender) const;
    // The display texts of the two rows after the first "TEAM" row.
    std::vector<Text> GetDefaultTeamNames() const;
    // The display texts of the first count "PLAYER" rows in file order: the k-th member of a team is
    // named by the k-th row.
    std::vector<Text> GetDefaultPlayerNames(std::int32_t count) const;

private:
    // The cell; a fatal error when the sheet does not reach it.
    const char* Cell(std::int32_t row, std::int32_t column) const;
    [[noreturn]] void ReportMissingCell(std::int32_t row, std::int32_t column) const;
    bool IsKind(std::int32_t row, const char* kind) const;
    Text DisplayText(std::int32_t row) const;
    // A "NAME" row whose text id starts with "GEN_NAME_": it holds a place in the player-name list.
    bool IsPlayerNameRow(std::int32_t row) const;
    // The number n of a player-name row (a "NAME" row with a "GEN_NAME_<n>" id); 0 when the rest of the
    // id is no number.
    std::int32_t NameNumber(std::int32_t row) const;
    // The first row of the kind from row on; the row after the sheet's last when there is none.
    std::int32_t NextRowOfKind(std::int32_t row, const char* kind) const;

    const CsvTable& m_table;
};
