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
// The sheet is data read from outside, so a damaged one must neither make us read past a row nor stop
// the menu: every cell is read only when the row has it. A row too short for a lookup keeps its place and
// answers an empty name, so that a player-name index names the same row on every screen; a sheet
// without its team or player rows answers empty names too. As every problem with data, what the sheet
// lacks goes to standard error, once (ReportDamage).
//
//   CsvTable table;
//   table.Load(NamesTable::FILE_NAME, true);
//   const NamesTable names(table);
//   names.ReportDamage(NamesTable::FILE_NAME, 4);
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

    // The display texts of the "NAME" rows whose text id starts with "GEN_NAME_", in file order; a row
    // too short for its text id or its display text stands there as an empty name.
    std::vector<Text> GetPlayerNames() const;
    // The display texts of the "NAME" rows that start with the prefix, sorted, each once.
    std::vector<Text> GetNamesStartingWith(const Text& prefix) const;
    // The name numbered index + 1; empty when there is none or its row has no display text.
    Text GetNameByIndex(std::int32_t index) const;
    // The voice number of the first "NAME" row showing the name, NO_VOICE when there is none; its gender
    // ('f' or 'm') is written to gender, which keeps its value otherwise.
    std::int32_t FindVoice(const Text& name, Gender& gender) const;
    // The two rows after the first "TEAM" row; empty names where those rows are missing.
    std::vector<Text> GetDefaultTeamNames() const;
    // The display texts of the "PLAYER" rows in file order, at least count of them: missing ones, and
    // those of rows too short for a display text, are empty. A sheet with fewer "PLAYER" rows must not
    // shrink a team: these are only the names shown until each player picks one, and a team cut to the
    // rows would drop players the show was set up for (with no row at all the show would start with no
    // player to name).
    std::vector<Text> GetDefaultPlayerNames(std::int32_t count) const;

    // Writes one problem line naming the file when the sheet lacks what the lookups read: "NAME" rows
    // cut before their gender, the two team names after the first "TEAM" row, or playerRows "PLAYER"
    // rows with a display text. Nothing for a whole sheet.
    void ReportDamage(const char* fileName, std::int32_t playerRows) const;

private:
    // The cell, or null when the row does not reach the column.
    const char* Cell(std::int32_t row, std::int32_t column) const;
    bool IsKind(std::int32_t row, const char* kind) const;
    // The display text, empty when the row does not reach it.
    Text DisplayText(std::int32_t row) const;
    // A "NAME" row that holds a place in the player-name list.
    bool IsPlayerNameRow(std::int32_t row) const;
    // The name's number n of a "NAME" row with a "GEN_NAME_<n>" id, else NO_VOICE.
    std::int32_t NameNumber(std::int32_t row) const;
    // The row of the first default team name, the one after the first "TEAM" row (past the sheet
    // without one).
    std::int32_t FirstTeamNameRow() const;

    const CsvTable& m_table;
};
